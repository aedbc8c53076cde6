#pragma once

#include <QString>

namespace qen {

// Account passwords are stored as salted argon2id hashes, never as text. A database brought
// over from an older installation may still hold plain passwords; those verify as text and
// should be replaced by their hash at that moment (needsRehash); verifying one still costs a hash.
class PasswordHash final
{
public:
    static QString hash(const QString &password);
    static bool verify(const QString &stored, const QString &password);
    static bool needsRehash(const QString &stored);
    // Costs what verifying a password against a stored hash costs, and matches nothing: an
    // unknown account name answers as slowly as a known one, so the time of a failed login
    // does not tell which names exist.
    static void verifyNothing(const QString &password);
    // The password hashes computed so far in this process (hash, verify and verifyNothing
    // each count one), so tests can check what a login costs without timing it.
    static int hashesComputed();
    // Tests hash many passwords; the cost of a real login would only slow them down.
    static void useMinimumCostForTests();
    // A random token (for "remember me"); only its hash is kept in the database.
    static QString randomToken();
    // Fast keyed-less hash for tokens, which are long and random already.
    static QString tokenHash(const QString &token);
};

} // namespace qen

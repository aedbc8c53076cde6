#pragma once

#include <QString>

namespace qen {

class Connection;

// "记住密码" without keeping the password: setup.ini holds a random token, the database only the
// token's hash for that account. A token stops working when it is forgotten (an unticked login,
// a password change), so a copied setup.ini is worth nothing afterwards.
class RememberedLogin final
{
public:
    // Replaces the account's token by a fresh one and returns it (for setup.ini).
    static QString remember(Connection &conn, qint64 rmid);
    static bool matches(Connection &conn, qint64 rmid, const QString &token);
    static void forget(Connection &conn, qint64 rmid);
    // Every account's token: an unticked login means nobody on this computer is remembered.
    static void forgetAll(Connection &conn);
    // The same on the main database of the data module (DATA1->AC1).
    static void forget(qint64 rmid);
    // Whether a setup.ini value has the shape of a token; anything else may be an old clear
    // password and is never offered.
    static bool looksLikeToken(const QString &text);
};

} // namespace qen

#include "PasswordHash.h"

#include "store/DbError.h"

#include <sodium.h>

namespace qen {
namespace {

void initSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw DbError(QStringLiteral("无法初始化密码库"));
}

// The interactive cost, unless a test asked for the cheapest one.
unsigned long long opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
size_t memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

bool isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

int computed = 0;

// A well-formed hash at the current cost that no password produces: its salt and its hash are
// all zero bytes.
QByteArray unmatchableHash()
{
    return QStringLiteral("$argon2id$v=19$m=%1,t=%2,p=1$%3$%4")
        .arg(memLimit / 1024)
        .arg(opsLimit)
        .arg(QString(22, QLatin1Char('A')), QString(43, QLatin1Char('A')))
        .toLatin1();
}

} // namespace

QString PasswordHash::hash(const QString &password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    ++computed;
    if (crypto_pwhash_str_alg(out, utf8.constData(), utf8.size(), opsLimit, memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw DbError(QStringLiteral("内存不足，无法计算密码"));
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &stored, const QString &password)
{
    if (!isHash(stored)) {
        // An old plain-text password, compared character for character; the hash it skips is
        // paid anyway, so the answer takes as long as for every other account.
        verifyNothing(password);
        return stored == password;
    }
    initSodium();
    const QByteArray s = stored.toLatin1();
    const QByteArray p = password.toUtf8();
    ++computed;
    return crypto_pwhash_str_verify(s.constData(), p.constData(), p.size()) == 0;
}

void PasswordHash::verifyNothing(const QString &password)
{
    initSodium();
    const QByteArray s = unmatchableHash();
    const QByteArray p = password.toUtf8();
    ++computed;
    crypto_pwhash_str_verify(s.constData(), p.constData(), p.size());
}

int PasswordHash::hashesComputed()
{
    return computed;
}

bool PasswordHash::needsRehash(const QString &stored)
{
    if (!isHash(stored))
        return true;
    initSodium();
    return crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), opsLimit, memLimit) != 0;
}

void PasswordHash::useMinimumCostForTests()
{
    opsLimit = crypto_pwhash_OPSLIMIT_MIN;
    memLimit = crypto_pwhash_MEMLIMIT_MIN;
}

QString PasswordHash::randomToken()
{
    initSodium();
    unsigned char buf[32];
    randombytes_buf(buf, sizeof buf);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(buf), sizeof buf).toHex());
}

QString PasswordHash::tokenHash(const QString &token)
{
    initSodium();
    const QByteArray t = token.toUtf8();
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char *>(t.constData()), t.size(), nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(out), sizeof out).toHex());
}

} // namespace qen

/*
 * Keeps one login token per account in the mmtoken table, storing only PasswordHash::tokenHash of
 * it. remember issues a new token, matches checks one, and the forget calls delete rows so that a
 * stored token stops matching.
 */
#include "RememberedLogin.h"

#include "quenvar/accounts/PasswordHash.h"
#include "data/TDATA1.h"
#include "store/Connection.h"

#include <QRegularExpression>

namespace qen {

QString RememberedLogin::remember(Connection &conn, qint64 rmid)
{
    const QString token = PasswordHash::randomToken();
    // The delete and the insert commit together, so the account ends with exactly one token row,
    // the new one.
    Transaction tx(conn);
    conn.exec(QStringLiteral("delete from mmtoken where rmid=?"), {rmid});
    conn.exec(QStringLiteral("insert into mmtoken (rmid, tokenhash) values (?, ?)"),
              {rmid, PasswordHash::tokenHash(token)});
    tx.commit();
    return token;
}

bool RememberedLogin::matches(Connection &conn, qint64 rmid, const QString &token)
{
    // Text of any other shape is refused before the database is asked.
    if (!looksLikeToken(token))
        return false;
    const QVariant n = conn.scalar(QStringLiteral("select count(*) from mmtoken where rmid=? and tokenhash=?"),
                                   {rmid, PasswordHash::tokenHash(token)});
    return n.toInt() > 0;
}

void RememberedLogin::forget(Connection &conn, qint64 rmid)
{
    conn.exec(QStringLiteral("delete from mmtoken where rmid=?"), {rmid});
}

void RememberedLogin::forget(qint64 rmid)
{
    if (DATA1)
        forget(DATA1->AC1, rmid);
}

void RememberedLogin::forgetAll(Connection &conn)
{
    conn.exec(QStringLiteral("delete from mmtoken"));
}

bool RememberedLogin::looksLikeToken(const QString &text)
{
    // Exactly 64 lowercase hexadecimal characters; uppercase letters or surrounding spaces fail.
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{64}$"));
    return re.match(text).hasMatch();
}

} // namespace qen

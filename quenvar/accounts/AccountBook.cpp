#include "AccountBook.h"

#include "PasswordHash.h"
#include "quenvar/startup/RememberedLogin.h"
#include "store/Dataset.h"
#include "store/DbError.h"

namespace qen {
namespace {
void postOrCancel(Dataset *accounts)
{
    try {
        accounts->post();
    } catch (...) {
        accounts->cancel();
        throw;
    }
}
} // namespace

AccountBook::AddResult AccountBook::add(Dataset *accounts, const QString &name, const QString &password)
{
    // Hashing is slow on purpose; do it before taking the write lock.
    const QString stored = PasswordHash::hash(password);
    Transaction tx(*accounts->connection());
    accounts->reopen(QStringLiteral("select * from mm where user=?"), {name});
    if (!accounts->eof())
        return AddResult::NameTaken;
    accounts->append();
    accounts->setField(QStringLiteral("user"), name);
    accounts->setField(QStringLiteral("password"), stored);
    postOrCancel(accounts);
    tx.commit();
    return AddResult::Added;
}

AccountBook::ChangeResult AccountBook::changePassword(Dataset *accounts, const QString &oldPassword,
                                                      const QString &newPassword)
{
    const QString key = accounts->fieldText(QStringLiteral("rmid"));
    const QString stored = PasswordHash::hash(newPassword);
    Transaction tx(*accounts->connection());
    // Checked against the file, not the listing: another program may have changed it meanwhile.
    const QVariant current = accounts->connection()->scalar(QStringLiteral("select password from mm where rmid=?"),
                                                            {key.toLongLong()});
    if (!current.isValid())
        throw DbError(QStringLiteral("该帐号已被删除"));
    if (!PasswordHash::verify(current.toString(), oldPassword))
        return ChangeResult::WrongPassword;
    accounts->edit();
    accounts->setField(QStringLiteral("password"), stored);
    postOrCancel(accounts);
    // A login remembered with the old password must not outlive it.
    RememberedLogin::forget(*accounts->connection(), key.toLongLong());
    tx.commit();
    return ChangeResult::Changed;
}

} // namespace qen

/*
 * Sets a customer's sfcj field to "1", either after reopening the customer dataset on one key or
 * on the row it already holds; both paths end in markCurrent.
 */
#include "CustomerDealMark.h"

#include "store/Dataset.h"

namespace qen {

bool CustomerDealMark::markByKey(Dataset *customers, const QString &cid)
{
    customers->reopen(QStringLiteral("select * from customer where qenid=?"), {cid});
    return markCurrent(customers);
}

bool CustomerDealMark::markCurrent(Dataset *customers)
{
    // An inactive, empty or exhausted dataset has no row to mark, so nothing is edited or
    // appended.
    if (!customers->isActive() || customers->recordCount() == 0 || customers->eof())
        return false;
    customers->edit();
    try {
        customers->setField(QStringLiteral("sfcj"), QStringLiteral("1"));
        customers->post();
    } catch (...) {
        customers->cancel();
        throw;
    }
    return true;
}

} // namespace qen

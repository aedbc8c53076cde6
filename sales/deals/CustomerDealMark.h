#pragma once

#include <QString>

namespace qen {

class Dataset;

// Marks a customer as having closed a deal (`sfcj` = "1"). A customer that no longer exists is
// skipped: deals outlive their customers, and the mark must never create a customer row.
class CustomerDealMark final
{
public:
    // Reopens `customers` on the one customer whose key is `cid` and marks it; the dataset is
    // left holding that customer. False when there is no such customer.
    static bool markByKey(Dataset *customers, const QString &cid);
    // Marks the dataset's current row; false when it has none.
    static bool markCurrent(Dataset *customers);
};

} // namespace qen

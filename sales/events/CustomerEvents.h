#pragma once

#include <QString>
#include <functional>

namespace qen { class Dataset; }

// The customer whose event is recorded: key and name as the data module's current customer has them.
struct EventCustomer {
    QString key;    // qenid as text
    QString name;
};

// Prepares Form38 for a new event of the customer, shows it and on OK appends the row to target.
// After a saved row the data module's sj (the desktop's events) is reopened and refresh runs.
// True when a row was saved.
bool NewCustomerEvent(qen::Dataset *target, const EventCustomer &customer,
                      const std::function<void()> &refresh = {});

// Loads Form38 from target's current row, shows it and on OK writes the row back. The customer
// line and "详细资料" show only when showCustomer (Edit1 then holds the row's cun). Nothing
// happens when target is at its end. A stored date that cannot be read is reported and the
// dialog is not shown. True when the row was saved.
bool EditCustomerEvent(qen::Dataset *target, bool showCustomer,
                       const std::function<void()> &refresh = {});

#pragma once

#include <QString>

class TFormCh_in;

// The one way the customer summary opens: the caller has made the customer the current row of
// the data module's `custom`; the global window is filled from it and shown modally. Nothing
// happens without a current row.
void ShowCustomerSummary();

// The read-only window of the related customer that `from`'s related-customer row points to:
// created, filled and shown without blocking; one window per related customer at a time.
// Returns the new window, or null when none was opened.
TFormCh_in *OpenRelatedCustomer(TFormCh_in *from);

// The open window of a related customer, by its key; null when it is not open.
TFormCh_in *RelatedCustomerWindow(const QString &qenid);

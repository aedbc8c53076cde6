#pragma once

namespace qen {

class Dataset;

// How every window records deals through the deal dialog Formch_cj. The target is the dataset
// the caller shows (the data module's `gmcp` for the deal list, its own for the customer
// summary); a caller refreshes what it shows when true comes back.
//
// Customer: with `fixedCustomer` null the customer is chosen in the dialog ("..." enabled) and
// the deal's customer is marked by its key through the data module's `custom`, which is left
// holding that one customer. With a dataset, its current row is the customer: "..." is disabled,
// a new deal takes that customer and marks that row; an edit keeps the row's `name` and `cid`
// and marks nobody.

// A new deal; true when a row was appended.
bool NewDeal(Dataset *target, Dataset *fixedCustomer = nullptr);
// The target's current deal; nothing when the target is at its end. True when it was written.
bool EditDeal(Dataset *target, Dataset *fixedCustomer = nullptr);

} // namespace qen

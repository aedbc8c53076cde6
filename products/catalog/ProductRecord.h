#pragma once

#include <QString>

namespace qen {

// The product record's two roads over the data module's `cp`; each returns true when the row
// was written. The caller refreshes what it shows.

// Prepares FormCP_info for a new product, shows it and on 1 appends the row.
bool NewProduct();
// Loads FormCP_info from the current `cp` row (nothing without one), shows it and on 1 writes
// the row back. The deal and print buttons show unless opened from the category tree.
bool EditProduct(bool withDealsAndPrint = true);

} // namespace qen

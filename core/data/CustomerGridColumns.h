#pragma once

#include "gui/GridColumn.h"

namespace qen {

// The seven columns every customer grid of the main program shows (the customer desktop and the
// customer chooser), with the customer fields' titles and widths.
GridColumns customerGridColumns();

} // namespace qen

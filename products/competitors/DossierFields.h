#pragma once

#include "gui/FieldTable.h"

namespace qen::Dossier {

// The twelve pages of a competitor dossier, in order.
QStringList pageTitles();
// The line above a page's answers; empty for most pages.
QString pageHeading(int page);
// The 61 answers of `jzdata`, one per column (every column but the key).
FieldTable fields();

} // namespace qen::Dossier

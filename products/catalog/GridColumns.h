#pragma once

#include <QStringList>

namespace qen {
class DataGrid;

// A grid that shows only the named columns of its dataset, also after every reopen (a dataset's
// labels may offer more than one window lists).
void showOnlyColumns(DataGrid *grid, const QStringList &columns);
}

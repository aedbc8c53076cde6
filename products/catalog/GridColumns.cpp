/*
 * Hides every grid column whose dataset column name is not in the list, ignoring letter case. The
 * check runs once now and again after each reset of the model that is present at the time of the
 * call.
 */
#include "GridColumns.h"

#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "store/Dataset.h"

namespace qen {

void showOnlyColumns(DataGrid *grid, const QStringList &columns)
{
    const auto apply = [grid, columns] {
        DatasetModel *model = grid->datasetModel();
        if (!model)
            return;
        for (int c = 0; c < model->columnCount(); ++c) {
            // datasetColumn maps the view column to the dataset's own column, so a reordered view
            // still matches names.
            const QString name = model->dataset()->columnNames().value(model->datasetColumn(c));
            grid->setColumnHidden(c, !columns.contains(name, Qt::CaseInsensitive));
        }
    };
    QObject::connect(grid->datasetModel(), &QAbstractItemModel::modelReset, grid, apply);
    apply();
}

} // namespace qen

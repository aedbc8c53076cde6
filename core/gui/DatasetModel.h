#pragma once

#include "GridColumn.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

namespace qen {

class Dataset;

// A dataset as a table for grids: the described columns in their order with their captions (or,
// without a description, the dataset's visible columns titled by their labels), cells as the
// dataset's display text. It follows the dataset's opens, closes and posted changes; the row
// header marks the dataset's current row.
class DatasetModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setColumns(const GridColumns &columns);
    const GridColumns &columns() const { return m_described; }
    // The dataset column shown in a model column; -1 for a described field the dataset lacks.
    int datasetColumn(int modelColumn) const { return m_columns.at(size_t(modelColumn)); }
    // True while rows are being inserted, removed or reset: a view's own moves of its current
    // row during that time are not the user's choice.
    bool isChangingRows() const { return m_changingRows; }

    // Cells edited in place: the columns of these fields take a typed text, which writer stores
    // or refuses (false: the stored text stays). Without it the model is read-only.
    using CellWriter = std::function<bool(const QModelIndex &index, const QString &field, const QString &text)>;
    void setCellEditing(const QStringList &fields, CellWriter writer);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // The rows of a deferred open arrived; the dataset stands on currentRow.
    void rowsArrived(int currentRow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reset();
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentChanged(int row);

    Dataset *m_dataset;
    GridColumns m_described;
    std::vector<int> m_columns;
    int m_rows = 0;
    int m_markedRow = -1;
    bool m_changingRows = false;
    QStringList m_editableFields;
    CellWriter m_writer;
    // The dataset was opened deferred: no rows are shown until its view shows or someone reads them.
    bool m_rowsPending = false;
};

} // namespace qen

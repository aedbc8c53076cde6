#pragma once

#include "DatasetModel.h"
#include "GridColumn.h"

#include <QTableView>
#include <vector>

namespace qen {

class Dataset;
class DatasetModel;
class StripeGridRow;

// A list grid over a dataset: whole-row selection, no editing in place unless a window asks for
// it (setCellEditing), rows 25 pixels high,
// striped, titles and a row indicator. The grid's current row and the dataset's current row
// follow each other, so buttons beside the grid act on the row the user sees chosen.
class DataGrid final : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    using QTableView::edit;

    // The grid shows the described columns of whichever dataset it is given, also after a rebind.
    void setColumns(const GridColumns &columns);
    const GridColumns &columns() const { return m_columns; }
    void setDataset(Dataset *dataset);
    void setDataset(Dataset *dataset, const GridColumns &columns);
    Dataset *dataset() const;
    DatasetModel *datasetModel() const { return m_model; }
    StripeGridRow *stripes() const { return m_stripes; }
    // Cells of these fields are edited in place: a typed character or F2 starts, Esc cancels,
    // Enter or leaving the cell hands the text to writer (DatasetModel::setCellEditing).
    void setCellEditing(const QStringList &fields, DatasetModel::CellWriter writer);

signals:
    // Enter or Return in the grid (also on an empty list).
    void enterPressed();
    // Ctrl+Del, the grid's own record delete: the window confirms and deletes as its delete
    // button does.
    void deletePressed();
    // An editor opened on a cell, for the window to fit it (a length limit, say).
    void editorOpened(QWidget *editor, const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void followDataset(int row);
    void followView(const QModelIndex &current);
    std::vector<int> describedWidths() const;
    void fitColumnsToView();

    GridColumns m_columns;
    QStringList m_editableFields;
    DatasetModel::CellWriter m_writer;
    DatasetModel *m_model = nullptr;
    StripeGridRow *m_stripes;
    bool m_following = false;
};

} // namespace qen

#pragma once

#include <QTableView>

namespace qen {

class Dataset;
class DatasetModel;
class StripeGridRow;

// A list grid over a dataset: whole-row selection, no editing in place, rows 25 pixels high,
// striped, titles and a row indicator. The grid's current row and the dataset's current row
// follow each other, so buttons beside the grid act on the row the user sees chosen.
class DataGrid final : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setDataset(Dataset *dataset);
    Dataset *dataset() const;
    DatasetModel *datasetModel() const { return m_model; }
    StripeGridRow *stripes() const { return m_stripes; }

signals:
    // Enter or Return in the grid (also on an empty list).
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void followDataset(int row);
    void followView(const QModelIndex &current);
    void applyColumnWidths();

    DatasetModel *m_model = nullptr;
    StripeGridRow *m_stripes;
    bool m_following = false;
};

} // namespace qen

#include "DataGrid.h"

#include "DatasetModel.h"
#include "StripeGridRow.h"
#include "store/Dataset.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace qen {

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent), m_stripes(new StripeGridRow(this))
{
    setItemDelegate(m_stripes);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);   // the delegate draws the cell lines
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(25);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setHighlightSections(false);
    // The last column takes the rest of the width, as a one-column list should.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void DataGrid::setColumns(const GridColumns &columns)
{
    m_columns = columns;
    if (m_model) {
        m_model->setColumns(columns);
        fitColumnsToView();
    }
}

void DataGrid::setDataset(Dataset *dataset, const GridColumns &columns)
{
    m_columns = columns;
    setDataset(dataset);
}

void DataGrid::setDataset(Dataset *dataset)
{
    QAbstractItemModel *old = model();
    m_model = new DatasetModel(dataset, this);
    if (!m_columns.isEmpty())
        m_model->setColumns(m_columns);
    if (m_writer)
        m_model->setCellEditing(m_editableFields, m_writer);
    setModel(m_model);
    if (old && old->parent() == this)
        old->deleteLater();
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::fitColumnsToView);
    connect(dataset, &Dataset::currentChanged, this, &DataGrid::followDataset);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { followView(current); });
    connect(m_model, &DatasetModel::rowsArrived, this, &DataGrid::followDataset);
    fitColumnsToView();
    // A dataset opened deferred stays unread until the grid shows; the grid follows it then.
    if (dataset->isActive() && !dataset->keysPending())
        followDataset(dataset->recNo() - 1);
}

void DataGrid::setCellEditing(const QStringList &fields, DatasetModel::CellWriter writer)
{
    m_editableFields = fields;
    m_writer = std::move(writer);
    if (m_model)
        m_model->setCellEditing(m_editableFields, m_writer);
    setEditTriggers(m_writer ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

bool DataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (QWidget *editor = indexWidget(index))
        emit editorOpened(editor, index);
    return true;
}

Dataset *DataGrid::dataset() const
{
    return m_model ? m_model->dataset() : nullptr;
}

void DataGrid::followDataset(int row)
{
    if (m_following || !m_model || row < 0 || row >= m_model->rowCount())
        return;
    m_following = true;
    selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_following = false;
}

void DataGrid::followView(const QModelIndex &current)
{
    Dataset *ds = dataset();
    // While rows come and go the view moves its current row on its own reckoning; the dataset
    // has already chosen its row, and the grid takes that one afterwards.
    if (m_following || m_model->isChangingRows() || !current.isValid() || !ds || !ds->isActive())
        return;
    const int recNo = current.row() + 1;
    if (recNo == ds->recNo() && !ds->eof())
        return;
    m_following = true;
    ds->setRecNo(recNo);
    m_following = false;
}

// The width each column is described with (the window's description, else the dataset's field
// widths); 0 for a column without one.
std::vector<int> DataGrid::describedWidths() const
{
    std::vector<int> widths;
    if (!m_model)
        return widths;
    const QFontMetrics metrics = fontMetrics();
    Dataset *ds = dataset();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!m_columns.isEmpty()) {
            widths.push_back(c < m_columns.size() ? m_columns.at(c).pixelWidth(metrics) : 0);
        } else {
            const int chars = ds ? ds->fieldWidth(m_model->datasetColumn(c)) : 0;
            widths.push_back(chars > 0 ? chars * metrics.averageCharWidth() + 6 : 0);
        }
    }
    return widths;
}

// Where the described widths together overflow the grid, every column gives way in proportion to
// its width (none below its caption or the text it must keep), so the columns keep the layout's
// proportions and no scroll bar is needed.
void DataGrid::fitColumnsToView()
{
    const std::vector<int> wanted = describedWidths();
    if (wanted.empty())
        return;
    // Before the grid is first shown its viewport has no size yet; its own geometry has.
    const bool laidOut = isVisible() && !testAttribute(Qt::WA_PendingResizeEvent);
    const int room = laidOut ? viewport()->width()
                             : contentsRect().width() - (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
    const QFontMetrics titles = horizontalHeader()->fontMetrics();
    const int n = int(wanted.size());
    std::vector<int> floor(wanted.size(), 0);
    int total = 0;
    for (int c = 0; c < n; ++c) {
        if (wanted[size_t(c)] <= 0)
            continue;
        const QString caption = m_model->headerData(c, Qt::Horizontal).toString();
        const bool keeps = c < m_columns.size() && m_columns.at(c).unit != GridColumn::Unit::Content;
        const int least = keeps ? fontMetrics().horizontalAdvance(m_columns.at(c).sample) + 10 : 0;
        floor[size_t(c)] = qMin(wanted[size_t(c)], qMax(least, titles.horizontalAdvance(caption) + 10));
        total += wanted[size_t(c)];
    }
    // Columns the scale would take below their caption keep the caption; the rest share what is left.
    std::vector<bool> atFloor(wanted.size(), false);
    double scale = 1.0;
    for (int pass = 0; pass < n && total > room; ++pass) {
        int fixed = 0, scaled = 0;
        for (int c = 0; c < n; ++c)
            (atFloor[size_t(c)] ? fixed : scaled) += atFloor[size_t(c)] ? floor[size_t(c)] : wanted[size_t(c)];
        scale = scaled > 0 ? qMax(0.0, double(room - fixed) / scaled) : 0.0;
        bool settled = true;
        for (int c = 0; c < n; ++c) {
            if (!atFloor[size_t(c)] && wanted[size_t(c)] > 0 && wanted[size_t(c)] * scale < floor[size_t(c)]) {
                atFloor[size_t(c)] = true;
                settled = false;
            }
        }
        if (settled)
            break;
    }
    for (int c = 0; c < n; ++c) {
        if (wanted[size_t(c)] <= 0)
            continue;
        setColumnWidth(c, atFloor[size_t(c)] ? floor[size_t(c)] : int(wanted[size_t(c)] * qMin(1.0, scale)));
    }
}

// Also called for the viewport's own resizes, so a vertical scroll bar coming or going re-fits
// too. Only a change of room fits again: fitting from the grid's own layout passes would answer
// each width it sets with another pass, for ever.
void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumnsToView();
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter that ends a cell's editor stores the cell; it is not the grid's own Enter.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        event->accept();
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        event->accept();
        emit deletePressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitColumnsToView();
}

} // namespace qen

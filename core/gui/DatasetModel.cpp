/*
 * Presents a Dataset as a Qt table model without copying its cells: the constructor connects the
 * dataset's signals to private handlers that reset, insert, remove or refresh rows, and reset
 * rebuilds the map from model columns to dataset columns. data and headerData read the dataset
 * live through that map, so the model keeps only the row count, the marked row and the column map.
 * A dataset opened deferred shows no rows until its parent widget's Show event, or another reader,
 * makes it read its keys; keysRead then resets the model and emits rowsArrived. m_changingRows is
 * true around every begin/end pair.
 */
#include "DatasetModel.h"

#include "store/Dataset.h"

#include <QColor>
#include <QEvent>

namespace qen {

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset)
{
    // Opening and closing both rebuild through reset: a close empties the rows but keeps the
    // column list.
    connect(dataset, &Dataset::opened, this, &DatasetModel::reset);
    connect(dataset, &Dataset::closed, this, &DatasetModel::reset);
    connect(dataset, &Dataset::rowChanged, this, &DatasetModel::rowChanged);
    connect(dataset, &Dataset::rowInserted, this, &DatasetModel::rowInserted);
    connect(dataset, &Dataset::rowRemoved, this, &DatasetModel::rowRemoved);
    connect(dataset, &Dataset::currentChanged, this, &DatasetModel::currentChanged);
    // Only a model still waiting for deferred rows reacts, so keys read later do not reset a model
    // already showing rows; recNo() - 1 gives the model row, as reset computes the marked row.
    connect(dataset, &Dataset::keysRead, this, [this] {
        if (!m_rowsPending)
            return;
        reset();
        emit rowsArrived(m_dataset->recNo() - 1);
    });
    // A grid made at start-up for a dataset opened deferred reads its rows when it first shows.
    if (parent && parent->isWidgetType())
        parent->installEventFilter(this);
    reset();
}

void DatasetModel::reset()
{
    // Set before beginResetModel so that a view reacting to the reset already sees
    // isChangingRows() as true.
    m_changingRows = true;
    beginResetModel();
    m_columns.clear();
    m_rows = 0;
    m_markedRow = -1;
    // Each described field maps to its dataset column, or -1 without a dataset, so model columns
    // keep the description's order and count.
    if (!m_described.isEmpty()) {
        for (const GridColumn &c : m_described)
            m_columns.push_back(m_dataset ? m_dataset->columnIndex(c.field) : -1);
    } else if (m_dataset) {
        // The column list survives a close, so a closed grid keeps its titles.
        for (int c = 0; c < m_dataset->columnCount(); ++c)
            if (m_dataset->fieldVisible(c))
                m_columns.push_back(c);
    }
    if (m_dataset) {
        // While rows are pending, m_rows stays 0 and no row is marked until keysRead resets again.
        m_rowsPending = m_dataset->isActive() && m_dataset->keysPending();
        if (m_dataset->isActive() && !m_rowsPending) {
            m_rows = m_dataset->recordCount();
            m_markedRow = m_dataset->recNo() - 1;
        }
    }
    endResetModel();
    m_changingRows = false;
}

bool DatasetModel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && m_rowsPending && m_dataset)
        m_dataset->recordCount();   // reads the keys; keysRead resets this model
    // The filter never swallows the Show event; the parent still receives it.
    return QAbstractTableModel::eventFilter(watched, event);
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

void DatasetModel::setColumns(const GridColumns &columns)
{
    m_described = columns;
    reset();
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    // Rejects a column beyond the map, for example an index a view held on to across a reset.
    if (!index.isValid() || index.column() >= int(m_columns.size()))
        return {};
    // Alignment and colours come only from a description, so undescribed columns answer only text
    // roles.
    if (index.column() < m_described.size()) {
        const GridColumn &c = m_described.at(index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(c.alignment);
        if (role == Qt::ForegroundRole && !c.textColour.isEmpty())
            return QColor(c.textColour);
        if (role == Qt::BackgroundRole && !c.background.isEmpty())
            return QColor(c.background);
    }
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !m_dataset || !m_dataset->isActive())
        return {};
    const int col = m_columns[size_t(index.column())];
    // A -1 column (a described field the dataset lacks) shows empty, and a row beyond recordCount
    // is refused because m_rows can lag behind the dataset.
    if (col < 0 || index.row() >= m_dataset->recordCount())
        return {};
    // An editor starts from the stored text, not from what the grid shortens for display.
    return role == Qt::EditRole ? m_dataset->text(index.row(), col) : m_dataset->displayText(index.row(), col);
}

void DatasetModel::setCellEditing(const QStringList &fields, CellWriter writer)
{
    m_editableFields = fields;
    m_writer = std::move(writer);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editable only with a writer set and the described field in the list, compared without regard
    // to case; columns beyond the description are never editable.
    if (index.isValid() && m_writer && index.column() < m_described.size()
        && m_editableFields.contains(m_described.at(index.column()).field, Qt::CaseInsensitive))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Checks flags again so that no caller stores into a read-only cell; the writer's false is
    // returned, and the stored text stays.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return m_writer(index, m_described.at(index.column()).field, value.toString());
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Only the marked row's header shows the marker; every other row gets an empty title.
    if (orientation == Qt::Vertical)
        return section == m_markedRow ? QStringLiteral("▸") : QString();
    if (section < 0 || section >= int(m_columns.size()))
        return {};
    // Title order: the description's caption, then the dataset's label for the field, then the
    // field name itself; an undescribed column uses the dataset's label for its column.
    if (section < m_described.size() && !m_described.at(section).caption.isEmpty())
        return m_described.at(section).caption;
    const int col = m_columns[size_t(section)];
    if (section < m_described.size()) {
        const QString &field = m_described.at(section).field;
        const QString label = m_dataset ? m_dataset->fieldLabel(field) : QString();
        return label.isEmpty() ? field : label;
    }
    if (!m_dataset || col < 0)
        return {};
    return m_dataset->fieldLabel(col);
}

void DatasetModel::rowChanged(int row)
{
    if (row < 0 || row >= m_rows || m_columns.empty())
        return;
    // Refreshes the whole row, from column 0 to the last mapped column.
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void DatasetModel::rowInserted(int row)
{
    m_changingRows = true;
    // Only the count changes; the cells are read live from the dataset.
    beginInsertRows({}, row, row);
    ++m_rows;
    endInsertRows();
    m_changingRows = false;
}

void DatasetModel::rowRemoved(int row)
{
    m_changingRows = true;
    beginRemoveRows({}, row, row);
    --m_rows;
    // The marker is dropped, not moved: with 3 rows and row 2 marked, removing row 0 leaves 2 rows
    // and 2 >= 2, so no row is marked.
    if (m_markedRow >= m_rows)
        m_markedRow = -1;
    endRemoveRows();
    m_changingRows = false;
}

void DatasetModel::currentChanged(int row)
{
    const int before = m_markedRow;
    // Repaints the old and the new header so the marker moves; going from row 4 to row 1 refreshes
    // sections 4 and 1, and a row beyond m_rows marks nothing.
    m_markedRow = row < m_rows ? row : -1;
    for (int r : {before, m_markedRow})
        if (r >= 0 && r < m_rows)
            emit headerDataChanged(Qt::Vertical, r, r);
}

} // namespace qen

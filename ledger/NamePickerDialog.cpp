/*
 * Builds a picker over one column of a shared name dataset: EditableNames shows that column in the
 * grid and turns in-place edits into edit, setField and post, while LimitedEditor caps the editor
 * at the column's width from the connection's schema. The grid's current row and the dataset's
 * record number follow each other through two connections, both guarded by m_following so that a
 * move started on one side does not bounce back. The buttons choose, append, change or delete
 * through the dataset. Adding and changing take the name from Form8's modal edit and do nothing
 * when it comes back empty.
 */
#include "NamePickerDialog.h"

#include "gui/DatasetModel.h"
#include "gui/TForm8.h"
#include "store/Dataset.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The names can be changed in place: a finished edit is written to the row and posted.
class EditableNames final : public QIdentityProxyModel
{
public:
    EditableNames(qen::Dataset *names, const QString &column, QObject *parent)
        : QIdentityProxyModel(parent), m_names(names)
    {
        // The source model shows only the given column, so proxy column 0 maps to a dataset column
        // through datasetColumn.
        auto *source = new qen::DatasetModel(names, this);
        source->setColumns({qen::GridColumn::fitting(column, column, {})});
        setSourceModel(source);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QIdentityProxyModel::flags(index) | Qt::ItemIsEditable;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // EditRole is answered with the DisplayRole text, so an editor opens holding the name as
        // the grid shows it.
        return QIdentityProxyModel::data(index, role == Qt::EditRole ? Qt::DisplayRole : role);
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        auto *source = static_cast<qen::DatasetModel *>(sourceModel());
        const QString column = m_names->columnNames().value(source->datasetColumn(index.column()));
        // An unchanged name returns true without touching the dataset, so closing an editor
        // unchanged puts no edit or post on it.
        if (value.toString() == m_names->text(index.row(), source->datasetColumn(index.column())))
            return true;
        // setRecNo is one-based, so grid row 0 is record 1. Moving there first makes edit,
        // setField and post act on the edited row rather than on whatever row was current.
        m_names->setRecNo(index.row() + 1);
        m_names->edit();
        m_names->setField(column, value.toString());
        m_names->post();
        return true;
    }

private:
    qen::Dataset *m_names;
};

// In-place edits take no more characters than the column holds.
class LimitedEditor final : public QStyledItemDelegate
{
public:
    LimitedEditor(int maxLength, QObject *parent) : QStyledItemDelegate(parent), m_max(maxLength) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        // Only a QLineEdit editor is capped. A limit of 0, meaning the column was not found,
        // leaves it unlimited.
        if (auto *e = qobject_cast<QLineEdit *>(w); e && m_max > 0)
            e->setMaxLength(m_max);
        return w;
    }

private:
    int m_max;
};

QString askName(const QString &current)
{
    Form8->Edit1->setText(current);
    // Form8's Edit1 is overwritten on every call. Any result other than 1 gives an empty string,
    // and so does an empty text; callers treat both as cancel.
    return Form8->exec() == 1 ? Form8->Edit1->text() : QString();
}

} // namespace

NamePickerDialog::NamePickerDialog(const QString &objectName, const QString &caption, qen::Dataset *names,
                                   const QString &table, const QString &column, QWidget *parent)
    : SuiteDialog(parent), m_names(names), m_column(column)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setClientSize(260, 250);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 8, 244, 196);
    DBGrid1->setModel(new EditableNames(names, column, DBGrid1));
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing or F2 changes a name; a double-click chooses it.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->verticalHeader()->setFixedWidth(12);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // If several schema entries match the column, the last one wins; no match leaves 0, which
    // means no limit.
    int maxLength = 0;
    for (const auto &c : names->connection()->columns(table))
        if (c.name == column)
            maxLength = c.maxLength;
    DBGrid1->setItemDelegate(new LimitedEditor(maxLength, DBGrid1));

    Button1 = addButton("Button1", QStringLiteral("选中"), {8, 216, 56, 25});
    Button2 = addButton("Button2", QStringLiteral("新增"), {70, 216, 56, 25});
    Button3 = addButton("Button3", QStringLiteral("编辑"), {132, 216, 56, 25});
    Button4 = addButton("Button4", QStringLiteral("删除"), {194, 216, 56, 25});

    // The grid's row and the dataset's current row follow each other.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // If setRecNo raises currentChanged, followDataset sees the flag and returns, so the grid
        // is not moved again by its own change.
        if (m_following || !current.isValid() || !m_names->isActive())
            return;
        m_following = true;
        m_names->setRecNo(current.row() + 1);
        m_following = false;
    });
    connect(names, &qen::Dataset::currentChanged, this, &NamePickerDialog::followDataset);
    // After the dataset opens, the grid goes to its current record; recNo 1 selects grid row 0.
    connect(names, &qen::Dataset::opened, this, [this] { followDataset(m_names->recNo() - 1); });
    connect(Button1, &QPushButton::clicked, this, &NamePickerDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &NamePickerDialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &NamePickerDialog::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &NamePickerDialog::Button4Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &NamePickerDialog::Button1Click);
    followDataset(names->recNo() - 1);
}

void NamePickerDialog::followDataset(int row)
{
    // Rows outside the model are ignored, including -1 from a recNo of 0, as is any call made
    // while the grid is driving the dataset.
    if (m_following || row < 0 || row >= DBGrid1->model()->rowCount())
        return;
    m_following = true;
    DBGrid1->selectionModel()->setCurrentIndex(DBGrid1->model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_following = false;
}

void NamePickerDialog::Button1Click()
{
    // With no records the target is cleared instead of reading a field of no row; the dialog
    // closes with 1 either way.
    target()->setText(m_names->recordCount() == 0 ? QString() : m_names->fieldText(m_column));
    done(1);
}

void NamePickerDialog::Button2Click()
{
    const QString name = askName(QString());
    if (name.isEmpty())
        return;
    m_names->append();
    m_names->setField(m_column, name);
    m_names->post();
}

void NamePickerDialog::Button3Click()
{
    // The count is taken before asking because it decides between append and edit below.
    const bool empty = m_names->recordCount() == 0;
    const QString name = askName(empty ? QString() : m_names->fieldText(m_column));
    if (name.isEmpty())
        return;
    // On an empty list the name becomes the first row.
    if (empty)
        m_names->append();
    else
        m_names->edit();
    m_names->setField(m_column, name);
    m_names->post();
}

void NamePickerDialog::Button4Click()
{
    // At eof there is no current row to delete.
    if (!m_names->eof())
        m_names->remove();
}

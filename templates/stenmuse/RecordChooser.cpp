/*
 * A modal, always-on-top dialog for picking the customer record to print from a dataset; the Setup
 * supplies the table, grid columns, search fields and read-only detail fields. The search field
 * chosen in the combo box and the text in Edit1 build a LIKE filter over that field's columns, and
 * an empty result shows the whole table again. The detail widgets follow the dataset's current row
 * through its currentChanged and closed signals. Close ends the dialog with result 2.
 */
#include "RecordChooser.h"

#include "gui/DataGrid.h"
#include "gui/MessageBoxes.h"
#include "gui/BusyRead.h"
#include "store/Dataset.h"
#include "gui/InputLimits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace qen;

namespace stenmuse {

RecordChooser::RecordChooser(const Setup &setup, QWidget *parent)
    : SuiteDialog(parent), m_setup(setup), m_dataset(setup.dataset)
{
    setWindowTitle(QStringLiteral("选择需要打印的客户资料"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(true);
    setClientSize(680, 480);

    addLabel("Label1", QStringLiteral("快速查询："), {12, 15});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(80, 10, 110, 22);
    // Index 0 is a prompt that matches no search field, so chosenField returns null while it is
    // selected.
    QStringList items{QStringLiteral("请选择")};
    for (const SearchField &f : setup.fields)
        items << f.item;
    ComboBox1->addItems(items);
    Edit1 = addEdit("Edit1", {196, 10, 150, 22});
    qen::limitSearch(Edit1);
    // This is real text, not a placeholder; choosing a search field clears it through
    // ComboBox1Change.
    Edit1->setText(QStringLiteral("请输入查询内容"));
    go = addButton("go", QStringLiteral("GO"), {352, 9, 40, 24});
    Button1 = addButton("Button1", QStringLiteral("All"), {396, 9, 40, 24});

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 40, 660, 230);
    DBGrid1->setDataset(m_dataset, setup.columns);

    for (const Detail &d : setup.details) {
        auto *label = new QLabel(d.caption, this);
        // Each caption sits in the 80 pixels left of its field and 4 pixels lower; a field at
        // (100, 300) gets its label at (20, 304), 78 wide.
        label->move(d.geometry.x() - 80, d.geometry.y() + 4);
        label->resize(78, 16);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QWidget *field;
        if (d.memo) {
            auto *memo = new QPlainTextEdit(this);
            memo->setReadOnly(true);
            field = memo;
        } else {
            auto *edit = new QLineEdit(this);
            edit->setReadOnly(true);
            field = edit;
        }
        field->setObjectName(QStringLiteral("Detail_") + d.column);
        field->setGeometry(d.geometry);
        m_details.append({d.column, field});
    }

    Button4 = addButton("Button4", QStringLiteral("(&Y)打印"), {590, 360, 80, 25});
    Button2 = addButton("Button2", QStringLiteral("(&E)查看资料"), {590, 395, 80, 25});
    Button3 = addButton("Button3", QStringLiteral("(&C)关闭"), {590, 440, 80, 25});
    setCancelButton(Button3);

    connect(go, &QPushButton::clicked, this, &RecordChooser::goClick);
    connect(Button1, &QPushButton::clicked, this, &RecordChooser::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &RecordChooser::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &RecordChooser::Button3Click);
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { goClick(); });
    connect(DBGrid1, &DataGrid::doubleClicked, this, &RecordChooser::Button2Click);
    connect(DBGrid1, &DataGrid::enterPressed, this, &RecordChooser::Button2Click);
    // The details always show the row that printing uses: a search, a filter or a move in the
    // grid changes both together.
    connect(m_dataset, &Dataset::currentChanged, this, &RecordChooser::showCurrentRecord);
    connect(m_dataset, &Dataset::closed, this, &RecordChooser::showCurrentRecord);
}

QWidget *RecordChooser::detail(const QString &column) const
{
    for (const auto &d : m_details)
        if (d.first == column)
            return d.second;
    return nullptr;
}

QString RecordChooser::allStatement() const
{
    return QStringLiteral("select * from ") + m_setup.table;
}

const RecordChooser::SearchField *RecordChooser::chosenField() const
{
    for (const SearchField &f : m_setup.fields)
        if (f.item == ComboBox1->currentText())
            return &f;
    return nullptr;
}

void RecordChooser::ComboBox1Change()
{
    Edit1->clear();
    // Only a real field, above the prompt at index 0, enables GO; the edit is cleared on every
    // change so earlier text is not searched under the new field.
    go->setEnabled(ComboBox1->currentIndex() > 0);
}

void RecordChooser::goClick()
{
    const SearchField *field = chosenField();
    if (!field) {
        // Return in Edit1 also reaches this with the prompt chosen; askForField decides whether
        // that is told to the user or silently ignored.
        if (m_setup.askForField)
            MessageBoxes::info(this, QStringLiteral("请选择查找条件"));
        return;
    }
    if (Edit1->text().isEmpty()) {
        MessageBoxes::info(this, QStringLiteral("请输入查找内容"));
        Edit1->setFocus();
        return;
    }
    QStringList where;
    QVariantList values;
    // Each column gets its own parameterised LIKE test, joined with or; columns name and phone
    // with text 12 give "name like '%' || ? || '%' or phone like '%' || ? || '%'" with 12 bound
    // twice.
    for (const QString &column : field->columns) {
        where << column + QStringLiteral(" like '%' || ? || '%'");
        values << Edit1->text();
    }
    search(where.join(QStringLiteral(" or ")), values);
}

void RecordChooser::search(const QString &where, const QVariantList &values)
{
    // A search may walk every customer; the window repaints meanwhile.
    BusyRead::reopen(this, *m_dataset, allStatement() + QStringLiteral(" where ") + where, values);
    // A search with no rows is reported and then the unfiltered table is shown again, so the grid
    // is not left empty by a failed search.
    if (m_dataset->recordCount() == 0) {
        MessageBoxes::info(this, QStringLiteral("没有找到合符条件的记录"));
        Button1Click();
    }
}

void RecordChooser::Button1Click()
{
    // The unfiltered statement, used by the All button and after a search that found nothing.
    m_dataset->reopen(allStatement());
}

void RecordChooser::Button2Click()
{
    showCurrentRecord();
}

bool RecordChooser::hasCurrentRecord() const
{
    return m_dataset->isActive() && m_dataset->recordCount() > 0;
}

void RecordChooser::showCurrentRecord()
{
    // Without a row the details are empty, as printing then does nothing.
    const bool any = hasCurrentRecord();
    for (const auto &d : m_details) {
        const QString text = any ? m_dataset->fieldText(d.first) : QString();
        if (auto *edit = qobject_cast<QLineEdit *>(d.second))
            edit->setText(text);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(d.second))
            memo->setPlainText(text);
    }
}

void RecordChooser::Button3Click()
{
    // Ends the dialog with result code 2.
    done(2);
}

void RecordChooser::showEvent(QShowEvent *event)
{
    SuiteDialog::showEvent(event);
    // Fills the details once on showing, since the dataset may already sit on a row before any
    // currentChanged reaches this dialog.
    Button2Click();
}

} // namespace stenmuse

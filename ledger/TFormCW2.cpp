/*
 * Builds the main ledger window and drives three shared queries: the entry list AQCW1 and the
 * inflow and outflow totals AQCWLR and AQCWLC. Each filter change builds one EntryFilter, and
 * applyFilter reopens all three from it, so the list and its totals cover the same entries. The
 * hidden ComboBox3 holds, at each index, the key of the first-level item at that index in
 * ComboBox1, and ComboBox2 is filled from AQCWLX for the chosen key. New and edit close the totals
 * and run the entry dialog on AQCW1, whose done reopens them.
 */
#include "TFormCW2.h"
#include "gui/FormBehaviour.h"

#include "LedgerAmount.h"
#include "TDM4.h"
#include "TFormCW1.h"
#include "TFormCWSZFX.h"
#include "TFormCWdelete.h"
#include "data/DateText.h"
#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "gui/SuiteDateEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QToolButton>

TFormCW2 *FormCW2 = nullptr;

namespace {

// These are the first two items of both first-level combos; at index 0 or 1 they mean no category
// filter.
const QString FirstItem = QStringLiteral("一级分类");
const QString AllItem = QStringLiteral("全部");

QDateEdit *dateEdit(const char *name, const QString &caption, QWidget *parent)
{
    QDateEdit *edit = qen::makeDateEdit(parent, name);
    edit->setAccessibleName(caption);
    return edit;
}

} // namespace

TFormCW2::TFormCW2(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormCW2"));
    setWindowTitle(QStringLiteral("收支明细表"));
    resize(780, 500);

    auto *top = new QHBoxLayout;
    auto button = [this, top](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        top->addWidget(b);
        return b;
    };
    Button4 = button("Button4", QStringLiteral("新建"));
    Button5 = button("Button5", QStringLiteral("编辑"));
    Button6 = button("Button6", QStringLiteral("删除"));
    Button2 = button("Button2", QStringLiteral("关闭"));
    Button1 = button("Button1", QStringLiteral("收支分析图"));
    top->addStretch();
    // Button3 is never shown; its slot refills the combos and is also called directly by FormShow
    // and by the entry dialog.
    Button3 = new QPushButton(this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->hide();

    DBGrid1 = new qen::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // A plain list, not striped: white rows, the grid's own cell lines, three coloured columns.
    DBGrid1->setItemDelegate(new QStyledItemDelegate(DBGrid1));
    DBGrid1->setShowGrid(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    using qen::GridColumn;
    const auto column = [](const char *field, int pixels) {
        return GridColumn::pixels(QString::fromUtf8(field), QString::fromUtf8(field), pixels);
    };
    const auto fitting = [](const char *field, const QString &sample) {
        return GridColumn::fitting(QString::fromUtf8(field), QString::fromUtf8(field), sample);
    };
    // The light 3D, inactive caption text and info background colours of the original's desktop.
    DBGrid1->setDataset(DM4->AQCW1, {column("编号", 25).onBackground(QStringLiteral("#e3e3e3")), column("时间", 75).centred(),
                                     column("活动类型", 70), column("往来单位", 72),
                                     fitting("帐户", QStringLiteral("工商银行账户")), fitting("经办人", qen::GridSample::Name),
                                     column("流入", 75).onBackground(QStringLiteral("#d8e4f8")),
                                     column("流出", 75).onBackground(QStringLiteral("#ffffe1"))});

    auto *bottom = new QHBoxLayout;
    auto label = [this, bottom](const QString &text) { bottom->addWidget(new QLabel(text, this)); };
    label(QStringLiteral("统计"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(100);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setMinimumWidth(100);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->hide();
    bottom->addWidget(ComboBox1);
    bottom->addWidget(ComboBox2);
    datet1 = dateEdit("datet1", QStringLiteral("开始日期"), this);
    datet2 = dateEdit("datet2", QStringLiteral("结束日期"), this);
    bottom->addWidget(datet1);
    label(QStringLiteral("到"));
    bottom->addWidget(datet2);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Go"));
    bottom->addWidget(SpeedButton1);
    bottom->addStretch();
    auto total = [this, bottom, label](const char *name, const QString &caption) {
        label(caption);
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFixedWidth(100);
        bottom->addWidget(e);
        return e;
    };
    DBEdit1 = total("DBEdit1", QStringLiteral("流入资金总计："));
    DBEdit2 = total("DBEdit2", QStringLiteral("流出资金总计："));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);

    // The total boxes follow their queries: empty while closed or when nothing is selected.
    connect(DM4->AQCWLR, &qen::Dataset::opened, this, [this] { showTotal(DBEdit1, DM4->AQCWLR); });
    connect(DM4->AQCWLR, &qen::Dataset::closed, this, [this] { showTotal(DBEdit1, DM4->AQCWLR); });
    connect(DM4->AQCWLC, &qen::Dataset::opened, this, [this] { showTotal(DBEdit2, DM4->AQCWLC); });
    connect(DM4->AQCWLC, &qen::Dataset::closed, this, [this] { showTotal(DBEdit2, DM4->AQCWLC); });
    // This first fill covers the queries TDM4 opened before these connections existed.
    showTotal(DBEdit1, DM4->AQCWLR);
    showTotal(DBEdit2, DM4->AQCWLC);

    connect(Button3, &QPushButton::clicked, this, &TFormCW2::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFormCW2::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFormCW2::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFormCW2::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TFormCW2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCW2::Button2Click);
    connect(ComboBox1, &QComboBox::activated, this, &TFormCW2::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TFormCW2::ComboBox2Change);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormCW2::SpeedButton1Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFormCW2::Button5Click);
    connect(DBGrid1, &qen::DataGrid::enterPressed, this, &TFormCW2::DBGrid1KeyPress);
    // Escape anywhere in the window clicks 关闭, which closes it.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, Button2, &QPushButton::click);

    FormCW2 = this;
}

TFormCW2::~TFormCW2()
{
    if (FormCW2 == this)
        FormCW2 = nullptr;
}

void TFormCW2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows, such as a restore from the window system, are skipped, so centring and
    // the reset in FormShow happen only when the program shows the window.
    if (event->spontaneous())
        return;
    if (QScreen *s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    FormShow();
}

void TFormCW2::showTotal(QLineEdit *box, qen::Dataset *total)
{
    // A total yields one cell. A closed query, no row or a NULL sum (nothing selected) clears the
    // box.
    if (!total->isActive() || total->recordCount() == 0 || total->isNull(0, 0)) {
        box->clear();
        return;
    }
    box->setText(total->text(0, 0));
}

void TFormCW2::closeTotals()
{
    DM4->AQCWLR->close();
    DM4->AQCWLC->close();
}

void TFormCW2::openTotals()
{
    DM4->AQCWLR->open();
    DM4->AQCWLC->open();
}

void TFormCW2::FormShow()
{
    // Both ends of the range start at today and the combos are reset, but no filter is applied, so
    // the list keeps what it last showed until a combo or Go is used.
    datet1->setDate(QDate::currentDate());
    datet2->setDate(QDate::currentDate());
    Button3Click();
    ComboBox2->setEnabled(false);
}

void TFormCW2::Button3Click()
{
    ComboBox1->clear();
    ComboBox3->clear();
    ComboBox1->addItems({FirstItem, AllItem});
    ComboBox3->addItems({FirstItem, AllItem});
    // fl is reopened so that new categories appear. ComboBox1 gets the fl column and ComboBox3 the
    // qenid column row by row, after the same two fixed items, so one index names the same
    // category in both.
    DM4->fl->reopen();
    for (int row = 0; row < DM4->fl->recordCount(); ++row) {
        ComboBox1->addItem(DM4->fl->text(row, DM4->fl->columnIndex(QStringLiteral("fl"))));
        ComboBox3->addItem(DM4->fl->text(row, DM4->fl->columnIndex(QStringLiteral("qenid"))));
    }
    ComboBox1->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    // The second level belongs to a first-level choice that is gone now.
    ComboBox2->clear();
    ComboBox2->setEnabled(false);
}

ledger::EntryFilter TFormCW2::categoryFilter() const
{
    ledger::EntryFilter f;
    const QString c1 = ComboBox1->currentText();
    // Both index and text are checked, so a category actually named 全部 sits at index 2 or later
    // and still filters.
    if (ComboBox1->currentIndex() < 2 && (c1 == FirstItem || c1 == AllItem))
        return f;
    // 全部, or an empty second combo, filters by the first-level key from ComboBox3; any other text
    // filters by that second-level name. No range is set here; SpeedButton1Click adds one.
    if (ComboBox2->currentText() == AllItem || ComboBox2->count() == 0) {
        f.category = ledger::EntryFilter::Category::FirstLevel;
        f.key = ComboBox3->currentText();
    } else {
        // Entries keep the name without blanks around it.
        f.category = ledger::EntryFilter::Category::SecondLevel;
        f.key = ComboBox2->currentText().trimmed();
    }
    return f;
}

void TFormCW2::applyFilter(const ledger::EntryFilter &filter)
{
    const auto list = ledger::listStatement(filter);
    // Each statement is reopened with its own SQL and its bound values.
    DM4->AQCW1->reopen(list.sql, list.values);
    const auto in = ledger::totalStatement(filter, QStringLiteral("流入"));
    DM4->AQCWLR->reopen(in.sql, in.values);
    const auto out = ledger::totalStatement(filter, QStringLiteral("流出"));
    DM4->AQCWLC->reopen(out.sql, out.values);
}

void TFormCW2::ComboBox1Change()
{
    // Keeps ComboBox3 on the same index, so its text is the key of the chosen item.
    ComboBox3->setCurrentIndex(ComboBox1->currentIndex());
    const QString c1 = ComboBox1->currentText();
    if (ComboBox1->currentIndex() < 2 && (c1 == FirstItem || c1 == AllItem)) {
        // An empty EntryFilter has hasRange false, so going back to all entries also drops any
        // date range.
        applyFilter({});
        ComboBox2->clear();
        ComboBox2->setEnabled(false);
        return;
    }
    ComboBox2->setEnabled(true);
    ledger::EntryFilter f;
    f.category = ledger::EntryFilter::Category::FirstLevel;
    f.key = ComboBox3->currentText();
    // A first-level choice filters at once, without a range, and then AQCWLX is reloaded with that
    // key's second-level names. ComboBox2 restarts at 全部, which matches the filter just applied.
    applyFilter(f);
    const auto second = ledger::secondLevelStatement(f.key);
    DM4->AQCWLX->reopen(second.sql, second.values);
    ComboBox2->clear();
    ComboBox2->addItem(AllItem);
    const int col = DM4->AQCWLX->columnIndex(QStringLiteral("收支类型"));
    for (int row = 0; row < DM4->AQCWLX->recordCount(); ++row)
        ComboBox2->addItem(DM4->AQCWLX->text(row, col));
    ComboBox2->setCurrentIndex(0);
}

void TFormCW2::ComboBox2Change()
{
    // A second-level change keeps the first-level choice but drops any date range.
    applyFilter(categoryFilter());
}

void TFormCW2::SpeedButton1Click()
{
    // The range listed is the one the fields show, never a date left over from before.
    if (qen::SuiteDateEdit::refuseImpossible({datet1, datet2}))
        return;
    ledger::EntryFilter f = categoryFilter();
    // Go adds the range to the current category choice, with from and to passed as the fields show
    // them and not reordered.
    f.hasRange = true;
    f.from = datet1->date();
    f.to = datet2->date();
    applyFilter(f);
}

void TFormCW2::Button4Click()
{
    // The totals are closed first, so their boxes stay empty while entries change; the entry
    // dialog's done reopens them.
    closeTotals();
    FormCW1->prepareNew();
    // The row is appended after the fields are cleared, so the dialog writes into this new row.
    // Closing without saving cancels it in the dialog's done.
    DM4->AQCW1->append();
    FormCW1->exec();
    // Saved entries are listed where their dates put them.
    DM4->AQCW1->reopenOnCurrent(QStringLiteral("编号"));
}

void TFormCW2::Button5Click()
{
    qen::Dataset *entries = DM4->AQCW1;
    // With no current entry there is nothing to edit, and the totals stay open.
    if (entries->eof())
        return;
    closeTotals();
    // Only the text before the first space is parsed, so a stored time of day still gives its
    // date. A date that can't be parsed becomes today.
    const QDate day = qen::DateText::parse(entries->fieldText(QStringLiteral("时间")).section(QLatin1Char(' '), 0, 0));
    entries->edit();
    ledger::EntryFields f;
    f.date = day.isValid() ? day : QDate::currentDate();
    // The picked names are trimmed to match the picker lists, while the note and handler are taken
    // as stored. Amounts go through displayAmount, the same form the grid shows.
    f.category = entries->fieldText(QStringLiteral("活动类型")).trimmed();
    f.counterparty = entries->fieldText(QStringLiteral("往来单位")).trimmed();
    f.note = entries->fieldText(QStringLiteral("说明"));
    f.inflow = ledger::displayAmount(entries->fieldText(QStringLiteral("流入")));
    f.outflow = ledger::displayAmount(entries->fieldText(QStringLiteral("流出")));
    f.handler = entries->fieldText(QStringLiteral("经办人"));
    f.account = entries->fieldText(QStringLiteral("帐户")).trimmed();
    f.firstLevel = entries->fieldText(QStringLiteral("fl"));
    FormCW1->prepareEdit(f);
    FormCW1->exec();
    // Saved entries are listed where their dates put them.
    DM4->AQCW1->reopenOnCurrent(QStringLiteral("编号"));
}

void TFormCW2::Button6Click()
{
    closeTotals();
    FormCWdelete->exec();
    // After a delete this window reopens the totals itself once the deletion dialog returns.
    openTotals();
}

void TFormCW2::Button1Click()
{
    FormCWSZFX->showChart();
}

void TFormCW2::Button2Click()
{
    close();
}

void TFormCW2::DBGrid1KeyPress()
{
    // Enter in the grid acts as 编辑 by clicking Button5, which reaches Button5Click through its
    // connection.
    Button5->click();
}

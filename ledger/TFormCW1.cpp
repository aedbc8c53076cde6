/*
 * Builds the entry dialog and moves an entry between its fields and the shared entry dataset. The
 * main window fills the fields with prepareNew or prepareEdit and runs the dialog on a row it has
 * already appended or put into edit. Saving checks the amounts with firstBadAmount and the dates
 * with refuseImpossibleDates, and then writeEntry puts the fields into DM4->AQCW1. done is the
 * single exit: it cancels a row still pending and has the main window refill its first-level
 * combos and reopen its totals.
 */
#include "TFormCW1.h"
#include "gui/SuiteDateEdit.h"
#include "gui/FormBehaviour.h"

#include "TDM4.h"
#include "TFormCW2.h"
#include "TFormCWLX.h"
#include "TFormCWWLDW.h"
#include "TFormCWZH.h"
#include "gui/MessageBoxes.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormCW1 *FormCW1 = nullptr;

namespace {

QToolButton *pickerButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setGeometry(geometry);
    return b;
}

} // namespace

TFormCW1::TFormCW1(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormCW1"));
    setWindowTitle(QStringLiteral("日常收支记录"));
    setClientSize(380, 268);

    addLabel("Label1", QStringLiteral("日    期："), {16, 19});
    DateTimePicker1 = qen::makeDateEdit(this, "DateTimePicker1");
    DateTimePicker1->setGeometry(90, 16, 130, 21);

    addLabel("Label2", QStringLiteral("活动类型："), {16, 49});
    Edit1 = addEdit("Edit1", {90, 46, 240, 21});
    SpeedButton3 = pickerButton(this, "SpeedButton3", QStringLiteral(".."), {334, 46, 28, 21});
    addLabel("Label3", QStringLiteral("往来单位："), {16, 79});
    Edit2 = addEdit("Edit2", {90, 76, 240, 21});
    SpeedButton2 = pickerButton(this, "SpeedButton2", QStringLiteral("..."), {334, 76, 28, 21});
    addLabel("Label4", QStringLiteral("金    额："), {16, 109});
    addLabel("Label5", QStringLiteral("借入"), {90, 109});
    Edit4 = addEdit("Edit4", {120, 106, 90, 21});
    addLabel("Label6", QStringLiteral("贷出"), {220, 109});
    Edit7 = addEdit("Edit7", {250, 106, 112, 21});
    addLabel("Label7", QStringLiteral("帐    户："), {16, 139});
    Edit5 = addEdit("Edit5", {90, 136, 240, 21});
    SpeedButton4 = pickerButton(this, "SpeedButton4", QStringLiteral(".."), {334, 136, 28, 21});
    addLabel("Label8", QStringLiteral("经手人员："), {16, 169});
    Edit6 = addEdit("Edit6", {90, 166, 272, 21});
    addLabel("Label9", QStringLiteral("说    明："), {16, 199});
    Edit3 = addEdit("Edit3", {90, 196, 272, 21});
    // Hidden and zero-sized, fl is still read and written by prepareEdit and fields and limited
    // like the others, so the first-level key travels with the entry unchanged.
    fl = addEdit("fl", {0, 0, 0, 0});
    fl->hide();
    // These three can't be typed into; their text changes only through code such as the pickers.
    for (QLineEdit *picked : {Edit1, Edit2, Edit5})
        picked->setReadOnly(true);

    // Text columns take what fits; the picked names come from lists of the same width.
    const auto &columns = DM4->ADOC1.columns(QStringLiteral("收支表"));
    // A column that is not found, or that has maxLength 0, leaves the edit's default limit. The
    // lambda holds columns by reference, so it is used only inside this constructor.
    auto limit = [&columns](QLineEdit *edit, const char *column) {
        for (const auto &c : columns)
            if (c.name == QString::fromUtf8(column) && c.maxLength > 0)
                edit->setMaxLength(c.maxLength);
    };
    limit(Edit1, "活动类型");
    limit(Edit2, "往来单位");
    limit(Edit5, "帐户");
    limit(Edit6, "经办人");
    limit(Edit3, "说明");
    limit(fl, "fl");
    // Amounts: twelve digits, a sign and two decimals at most.
    Edit4->setMaxLength(20);
    Edit7->setMaxLength(20);

    Button1 = addButton("Button1", QStringLiteral("保存并新添"), {90, 232, 90, 25});
    Button2 = addButton("Button2", QStringLiteral("保存"), {190, 232, 80, 25});
    Button3 = addButton("Button3", QStringLiteral("关闭"), {280, 232, 80, 25});
    setCancelButton(Button3);
    setDefaultButton(Button2);

    connect(Button1, &QPushButton::clicked, this, &TFormCW1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCW1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormCW1::Button3Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormCW1::SpeedButton3Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormCW1::SpeedButton2Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormCW1::SpeedButton4Click);
    FormCW1 = this;
}

TFormCW1::~TFormCW1()
{
    if (FormCW1 == this)
        FormCW1 = nullptr;
}

void TFormCW1::prepareNew()
{
    // A default EntryFields clears every field; prepareEdit already turns its invalid date into
    // today.
    prepareEdit({});
    DateTimePicker1->setDate(QDate::currentDate());
}

void TFormCW1::prepareEdit(const ledger::EntryFields &f)
{
    // An invalid date, such as that of a new entry or a stored time that can't be parsed, shows as
    // today.
    DateTimePicker1->setDate(f.date.isValid() ? f.date : QDate::currentDate());
    Edit1->setText(f.category);
    Edit2->setText(f.counterparty);
    Edit3->setText(f.note);
    Edit4->setText(f.inflow);
    Edit7->setText(f.outflow);
    Edit6->setText(f.handler);
    Edit5->setText(f.account);
    fl->setText(f.firstLevel);
}

ledger::EntryFields TFormCW1::fields() const
{
    ledger::EntryFields f;
    f.date = DateTimePicker1->date();
    f.category = Edit1->text();
    f.counterparty = Edit2->text();
    f.account = Edit5->text();
    f.handler = Edit6->text();
    f.inflow = Edit4->text();
    f.outflow = Edit7->text();
    f.note = Edit3->text();
    f.firstLevel = fl->text();
    return f;
}

bool TFormCW1::writeRow()
{
    const ledger::EntryFields f = fields();
    // firstBadAmount names at most one field. That amount is reported and focused, nothing is
    // written, and the row stays pending so it can be corrected.
    switch (ledger::firstBadAmount(f)) {
    case ledger::AmountField::Inflow:
        qen::MessageBoxes::info(this, QStringLiteral("“借入”金额必须是数字，最多两位小数，例如 1000 或 12.50"));
        Edit4->setFocus();
        return false;
    case ledger::AmountField::Outflow:
        qen::MessageBoxes::info(this, QStringLiteral("“贷出”金额必须是数字，最多两位小数，例如 1000 或 12.50"));
        Edit7->setFocus();
        return false;
    case ledger::AmountField::None:
        break;
    }
    // The date check comes after the amounts, so when both are wrong the amount message shows
    // first.
    if (qen::SuiteDateEdit::refuseImpossibleDates(this))
        return false;
    ledger::writeEntry(*DM4->AQCW1, f);
    return true;
}

void TFormCW1::Button1Click()
{
    if (!writeRow())
        return;
    // After a save the fields reset to today and a fresh row is appended, so the dialog stays open
    // on a new entry. If it is closed unsaved, done cancels that row.
    prepareNew();
    DM4->AQCW1->append();
}

void TFormCW1::Button2Click()
{
    if (!writeRow())
        return;
    // 保存 closes with 1 and 关闭 with 2; TFormCW2 reads neither.
    done(1);
}

void TFormCW1::Button3Click()
{
    done(2);
}

void TFormCW1::done(int result)
{
    qen::Dataset *entries = DM4->AQCW1;
    // Only a row still in Edit or Insert state is cancelled, for example one appended by 保存并新添 or
    // a save that was refused.
    if (entries->state() == qen::Dataset::State::Edit || entries->state() == qen::Dataset::State::Insert)
        entries->cancel();
    // FormCW2 may be null; then only the pending row is dealt with. openTotals brings back the
    // totals that the main window closed before running this dialog.
    if (FormCW2) {
        FormCW2->Button3Click();
        FormCW2->openTotals();
    }
    SuiteDialog::done(result);
}

void TFormCW1::SpeedButton3Click()
{
    // Each picker is a shared dialog run modally over this one.
    FormCWLX->exec();
}

void TFormCW1::SpeedButton2Click()
{
    FormCWWLDW->exec();
}

void TFormCW1::SpeedButton4Click()
{
    FormCWZH->exec();
}

/*
 * Runs the event dialog Form38 for a new or an existing event row of a dataset and writes the
 * dialog's controls back to that row. Both operations fill the dialog, hand a save step to
 * qen::execAndSave, and only after a reported save reopen the data module's sj and run the
 * caller's refresh. Inside the save step, any exception while writing fields or posting cancels
 * the row's pending append or edit before it is passed on, so the dataset is not left
 * half-written.
 */
#include "CustomerEvents.h"

#include "LunarEventText.h"
#include "TChnCalendarPicker.h"
#include "TForm38.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"
#include "gui/RecordSave.h"
#include "store/Dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// These are the only texts stored in sfll and tx. Reading compares against kYes, so any other
// stored text shows as an unticked box.
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");

// The columns both operations write. The lunar text is computed from the saved date itself;
// with the lunar box unticked ll keeps what it held.
void writeDialog(qen::Dataset *target)
{
    // Reads the global Form38, which must exist when a save step runs.
    TForm38 *f = Form38;
    // Only the date is kept. The time of day shown in the field is dropped, and txdate is stored
    // as text.
    const QDate date = f->bfdate->dateTime().date();
    target->setField(QStringLiteral("fl"), f->custom->text());
    // Unticked writes only sfll, so an edited row keeps its earlier lunar text in ll.
    if (f->sfll->isChecked()) {
        target->setField(QStringLiteral("ll"), qen::lunarMonthDayText(date));
        target->setField(QStringLiteral("sfll"), kYes);
    } else {
        target->setField(QStringLiteral("sfll"), kNo);
    }
    target->setField(QStringLiteral("txdate"), qen::DateText::format(date));
    target->setField(QStringLiteral("yxj"), f->bfmd->currentText());
    target->setField(QStringLiteral("bz"), f->bfjl->toPlainText());
    target->setField(QStringLiteral("tx"), f->sfbf->isChecked() ? kYes : kNo);
}

// Rethrows after cancelling, so execAndSave still sees the failed post.
void postOrCancel(qen::Dataset *target)
{
    try {
        target->post();
    } catch (...) {
        target->cancel();
        throw;
    }
}

void afterSave(const std::function<void()> &refresh)
{
    // sj is reopened whatever target is, before refresh runs.
    DATA1->sj->reopen();
    if (refresh)
        refresh();
}

} // namespace

bool NewCustomerEvent(qen::Dataset *target, const EventCustomer &customer, const std::function<void()> &refresh)
{
    TForm38 *f = Form38;
    // The hidden cid carries the customer key into the row's cid column.
    f->cid->setText(customer.key);
    // Index 0 is 普通, so a new event starts as ordinary.
    f->bfmd->setCurrentIndex(0);
    // A new event defaults to the current moment; only its date is saved.
    f->bfdate->setDateTime(QDateTime::currentDateTime());
    f->custom->clear();
    f->bfjl->clear();
    f->sfll->setChecked(false);
    f->showCustomerLine(false);
    const bool saved = qen::execAndSave(f, [&] {
        if (!target->isActive())
            target->open();
        target->append();
        // Setting fields after append can throw. Cancelling here drops the appended row, and
        // postOrCancel covers a failing post.
        try {
            writeDialog(target);
            target->setField(QStringLiteral("cid"), f->cid->text());
            target->setField(QStringLiteral("cun"), customer.name);
        } catch (...) {
            target->cancel();
            throw;
        }
        postOrCancel(target);
    });
    // Nothing below runs unless execAndSave reported a save.
    if (!saved)
        return false;
    afterSave(refresh);
    return true;
}

bool EditCustomerEvent(qen::Dataset *target, bool showCustomer, const std::function<void()> &refresh)
{
    // With no current row, the dialog is not shown and false is returned.
    if (!target->isActive() || target->eof())
        return false;
    TForm38 *f = Form38;
    const QString stored = target->fieldText(QStringLiteral("txdate"));
    // A stored txdate that DateText::parse cannot read gives an invalid QDate, which is reported
    // instead of opening the dialog.
    const QDate date = qen::DateText::parse(stored);
    if (!date.isValid()) {
        qen::MessageBoxes::info(f, QStringLiteral("这个事件的提醒时间“%1”不是正确的日期，无法编辑。").arg(stored));
        return false;
    }
    qen::SelectComboItem(f->bfmd, target->fieldText(QStringLiteral("yxj")));
    // Stored dates carry no time, so the field shows midnight of that day.
    f->bfdate->setDateTime(QDateTime(date, QTime(0, 0)));
    f->custom->setText(target->fieldText(QStringLiteral("fl")));
    f->bfjl->setPlainText(target->fieldText(QStringLiteral("bz")));
    f->sfbf->setChecked(target->fieldText(QStringLiteral("tx")) == kYes);
    f->sfll->setChecked(target->fieldText(QStringLiteral("sfll")) == kYes);
    f->showCustomerLine(showCustomer);
    // Edit1 is refilled only when shown; hidden, it keeps whatever text it held.
    if (showCustomer)
        f->Edit1->setText(target->fieldText(QStringLiteral("cun")));
    const bool saved = qen::execAndSave(f, [&] {
        // Only the writeDialog columns are written back; cid and cun of the row stay as stored.
        target->edit();
        try {
            writeDialog(target);
        } catch (...) {
            target->cancel();
            throw;
        }
        postOrCancel(target);
    });
    if (!saved)
        return false;
    afterSave(refresh);
    return true;
}

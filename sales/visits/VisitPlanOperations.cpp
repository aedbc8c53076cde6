/*
 * Drives the one shared visit dialog to create a visit row or edit the current one in a caller's
 * Dataset. Both entry points refill the category and purpose combos from DATA1 and load the
 * dialog: defaults and an optional fixed customer for a new visit, the stored fields for an edit.
 * The write runs inside execAndSave's closure, which puts the target into append or edit mode and
 * calls writeVisit to assign every field and post. A false result from execAndSave returns false
 * without the caller's refresh; after a save the refresh runs and true is returned.
 */
#include "VisitPlanOperations.h"

#include "TFormTX_info.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "gui/FormConventions.h"
#include "gui/RecordSave.h"
#include "store/DbError.h"
#include "store/Dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace qen {
namespace {

TFormTX_info *dialog()
{
    // Every call works on this one global instance, so anything a field is not reset to here keeps
    // what the previous call left in it.
    Q_ASSERT(FormTX_info);
    return FormTX_info;
}

void fillLookups(TFormTX_info *dlg)
{
    // Refilled on each open, so both entry points list whatever DATA1's category and purpose
    // datasets hold at that moment.
    FillLookupCombo(dlg->bffl, DATA1->bffl, QStringLiteral("bffl"), QStringLiteral("bffl"));
    FillLookupCombo(dlg->bfmd, DATA1->bfmd, QStringLiteral("bfmd"), QStringLiteral("bfmd"));
}

// Assigns the dialog's values to the row being appended or edited and posts it; a refused row
// is dropped, never left half-written for the next move to post.
void writeVisit(TFormTX_info *dlg, Dataset *target, const VisitPlanCaller &caller, bool withDone)
{
    try {
        target->setField(QStringLiteral("bffl"), dlg->bffl->currentText());
        target->setField(QStringLiteral("bfdate"), DateText::format(dlg->bfdate->date()));
        target->setField(QStringLiteral("hour"), dlg->hour->currentText());
        target->setField(QStringLiteral("fen"), dlg->fen->currentText());
        target->setField(QStringLiteral("cid"), dlg->cid->text());
        target->setField(QStringLiteral("custom"), dlg->custom->text());
        target->setField(QStringLiteral("bfmd"), dlg->bfmd->currentText());
        target->setField(QStringLiteral("bfjl"), dlg->bfjl->toPlainText());
        // bftian is written only for callers that load it, so an edit from a caller that leaves it
        // alone keeps the stored value.
        if (caller.daysAhead)
            target->setField(QStringLiteral("bftian"), dlg->bftian->currentText());
        // Stored as the text "1" or "0"; EditVisitPlan reads it back by comparing with "1".
        target->setField(QStringLiteral("bftx"), dlg->bftx->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // Only edits write sfbf, since a new visit hides its checkbox.
        if (withDone)
            target->setField(QStringLiteral("sfbf"), dlg->sfbf->isChecked() ? QStringLiteral("是") : QStringLiteral("否"));
        target->post();
    } catch (...) {
        // Dropping the pending append or edit before rethrowing keeps the dataset out of edit mode
        // while execAndSave handles the error.
        target->cancel();
        throw;
    }
}

} // namespace

bool NewVisitPlan(Dataset *target, const VisitPlanCaller &caller)
{
    TFormTX_info *dlg = dialog();
    fillLookups(dlg);
    dlg->bftian->setCurrentIndex(0);
    dlg->bffl->setCurrentIndex(0);
    dlg->bfdate->setDate(QDate::currentDate());
    // A fixed customer supplies both the name and the qenid from its current row, and the customer
    // picker button is hidden further down.
    if (caller.fixedCustomer) {
        dlg->custom->setText(caller.fixedCustomer->fieldText(QStringLiteral("name")));
        dlg->cid->setText(caller.fixedCustomer->fieldText(QStringLiteral("qenid")));
    } else {
        dlg->custom->clear();
        dlg->cid->clear();
    }
    dlg->bfmd->setCurrentIndex(0);
    dlg->bfjl->clear();
    dlg->bftx->setChecked(true);
    // The time of day stays as the dialog showed it last.
    dlg->Button2->setEnabled(false);
    dlg->sfbf->hide();
    dlg->SpeedButton1->setVisible(!caller.fixedCustomer);

    // The closure captures target and caller by reference and runs only inside execAndSave.
    const bool saved = execAndSave(dlg, [&] {
        target->append();
        // sfbf is left to the table's default, "否".
        writeVisit(dlg, target, caller, false);
    });
    if (!saved)
        return false;
    if (caller.refresh)
        caller.refresh();
    return true;
}

bool EditVisitPlan(Dataset *target, const VisitPlanCaller &caller)
{
    // An inactive or exhausted dataset has no current row, so no dialog opens and false is
    // returned.
    if (!target->isActive() || target->eof())
        return false;
    TFormTX_info *dlg = dialog();
    const QString storedDate = target->fieldText(QStringLiteral("bfdate"));
    const QDate date = DateText::parse(storedDate);
    // The stored date is checked before the dialog is touched, so an unreadable date throws
    // DbError with the dialog still holding its previous contents.
    if (!date.isValid())
        throw DbError(QStringLiteral("\"%1\" 不是有效的日期").arg(storedDate));

    fillLookups(dlg);
    // Refilled boxes start without a selection: a category deleted since stays empty.
    dlg->bffl->setCurrentIndex(-1);
    dlg->bfmd->setCurrentIndex(-1);
    SelectComboItem(dlg->bffl, target->fieldText(QStringLiteral("bffl")));
    SelectComboItem(dlg->bfmd, target->fieldText(QStringLiteral("bfmd")));
    // The days ahead are loaded only for callers that also write them back.
    if (caller.daysAhead)
        SelectComboItem(dlg->bftian, target->fieldText(QStringLiteral("bftian")));
    SelectComboItem(dlg->fen, target->fieldText(QStringLiteral("fen")));
    SelectComboItem(dlg->hour, target->fieldText(QStringLiteral("hour")));
    dlg->custom->setText(target->fieldText(QStringLiteral("custom")));
    dlg->bfdate->setDate(date);
    dlg->bfjl->setPlainText(target->fieldText(QStringLiteral("bfjl")));
    dlg->cid->setText(target->fieldText(QStringLiteral("cid")));
    dlg->bftx->setChecked(target->fieldText(QStringLiteral("bftx")) == QLatin1String("1"));
    // Anything but "否" counts as done, an empty value too.
    dlg->sfbf->setChecked(target->fieldText(QStringLiteral("sfbf")) != QStringLiteral("否"));
    dlg->Button2->setEnabled(false);
    // Shown only for edits; NewVisitPlan hides it, so the checkbox never carries a value into a
    // new row.
    dlg->sfbf->show();
    dlg->SpeedButton2->setVisible(caller.showSummaryButton);

    if (!execAndSave(dlg, [&] {
            target->edit();
            writeVisit(dlg, target, caller, true);
        }))
        return false;
    if (caller.refresh)
        caller.refresh();
    return true;
}

} // namespace qen

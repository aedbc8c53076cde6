/*
 * Fills the deal dialog from a new or stored deal, runs it, and on save writes the dialog's fields
 * into the target row and marks the customer. Filling happens with the dialog's filling flag set,
 * so its change slots stay quiet and totals are recomputed only where the code asks; the flag is
 * cleared on both normal and thrown exits. OK starts disabled after filling, so only a user change
 * enables saving. The save runs inside execAndSave's callback, and the customer mark follows only
 * when that reports success.
 */
#include "DealOperations.h"

#include "CustomerDealMark.h"
#include "TFormch_cj.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "gui/FormConventions.h"
#include "gui/RecordSave.h"
#include "store/DbError.h"
#include "store/Dataset.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace qen {
namespace {

const QString kName = QStringLiteral("name");
const QString kKey = QStringLiteral("qenid");

void setCustomer(TFormch_cj *dlg, Dataset *fixedCustomer, const QString &name, const QString &cid)
{
    if (fixedCustomer) {
        dlg->name->setText(fixedCustomer->fieldText(kName));
        dlg->cid->setText(fixedCustomer->fieldText(kKey));
    } else {
        dlg->name->setText(name);
        dlg->cid->setText(cid);
    }
    // Choosing another customer is offered only when none is fixed.
    dlg->SpeedButton1->setEnabled(!fixedCustomer);
}

// Assigns the dialog's values to the row being appended or edited and posts it; a refused row
// is dropped, never left half-written for the next move to post.
void writeDeal(TFormch_cj *dlg, Dataset *target, bool withCustomer)
{
    try {
        target->setField(QStringLiteral("gmcp"), dlg->gmcp->currentText());
        target->setField(QStringLiteral("cjjg"), dlg->cjjg->currentText());
        target->setField(QStringLiteral("cjdate"), DateText::format(dlg->cjdate->date()));
        target->setField(QStringLiteral("fjxx"), dlg->fjxx->toPlainText());
        target->setField(QStringLiteral("cjbz"), dlg->cjbz->currentText());
        // Left out on edits with a fixed customer, so the row keeps its stored name and cid.
        if (withCustomer) {
            target->setField(QStringLiteral("cid"), dlg->cid->text());
            target->setField(kName, dlg->name->text());
        }
        target->setField(QStringLiteral("sl"), dlg->Edit1->text());
        target->setField(QStringLiteral("zjg"), dlg->Edit2->text());
        target->post();
    } catch (...) {
        target->cancel();
        throw;
    }
}

void markCustomer(TFormch_cj *dlg, Dataset *fixedCustomer)
{
    if (fixedCustomer)
        CustomerDealMark::markCurrent(fixedCustomer);
    else
        CustomerDealMark::markByKey(DATA1->custom, dlg->cid->text());
}

TFormch_cj *dialog()
{
    // The dialog is the single global instance and must be constructed before any deal operation
    // runs.
    Q_ASSERT(Formch_cj);
    return Formch_cj;
}

} // namespace

bool NewDeal(Dataset *target, Dataset *fixedCustomer)
{
    TFormch_cj *dlg = dialog();
    dlg->setFilling(true);
    try {
        setCustomer(dlg, fixedCustomer, QString(), QString());
        dlg->fillProductBoxes();
        // The first product's currency, when there is a product.
        if (dlg->ComboBox1->count() > 0)
            SelectComboItem(dlg->cjbz, dlg->ComboBox1->itemText(0));
        dlg->cjdate->setDate(QDate::currentDate());
        // Change slots are muted while filling, so the product box and its parallel price and
        // hidden boxes are moved to their first items together here rather than through
        // gmcpChange.
        for (QComboBox *box : {dlg->gmcp, dlg->cjjg, dlg->ComboBox1})
            if (box->count() > 0)
                box->setCurrentIndex(0);
        dlg->fjxx->clear();
        // Quantity 1 times the first price: a price of "250" gives a total of "250".
        dlg->Edit1->setText(QStringLiteral("1"));
        // No product, or a first price that is no number: the total is left for the user.
        if (!dlg->recomputeTotal())
            dlg->Edit2->clear();
    } catch (...) {
        dlg->setFilling(false);
        throw;
    }
    dlg->setFilling(false);
    dlg->Button1->setEnabled(false);

    if (!execAndSave(dlg, [&] {
            target->append();
            writeDeal(dlg, target, true);
        }))
        return false;
    markCustomer(dlg, fixedCustomer);
    return true;
}

bool EditDeal(Dataset *target, Dataset *fixedCustomer)
{
    if (!target->isActive() || target->eof())
        return false;
    TFormch_cj *dlg = dialog();
    // The stored date is checked before anything in the dialog changes, so an unreadable date
    // throws without leaving the dialog half filled.
    const QString storedDate = target->fieldText(QStringLiteral("cjdate"));
    const QDate date = DateText::parse(storedDate);
    if (!date.isValid())
        throw DbError(QStringLiteral("\"%1\" 不是有效的日期").arg(storedDate));

    dlg->setFilling(true);
    try {
        setCustomer(dlg, fixedCustomer, target->fieldText(kName), target->fieldText(QStringLiteral("cid")));
        dlg->Edit1->setText(target->fieldText(QStringLiteral("sl")));
        // The stored total is shown as stored; no recompute runs while filling, even when quantity
        // times price differs from it.
        dlg->Edit2->setText(target->fieldText(QStringLiteral("zjg")));
        dlg->fillProductBoxes();
        SelectComboItem(dlg->gmcp, target->fieldText(QStringLiteral("gmcp")));
        // Set as edit text, so a stored price that is not among the listed products still shows.
        dlg->cjjg->setEditText(target->fieldText(QStringLiteral("cjjg")));
        dlg->fjxx->setPlainText(target->fieldText(QStringLiteral("fjxx")));
        dlg->cjdate->setDate(date);
        SelectComboItem(dlg->cjbz, target->fieldText(QStringLiteral("cjbz")));
    } catch (...) {
        dlg->setFilling(false);
        throw;
    }
    dlg->setFilling(false);
    dlg->Button1->setEnabled(false);

    if (!execAndSave(dlg, [&] {
            target->edit();
            writeDeal(dlg, target, !fixedCustomer);
        }))
        return false;
    // The mark goes to whichever customer the dialog holds after saving, which may be one newly
    // chosen with "...".
    if (!fixedCustomer)
        markCustomer(dlg, nullptr);
    return true;
}

} // namespace qen

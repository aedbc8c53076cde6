/*
 * Runs the feedback dialog Form_fkinfo for a new or an existing feedback row. offerCustomers fills
 * two parallel combo boxes in one loop, fkr with customer names and cid with their qenid keys, so
 * index i of each belongs to the same customer. The save step given to execAndSave sets the
 * columns and posts, and any exception cancels the pending append or edit. refresh runs only after
 * a reported save.
 */
#include "CustomerFeedback.h"

#include "TForm_fkinfo.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "gui/FormConventions.h"
#include "gui/RecordSave.h"
#include "store/Dataset.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

void offerCustomers(FeedbackCustomers customers)
{
    TForm_fkinfo *f = Form_fkinfo;
    qen::Dataset *custom = DATA1->custom;
    // Blocks fkr's signals while refilling, so handlers on its change signals do not fire; cid is
    // not blocked.
    const QSignalBlocker block(f->fkr);
    f->fkr->clear();
    f->cid->clear();
    if (customers == FeedbackCustomers::Any) {
        // Any moves custom's current row, because the loop walks every customer from first to its
        // end.
        custom->reopen(QStringLiteral("select * from customer"));
        for (custom->first(); !custom->eof(); custom->next()) {
            f->fkr->addItem(custom->fieldText(QStringLiteral("name")));
            f->cid->addItem(custom->fieldText(QStringLiteral("qenid")));
        }
    } else if (custom->isActive() && !custom->eof()) {
        f->fkr->addItem(custom->fieldText(QStringLiteral("name")));
        f->cid->addItem(custom->fieldText(QStringLiteral("qenid")));
    }
    // For Fixed the name list is disabled, so the one offered customer cannot be changed.
    f->fkr->setEnabled(customers == FeedbackCustomers::Any);
}

void selectFirst()
{
    TForm_fkinfo *f = Form_fkinfo;
    // Index 0 when the lists have entries, otherwise -1, so empty lists show nothing selected.
    f->fkr->setCurrentIndex(f->fkr->count() > 0 ? 0 : -1);
    f->cid->setCurrentIndex(f->cid->count() > 0 ? 0 : -1);
}

// assign runs inside the try, so a failing setField cancels just like a failing post.
void postOrCancel(qen::Dataset *target, const std::function<void()> &assign)
{
    try {
        assign();
        target->post();
    } catch (...) {
        target->cancel();
        throw;
    }
}

} // namespace

bool NewFeedback(qen::Dataset *target, FeedbackCustomers customers, const std::function<void()> &refresh)
{
    TForm_fkinfo *f = Form_fkinfo;
    offerCustomers(customers);
    selectFirst();
    f->fkxx->clear();
    f->manyi->setCurrentIndex(0);
    // Button1 starts disabled every time the dialog is prepared.
    f->Button1->setEnabled(false);
    const bool saved = qen::execAndSave(f, [&] {
        if (!target->isActive())
            target->open();
        target->append();
        postOrCancel(target, [&] {
            target->setField(QStringLiteral("fkr"), f->fkr->currentText());
            target->setField(QStringLiteral("cid"), f->cid->currentText());
            target->setField(QStringLiteral("fkxx"), f->fkxx->toPlainText());
            target->setField(QStringLiteral("manyi"), f->manyi->currentText());
            // fkdate is set only here, on append, to today's date text.
            target->setField(QStringLiteral("fkdate"), qen::DateText::today());
        });
    });
    if (!saved)
        return false;
    if (refresh)
        refresh();
    return true;
}

bool EditFeedback(qen::Dataset *target, FeedbackCustomers customers, const std::function<void()> &refresh)
{
    // With no current row, false is returned and the dialog is not shown.
    if (!target->isActive() || target->eof())
        return false;
    TForm_fkinfo *f = Form_fkinfo;
    // Read the row first: offering the customers reopens the data module's custom.
    const QString name = target->fieldText(QStringLiteral("fkr"));
    const QString key = target->fieldText(QStringLiteral("cid"));
    const QString content = target->fieldText(QStringLiteral("fkxx"));
    const QString satisfaction = target->fieldText(QStringLiteral("manyi"));

    offerCustomers(customers);
    {
        const QSignalBlocker block(f->fkr);
        if (customers == FeedbackCustomers::Any) {
            // Each list by its own text: with two customers of one name the stored key is kept.
            f->fkr->setCurrentIndex(-1);
            f->cid->setCurrentIndex(-1);
            // Name and key are matched separately, so the two lists may end up on different
            // indices.
            qen::SelectComboItem(f->fkr, name);
            qen::SelectComboItem(f->cid, key);
        } else {
            // Fixed shows the current customer rather than the stored one, so fkr and cid are not
            // written back below.
            selectFirst();
        }
    }
    f->fkxx->setPlainText(content);
    // Satisfaction is matched by its stored text.
    qen::SelectComboItem(f->manyi, satisfaction);
    f->Button1->setEnabled(false);
    const bool saved = qen::execAndSave(f, [&] {
        target->edit();
        postOrCancel(target, [&] {
            // Skipping fkr and cid for Fixed keeps the stored customer, since the dialog then
            // shows the current customer instead.
            if (customers == FeedbackCustomers::Any) {
                target->setField(QStringLiteral("fkr"), f->fkr->currentText());
                target->setField(QStringLiteral("cid"), f->cid->currentText());
            }
            target->setField(QStringLiteral("fkxx"), f->fkxx->toPlainText());
            target->setField(QStringLiteral("manyi"), f->manyi->currentText());
        });
    });
    if (!saved)
        return false;
    if (refresh)
        refresh();
    return true;
}

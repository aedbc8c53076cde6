/*
 * The customer summary dialog: a header of the customer's main columns and seven grids of child
 * rows, each on a dataset named after its SummaryLists entry. fillFrom fills the header and
 * reopens every dataset with the customer's qenid; the tab buttons hand those datasets to shared
 * operations and edit dialogs, and rows written here go through writeRow. A window made without a
 * parent becomes the global FormCh_in; makeSecondary turns an instance into the read-only
 * related-customer window, marked by Label15 holding 1, which deletes itself once done. Closing
 * always reloads the data module's bf with today's visits.
 */
#include "TFormCh_in.h"

#include "CustomerSummary.h"
#include "DocumentActions.h"
#include "CustomerEvents.h"
#include "CustomerFeedback.h"
#include "CustomerProfile.h"
#include "TForm38.h"
#include "TForm_fkinfo.h"
#include "SummaryLists.h"
#include "TFormCh_info.h"
#include "TFormCh_list.h"
#include "TForm3.h"
#include "TFormch_file.h"
#include "TFormch_newlxfs.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "deals/DealOperations.h"
#include "gui/DataGrid.h"
#include "gui/DesktopOpener.h"
#include "gui/FormConventions.h"
#include "gui/ProgramLauncher.h"
#include "gui/RecordSave.h"
#include "store/Dataset.h"
#include "visits/VisitPlanOperations.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

TFormCh_in *FormCh_in = nullptr;

using qen::Dataset;

namespace {

const QString kKey = QStringLiteral("qenid");

// True only when the dataset is open and positioned on a row.
bool hasRow(Dataset *ds)
{
    return ds->isActive() && !ds->eof();
}

// The customer the tab dialogs take: the current row of the data module's `custom`.
QString currentCustomerKey()
{
    // Empty when custom has no row; several tab dialogs store this key, not Edit10, as the row's
    // owner.
    return hasRow(DATA1->custom) ? DATA1->custom->fieldText(kKey) : QString();
}

// Writes the assigned row; a refused row is dropped, never left half-written.
template <typename Assign>
void writeRow(Dataset *ds, Assign assign)
{
    // The caller has already put the dataset into append or edit; any exception from the
    // assignments or the post cancels that row, then is rethrown.
    try {
        assign();
        ds->post();
    } catch (...) {
        ds->cancel();
        throw;
    }
}

} // namespace

TFormCh_in::TFormCh_in(QWidget *parent)
    : qen::SuiteDialog(parent)
{
    // An instance made with a parent, like a related-customer window, leaves the global summary
    // alone.
    if (!parent)
        FormCh_in = this;
    setObjectName(QStringLiteral("FormCh_in"));
    setWindowTitle(QStringLiteral("客户资料"));
    setClientSize(787, 520);

    // fillFrom finds these datasets by name among direct children, so each name here has to equal
    // a SummaryList dataset name.
    sj1 = makeDataset("sj1");
    bf = makeDataset("bf");
    gmcp = makeDataset("gmcp");
    fk = makeDataset("fk");
    fileA = makeDataset("fileA");
    newlxfs = makeDataset("newlxfs");
    xggh = makeDataset("xggh");

    // These create every button, grid and edit used below, so they run before any connection.
    buildHeader();
    buildPages();
    buildReferralPanel();

    connect(button3, &QPushButton::clicked, this, &TFormCh_in::button3Click);
    connect(Button1, &QPushButton::clicked, this, &TFormCh_in::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TFormCh_in::Button4Click);
    connect(Button17, &QPushButton::clicked, this, &TFormCh_in::Button17Click);

    const struct {
        QPushButton *button;
        void (TFormCh_in::*handler)();
    } buttons[] = {
        {Button2, &TFormCh_in::Button2Click},   {Button22, &TFormCh_in::Button22Click},
        {Button23, &TFormCh_in::Button23Click}, {Button8, &TFormCh_in::Button8Click},
        {Button9, &TFormCh_in::Button9Click},   {Button10, &TFormCh_in::Button10Click},
        {Button5, &TFormCh_in::Button5Click},   {Button6, &TFormCh_in::Button6Click},
        {Button7, &TFormCh_in::Button7Click},   {Button14, &TFormCh_in::Button14Click},
        {Button15, &TFormCh_in::Button15Click}, {Button16, &TFormCh_in::Button16Click},
        {Button11, &TFormCh_in::Button11Click}, {Button12, &TFormCh_in::Button12Click},
        {Button18, &TFormCh_in::Button18Click}, {Button13, &TFormCh_in::Button13Click},
        {Button19, &TFormCh_in::Button19Click}, {Button20, &TFormCh_in::Button20Click},
        {Button21, &TFormCh_in::Button21Click}, {Button24, &TFormCh_in::Button24Click},
        {Button25, &TFormCh_in::Button25Click}, {Button26, &TFormCh_in::Button26Click},
    };
    for (const auto &b : buttons)
        connect(b.button, &QPushButton::clicked, this, b.handler);

    // A double-click runs the tab's edit, opens the document or the related customer's window.
    const struct {
        qen::DataGrid *grid;
        void (TFormCh_in::*handler)();
    } grids[] = {
        {DBGridEh3, &TFormCh_in::Button22Click}, {DBGridEh1, &TFormCh_in::Button9Click},
        {DBGridEh2, &TFormCh_in::Button6Click},  {DBGridEh4, &TFormCh_in::Button15Click},
        {DBGridEh5, &TFormCh_in::Button12Click}, {DBGridEh6, &TFormCh_in::Button20Click},
        {DBGridEh7, &TFormCh_in::DBGridEh7DblClick},
    };
    for (const auto &g : grids)
        connect(g.grid, &QAbstractItemView::doubleClicked, this, g.handler);
}

TFormCh_in::~TFormCh_in()
{
    if (FormCh_in == this)
        FormCh_in = nullptr;
}

QString TFormCh_in::customerKey() const
{
    // Edit10 holds the qenid column, filled by fillHeader.
    return Edit10->text();
}

bool TFormCh_in::isSecondary() const
{
    // ShowCustomerSummary sets 0 before each show and makeSecondary sets 1.
    return Label15->text() == QLatin1String("1");
}

void TFormCh_in::fillHeader(Dataset *customer)
{
    const struct {
        QLineEdit *edit;
        const char *column;
    } header[] = {
        {Edit1, "name"},   {Edit5, "phoneHome"}, {Edit3, "email"},   {Edit4, "fl"},
        {Edit8, "sj"},     {Edit2, "phoneOffice"}, {Edit6, "jiguan"}, {Edit7, "bornAdd"},
        {Edit9, "compname"}, {cz, "cz"},         {Edit10, "qenid"},
    };
    for (const auto &h : header) {
        h.edit->setText(customer->fieldText(QLatin1String(h.column)));
        // Each edit scrolls back to its start, so long values show their beginning.
        h.edit->setCursorPosition(0);
    }
    refreshMailButton();
}

void TFormCh_in::fillFrom(Dataset *customer)
{
    fillHeader(customer);
    const QString key = customer->fieldText(kKey);
    for (const qen::SummaryList &list : qen::SummaryLists::all()) {
        Dataset *ds = findChild<Dataset *>(QLatin1String(list.dataset), Qt::FindDirectChildrenOnly);
        // Every list is reopened with the same key, so all seven grids show the one customer.
        ds->reopen(qen::SummaryLists::statement(list), {key});
    }
    refreshMailButton();
}

void TFormCh_in::refreshMailButton()
{
    // Mail is possible only with an e-mail address in the header.
    Button4->setEnabled(!Edit3->text().isEmpty());
}

void TFormCh_in::makeSecondary()
{
    Label15->setText(QStringLiteral("1"));
    // Hides every button that adds, edits, deletes or opens other windows, leaving the header and
    // grids to read.
    for (QPushButton *b : {Button2, Button22, Button23, Button8, Button9, Button10, Button5, Button6, Button7,
                           Button14, Button15, Button16, Button11, Button12, Button13, Button18, Button19,
                           Button20, Button21, Button24, Button25, Button26, button3, Button1, Button17})
        b->hide();
}

// ---- header buttons

void TFormCh_in::button3Click()
{
    if (!FormCh_info || !hasRow(DATA1->custom))
        return;
    // Edits the current custom row; only when execAndSave returns true are the header, the
    // customer list and the mail button refreshed.
    LoadCustomerProfile(qen::ProfileMode::Edit);
    if (!qen::execAndSave(FormCh_info, [] { SaveCustomerProfile(qen::ProfileMode::Edit); }))
        return;
    fillHeader(DATA1->custom);
    if (FormCh_list)
        FormCh_list->Button10Click();
    refreshMailButton();
}

void TFormCh_in::Button1Click()
{
    // No customer is passed: the program asks for one itself.
    qen::ProgramLauncher::start(QStringLiteral("Stenmuse"));
}

void TFormCh_in::Button4Click()
{
    qen::DesktopOpener::openMailOrTell(this, Edit3->text());
}

void TFormCh_in::Button17Click()
{
    done(2);
}

void TFormCh_in::done(int result)
{
    // Runs before the base done so the bf reload happens on every way out, whatever the result.
    FormCloseQuery();
    SuiteDialog::done(result);
    // A related customer's window lives only while it is open.
    if (isSecondary())
        deleteLater();
}

void TFormCh_in::keyPressEvent(QKeyEvent *event)
{
    // A related customer's window closes only by its title-bar close button.
    if (isSecondary() && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    SuiteDialog::keyPressEvent(event);
}

void TFormCh_in::FormCloseQuery()
{
    // Whatever the summary showed, the desktop's `bf` holds today's visits afterwards.
    DATA1->bf->reopen(QStringLiteral("select * from bf where bfdate=?"), {qen::DateText::today()});
}

void TFormCh_in::DBGridEh7DblClick()
{
    // Opens the window of the customer the current xggh row links to; OpenRelatedCustomer refuses
    // a second window for the same customer.
    OpenRelatedCustomer(this);
}

void TFormCh_in::refreshTodayVisits()
{
    // Reopens with the statement the dataset already has.
    DATA1->bf1->reopen();
}

void TFormCh_in::refreshEvents()
{
    DATA1->sj->reopen();
}

// ---- events (the event operations re-read the desktop's events after a saved row)

void TFormCh_in::Button2Click()
{
    if (!Form38 || !hasRow(DATA1->custom))
        return;
    const EventCustomer customer{DATA1->custom->fieldText(kKey), DATA1->custom->fieldText(QStringLiteral("name"))};
    // The new event is tied to the customer shown, by key and name.
    NewCustomerEvent(sj1, customer);
}

void TFormCh_in::Button22Click()
{
    // The customer line stays hidden: the event belongs to the customer shown.
    if (Form38)
        EditCustomerEvent(sj1, false);
}

void TFormCh_in::Button23Click()
{
    // The desktop's events are re-read only when the delete was confirmed.
    if (qen::ConfirmDelete(sj1))
        refreshEvents();
}

// ---- visits

void TFormCh_in::Button8Click()
{
    qen::VisitPlanCaller caller;
    // A new plan is fixed to the shown customer; edit below leaves the customer as the row has it.
    caller.fixedCustomer = DATA1->custom;
    caller.daysAhead = false;
    caller.refresh = &TFormCh_in::refreshTodayVisits;
    qen::NewVisitPlan(bf, caller);
}

void TFormCh_in::Button9Click()
{
    qen::VisitPlanCaller caller;
    caller.daysAhead = false;
    caller.refresh = &TFormCh_in::refreshTodayVisits;
    qen::EditVisitPlan(bf, caller);
}

void TFormCh_in::Button10Click()
{
    if (qen::ConfirmDelete(bf))
        refreshTodayVisits();
}

// ---- deals

void TFormCh_in::Button5Click()
{
    // The deal takes the shown customer, and that customer row is marked as having a deal.
    qen::NewDeal(gmcp, DATA1->custom);
}

void TFormCh_in::Button6Click()
{
    qen::EditDeal(gmcp, DATA1->custom);
}

void TFormCh_in::Button7Click()
{
    // Deals, feedback, documents, contacts and related customers are deleted without re-reading
    // any desktop dataset.
    qen::ConfirmDelete(gmcp);
}

// ---- feedback

void TFormCh_in::Button14Click()
{
    if (Form_fkinfo)
        NewFeedback(fk, FeedbackCustomers::Fixed);
}

void TFormCh_in::Button15Click()
{
    if (Form_fkinfo)
        EditFeedback(fk, FeedbackCustomers::Fixed);
}

void TFormCh_in::Button16Click()
{
    qen::ConfirmDelete(fk);
}

// ---- documents: copied into Documents under their own names, never overwriting; opened and
// deleted only inside that folder of the program folder

namespace {
qen::DocumentActions documents(Dataset *rows)
{
    // A new DocumentActions is built on each click over fileA, with the customer failure wording.
    return qen::DocumentActions(rows, &qen::DocumentActions::customerFailureText);
}
} // namespace

void TFormCh_in::Button11Click()
{
    if (Formch_file)
        documents(fileA).add(this, currentCustomerKey());
}

void TFormCh_in::Button12Click()
{
    documents(fileA).view(this);
}

void TFormCh_in::Button18Click()
{
    if (Formch_file)
        documents(fileA).edit(this);
}

void TFormCh_in::Button13Click()
{
    documents(fileA).remove();
}

// ---- contact methods

void TFormCh_in::Button19Click()
{
    TFormch_newlxfs *dlg = Formch_newlxfs;
    if (!dlg)
        return;
    // Inputs are cleared and OK disabled so no earlier entry carries over; only a result of 1
    // writes a row.
    dlg->Edit3->clear();
    dlg->Edit2->clear();
    dlg->Button1->setEnabled(false);
    if (dlg->exec() != 1)
        return;
    newlxfs->append();
    writeRow(newlxfs, [&] {
        newlxfs->setField(QStringLiteral("lxfs"), dlg->Edit2->text());
        newlxfs->setField(QStringLiteral("cid"), currentCustomerKey());
        newlxfs->setField(QStringLiteral("lr"), dlg->Edit3->text());
    });
}

void TFormCh_in::Button20Click()
{
    TFormch_newlxfs *dlg = Formch_newlxfs;
    if (!dlg || !hasRow(newlxfs))
        return;
    // The dialog starts from the current row, and OK stays disabled until something changes.
    dlg->Edit3->setText(newlxfs->fieldText(QStringLiteral("lr")));
    dlg->Edit2->setText(newlxfs->fieldText(QStringLiteral("lxfs")));
    dlg->Button1->setEnabled(false);
    if (dlg->exec() != 1)
        return;
    newlxfs->edit();
    writeRow(newlxfs, [&] {
        newlxfs->setField(QStringLiteral("lxfs"), dlg->Edit2->text());
        newlxfs->setField(QStringLiteral("lr"), dlg->Edit3->text());
    });
}

void TFormCh_in::Button21Click()
{
    qen::ConfirmDelete(newlxfs);
}

// ---- related customers

void TFormCh_in::Button24Click()
{
    TForm3 *dlg = Form3;
    if (!dlg)
        return;
    // The picker keeps its hidden key and its OK state from the last use.
    dlg->Edit1->clear();
    dlg->Memo1->clear();
    if (dlg->exec() != 1)
        return;
    xggh->append();
    writeRow(xggh, [&] {
        xggh->setField(QStringLiteral("xggh"), dlg->Edit1->text());
        // zid holds the owner and cid the related customer, matching the xggh list's owner column
        // and what OpenRelatedCustomer reads.
        xggh->setField(QStringLiteral("zid"), currentCustomerKey());
        xggh->setField(QStringLiteral("cid"), dlg->Edit2->text());
        xggh->setField(QStringLiteral("bz"), dlg->Memo1->toPlainText());
    });
}

void TFormCh_in::Button25Click()
{
    TForm3 *dlg = Form3;
    if (!dlg || !hasRow(xggh))
        return;
    dlg->Edit1->setText(xggh->fieldText(QStringLiteral("xggh")));
    dlg->Memo1->setPlainText(xggh->fieldText(QStringLiteral("bz")));
    dlg->Edit2->setText(xggh->fieldText(QStringLiteral("cid")));
    // The picker's OK starts disabled, so closing it unchanged leaves the row as it is.
    dlg->Button2->setEnabled(false);
    if (dlg->exec() != 1)
        return;
    xggh->edit();
    writeRow(xggh, [&] {
        xggh->setField(QStringLiteral("xggh"), dlg->Edit1->text());
        xggh->setField(QStringLiteral("cid"), dlg->Edit2->text());
        xggh->setField(QStringLiteral("bz"), dlg->Memo1->toPlainText());
    });
}

void TFormCh_in::Button26Click()
{
    qen::ConfirmDelete(xggh);
}

/*
 * Builds the customer chooser and drives its searches. The grid shows the data module's custom
 * unless a caller lends another dataset through showDataset(). The search box, GO and All reopen
 * whichever dataset the grid shows, and done() binds custom again so the next caller starts from
 * it. Choosing, by button or double-click, closes with result 1 through the hidden Button4 and
 * leaves the chosen customer as that dataset's current row; close gives 2. Enter in the grid
 * presses the hidden profile button.
 */
#include "TFormbf_custom.h"

#include "CustomerDeskQueries.h"
#include "CustomerProfile.h"
#include "TFormCh_info.h"
#include "data/TDATA1.h"
#include "data/CustomerGridColumns.h"
#include "gui/DataGrid.h"
#include "gui/MessageBoxes.h"
#include "gui/StripeGridRow.h"
#include "store/Dataset.h"
#include "gui/InputLimits.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormbf_custom *Formbf_custom = nullptr;

const QString TFormbf_custom::SearchPlaceholder = QStringLiteral("客户姓名/公司名称/电话/手机/Email");

TFormbf_custom::TFormbf_custom(QWidget *parent)
    : qen::SuiteDialog(parent)
{
    Formbf_custom = this;
    setObjectName(QStringLiteral("Formbf_custom"));
    setWindowTitle(QStringLiteral("选择客户"));
    setClientSize(742, 528);

    Label1 = addLabel("Label1", QStringLiteral("快速查询"), {10, 14});
    Edit1 = addEdit("Edit1", {70, 10, 260, 22});
    qen::limitSearch(Edit1);
    // The placeholder is real text in the box: a click clears it (see eventFilter), and every
    // search or All puts it back.
    Edit1->setText(SearchPlaceholder);
    Edit1->installEventFilter(this);
    go = addButton("go", QStringLiteral("GO"), {336, 9, 50, 24});
    Button8 = addButton("Button8", QStringLiteral("All"), {390, 9, 50, 24});

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 40, 726, 440);
    // The column set is given once here; later rebinds through showDataset() pass only the
    // dataset.
    DBGridEh1->setDataset(DATA1->custom, qen::customerGridColumns());

    Button1 = addButton("Button1", QStringLiteral("(&L)选择"), {480, 490, 80, 25});
    Button3 = addButton("Button3", QStringLiteral("(&E)详细资料"), {570, 490, 80, 25});
    Button3->hide();
    Button2 = addButton("Button2", QStringLiteral("(&C)关闭"), {654, 490, 80, 25});
    Button4 = addButton("Button4", QString(), {0, 0, 10, 10});
    Button4->hide();
    setCancelButton(Button2);

    connect(go, &QPushButton::clicked, this, &TFormbf_custom::goClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFormbf_custom::goClick);
    connect(Button8, &QPushButton::clicked, this, &TFormbf_custom::Button8Click);
    connect(Button1, &QPushButton::clicked, this, &TFormbf_custom::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormbf_custom::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormbf_custom::Button3Click);
    connect(Button4, &QPushButton::clicked, this, [this] { done(1); });
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TFormbf_custom::Button1Click);
    connect(DBGridEh1, &qen::DataGrid::enterPressed, this, [this] { Button3->click(); });
}

TFormbf_custom::~TFormbf_custom()
{
    if (Formbf_custom == this)
        Formbf_custom = nullptr;
}

void TFormbf_custom::showDataset(qen::Dataset *dataset)
{
    // The grid is rebound only when the dataset differs, so repeated calls with the same one do
    // nothing.
    if (DBGridEh1->dataset() != dataset)
        DBGridEh1->setDataset(dataset);
}

qen::Dataset *TFormbf_custom::shownDataset() const
{
    return DBGridEh1->dataset();
}

void TFormbf_custom::goClick()
{
    const QString text = Edit1->text();
    // An empty box searches nothing and leaves the grid as it is.
    if (text.isEmpty())
        return;
    qen::Dataset *shown = shownDataset();
    // The text is bound, not pasted into the SQL, so quotes in it are plain characters.
    const qen::BoundStatement st = qen::CustomerDeskQueries::search(text);
    shown->reopen(st.sql, st.values);
    // No match: a message tells the user, then the dataset is reopened over every customer so the
    // grid is never left empty by a search.
    if (shown->recordCount() == 0) {
        qen::MessageBoxes::info(this, QStringLiteral("没有找到合符条件的记录"));
        shown->reopen(QStringLiteral("select * from customer"));
    }
    Edit1->setText(SearchPlaceholder);
}

void TFormbf_custom::Button8Click()
{
    // Reopens with every customer whichever dataset the grid shows at the moment.
    shownDataset()->reopen(QStringLiteral("select * from customer"));
    Edit1->setText(SearchPlaceholder);
}

void TFormbf_custom::Button1Click()
{
    // Also with an empty grid: the caller's own checks refuse an empty customer.
    Button4->click();
}

void TFormbf_custom::Button2Click()
{
    done(2);
}

void TFormbf_custom::Button3Click()
{
    // The view reads the data module's `custom`, whichever dataset the grid shows.
    if (!FormCh_info || !DATA1->custom->isActive() || DATA1->custom->eof())
        return;
    LoadCustomerProfile(qen::ProfileMode::View);
    FormCh_info->exec();
}

void TFormbf_custom::done(int result)
{
    // Rebinding on every close, whatever the result, hands custom back to the grid without the
    // caller doing it.
    showDataset(DATA1->custom);
    SuiteDialog::done(result);
}

bool TFormbf_custom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::MouseButtonPress)
        Edit1->clear();   // a click empties the box, placeholder or not
    // The press is not swallowed here; the base filter decides what happens to it after the box is
    // cleared.
    return SuiteDialog::eventFilter(watched, event);
}

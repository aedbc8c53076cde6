/*
 * Builds the deal dialog and keeps its inputs consistent while the user types. Choosing a product
 * moves the price box and a hidden per-product box to the same index and takes the currency from
 * the hidden box, and changing quantity or price recomputes the total. The shared m_filling flag
 * mutes those reactions while the program sets values itself. OK runs the checks in kDealChecks in
 * order, then the date check, and closes with result 1 through the hidden Button3. The customer is
 * picked through a chooser function set from outside; without one, "..." only reopens the customer
 * list.
 */
#include "TFormch_cj.h"
#include "EditOnlyComboBox.h"
#include "gui/SuiteDateEdit.h"
#include "gui/FormBehaviour.h"

#include "DealArithmetic.h"
#include "DealChecks.h"
#include "data/TDATA1.h"
#include "gui/InputLimits.h"
#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"
#include "store/Dataset.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>

TFormch_cj *Formch_cj = nullptr;

namespace {
// The chooser lives in a function-level static, so one chooser serves every instance and can be
// set before any dialog exists.
std::function<int()> &chooser()
{
    static std::function<int()> c;
    return c;
}

QComboBox *makeCombo(QWidget *parent, const char *name, const QRect &geometry, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    c->setGeometry(geometry);
    return c;
}
} // namespace

TFormch_cj::TFormch_cj(QWidget *parent)
    : SuiteDialog(parent)
{
    Formch_cj = this;
    setObjectName(QStringLiteral("Formch_cj"));
    setWindowTitle(QStringLiteral("成交信息"));
    setClientSize(400, 300);

    addLabel("Label1", QStringLiteral("购买客户"), {16, 20});
    name = addEdit("name", {90, 16, 222, 21});
    name->setEnabled(false);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setGeometry(314, 16, 21, 21);
    // cid stays hidden; it carries the chosen customer's qenid alongside the visible name.
    cid = addEdit("cid", {0, 0, 10, 10});
    cid->hide();

    addLabel("Label2", QStringLiteral("购买产品"), {16, 50});
    gmcp = makeCombo(this, "gmcp", {90, 46, 245, 21}, false);

    addLabel("Label3", QStringLiteral("数量"), {16, 80});
    Edit1 = addEdit("Edit1", {90, 76, 100, 21});
    // Only digits can be typed, so a quantity never holds a point or a sign.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), Edit1));
    // sl holds 8 characters: a longer quantity would be refused only after the dialog closed.
    qen::limitEdit(Edit1, DATA1->AC1, QStringLiteral("gmcp"), QStringLiteral("sl"));

    addLabel("Label4", QStringLiteral("单价"), {200, 80});
    // The simple style: only the edit part shows; the items follow the product box.
    cjjg = new qen::EditOnlyComboBox(this);
    cjjg->setObjectName(QStringLiteral("cjjg"));
    cjjg->setGeometry(240, 76, 95, 21);
    cjjg->setInsertPolicy(QComboBox::NoInsert);
    // No completion from the listed prices: a typed "1" must not become "1200".
    cjjg->setCompleter(nullptr);
    qen::limitEdit(cjjg->lineEdit(), DATA1->AC1, QStringLiteral("gmcp"), QStringLiteral("cjjg"));

    addLabel("Label5", QStringLiteral("成交价格"), {16, 110});
    Edit2 = addEdit("Edit2", {90, 106, 150, 21});
    // Digits and at most one point: "1.2.3" cannot be typed.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), Edit2));
    qen::limitEdit(Edit2, DATA1->AC1, QStringLiteral("gmcp"), QStringLiteral("zjg"));
    // The currency box is not editable, so the user can pick only a currency listed in bz.
    cjbz = makeCombo(this, "cjbz", {245, 106, 90, 21}, false);

    addLabel("Label6", QStringLiteral("成交时间"), {16, 140});
    cjdate = qen::makeDateEdit(this, "cjdate");
    cjdate->setGeometry(90, 136, 150, 21);

    addLabel("Label7", QStringLiteral("附加信息"), {16, 170});
    fjxx = new QPlainTextEdit(this);
    fjxx->setObjectName(QStringLiteral("fjxx"));
    fjxx->setGeometry(90, 166, 290, 80);
    fjxx->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    qen::limitMemo(fjxx, qen::columnLength(DATA1->AC1, QStringLiteral("gmcp"), QStringLiteral("fjxx")));

    // Hidden; holds, for each product, the text that selects the currency, kept index for index
    // with gmcp.
    ComboBox1 = makeCombo(this, "ComboBox1", {0, 0, 10, 10}, false);
    ComboBox1->hide();

    Button1 = addButton("Button1", QStringLiteral("(&S)确定"), {210, 260, 80, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)关闭"), {300, 260, 80, 25});
    // Hidden and clicked by Button1Click once every check passes; its click closes with result 1.
    Button3 = addButton("Button3", QString(), {0, 0, 10, 10});
    Button3->hide();
    setCancelButton(Button2);
    setDefaultButton(Button1);

    connect(Button1, &QPushButton::clicked, this, &TFormch_cj::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormch_cj::Button2Click);
    connect(Button3, &QPushButton::clicked, this, [this] { done(1); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormch_cj::SpeedButton1Click);
    connect(gmcp, &QComboBox::currentIndexChanged, this, &TFormch_cj::gmcpChange);
    connect(cjjg, &QComboBox::editTextChanged, this, &TFormch_cj::cjjgChange);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormch_cj::Edit1Change);
    // These inputs re-enable OK through the shared helper; quantity, price and product do it
    // through their own slots.
    qen::enableOkOnChange(Button1, {name, Edit2, cjbz, cjdate, fjxx});
}

TFormch_cj::~TFormch_cj()
{
    if (Formch_cj == this)
        Formch_cj = nullptr;
}

void TFormch_cj::setCustomerChooser(std::function<int()> c)
{
    chooser() = std::move(c);
}

void TFormch_cj::fillProductBoxes()
{
    // The previous flag is restored rather than cleared, so a call made during NewDeal's or
    // EditDeal's filling keeps it set.
    const bool wasFilling = m_filling;
    m_filling = true;
    qen::Dataset *cp = DATA1->cp;
    cp->reopen(QStringLiteral("select * from cp"));
    for (QComboBox *box : {gmcp, cjbz, cjjg, ComboBox1})
        box->clear();
    qen::Dataset *bz = DATA1->bz;
    bz->reopen(QStringLiteral("select * from bz"));
    for (bz->first(); !bz->eof(); bz->next())
        cjbz->addItem(bz->fieldText(QStringLiteral("bz")));
    // One pass fills gmcp, cjjg and ComboBox1 together, so index i in each belongs to the same cp
    // row; gmcpChange depends on that.
    for (cp->first(); !cp->eof(); cp->next()) {
        gmcp->addItem(cp->fieldText(QStringLiteral("cpname")));
        cjjg->addItem(cp->fieldText(QStringLiteral("cpjg")));
        ComboBox1->addItem(cp->fieldText(QStringLiteral("cpjgb")));
    }
    // Filled boxes start without a selection; the operations choose.
    for (QComboBox *box : {gmcp, cjbz, cjjg, ComboBox1})
        box->setCurrentIndex(-1);
    cjjg->setEditText(QString());
    // cp is left on its first row after the scan.
    cp->first();
    m_filling = wasFilling;
}

bool TFormch_cj::recomputeTotal()
{
    const auto total = qen::DealArithmetic::total(Edit1->text(), cjjg->currentText());
    if (!total)
        return false;
    Edit2->setText(*total);
    return true;
}

void TFormch_cj::Edit1Change()
{
    if (m_filling)
        return;
    // OK is enabled only when a total could be computed; a quantity typed beside a price that is
    // no number leaves OK as it was.
    if (recomputeTotal())
        Button1->setEnabled(true);
}

void TFormch_cj::cjjgChange()
{
    if (m_filling)
        return;
    recomputeTotal();
    // Unlike a quantity change, any price change enables OK, whether or not a total results.
    Button1->setEnabled(true);
}

void TFormch_cj::gmcpChange()
{
    if (m_filling)
        return;
    const int index = gmcp->currentIndex();
    // The flag mutes cjjgChange while the price box follows the product, so the total is computed
    // once, below.
    m_filling = true;
    cjjg->setCurrentIndex(index);
    // A product index with no matching price, or no product at all, blanks the price text.
    if (index < 0 || index >= cjjg->count())
        cjjg->setEditText(QString());
    m_filling = false;
    // A price that is no number ("面议") leaves the total for the user; the product's currency
    // is still taken, so it never stays at the previous product's.
    recomputeTotal();
    ComboBox1->setCurrentIndex(index);
    // With no product selected, the currency box keeps its choice.
    if (index >= 0)
        qen::SelectComboItem(cjbz, ComboBox1->currentText());
    Button1->setEnabled(true);
}

void TFormch_cj::SpeedButton1Click()
{
    qen::Dataset *custom = DATA1->custom;
    custom->reopen(QStringLiteral("select * from customer"));
    // A chooser result other than 1, or a customer dataset at its end, leaves name and cid
    // unchanged; otherwise both come from the dataset's current row.
    if (!chooser() || chooser()() != 1 || custom->eof())
        return;
    name->setText(custom->fieldText(QStringLiteral("name")));
    cid->setText(custom->fieldText(QStringLiteral("qenid")));
}

void TFormch_cj::fail(QWidget *input, const QString &message)
{
    // Only the customer check passes no input, because the name edit is disabled; it gets a
    // message box and OK is disabled.
    if (input) {
        qen::failCheck(Button1, input, message);
        return;
    }
    qen::MessageBoxes::info(this, message);
    Button1->setEnabled(false);
}

void TFormch_cj::Button1Click()
{
    using qen::DealArithmetic;
    // Emptiness checks come before the format checks, so an empty price reports "请输入单价" rather
    // than the format rule.
    for (const qen::DealCheck &check : qen::kDealChecks) {
        QWidget *input = nullptr;
        bool failed = false;
        switch (check.field) {
        case qen::DealCheck::Customer: failed = name->text().isEmpty(); break;
        case qen::DealCheck::Product: failed = gmcp->currentText().isEmpty(); input = gmcp; break;
        case qen::DealCheck::UnitPrice: failed = cjjg->currentText().isEmpty(); input = cjjg; break;
        case qen::DealCheck::Total: failed = Edit2->text().isEmpty(); input = Edit2; break;
        case qen::DealCheck::Currency: failed = cjbz->currentText().isEmpty(); input = cjbz; break;
        case qen::DealCheck::QuantityNumber:
            // A blank quantity passes here, and no earlier check requires one.
            failed = !Edit1->text().isEmpty() && !DealArithmetic::isAmount(Edit1->text());
            input = Edit1;
            break;
        case qen::DealCheck::UnitPriceNumber: failed = !DealArithmetic::isAmount(cjjg->currentText()); input = cjjg; break;
        case qen::DealCheck::TotalNumber: failed = !DealArithmetic::isAmount(Edit2->text()); input = Edit2; break;
        }
        if (failed) {
            fail(input, QString::fromUtf8(check.message));
            return;
        }
    }
    // A true result from the date check stops here without closing the dialog.
    if (qen::SuiteDateEdit::refuseImpossibleDates(this, Button1))
        return;
    Button3->click();
}

void TFormch_cj::Button2Click()
{
    qen::AskSaveOnClose(this, Button1);
}

/*
 * Exercises the deal dialog TFormch_cj and the deal list TForm_gmcplist, each test on a program
 * folder of its own built by a new DealFixture. Tests seed customers, products (cp) and deals
 * (gmcp) straight through the AC1 connection. They then open the dialog with qen::NewDeal,
 * qen::EditDeal or a list button inside drive, whose callback acts on the dialog while it is
 * modal. Afterwards they compare the captured widget texts, the message boxes the fixture
 * recorded, and the rows and sfcj values read back through SQL. Static hooks (customer chooser,
 * wait limit, launcher, opener, export folder) are reset by the fixture, a scope guard or the test
 * itself, so none leaks into the next test.
 */
#include "export/gui/DealExport.h"
#include "gui/DesktopOpener.h"
#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "data/DateText.h"
#include "deals/DealOperations.h"
#include "gui/FormBehaviour.h"
#include "deals/TForm_gmcplist.h"
#include "deals/TFormch_cj.h"
#include "gui/DataGrid.h"
#include "gui/ProgramLauncher.h"
#include "gui/TForm_delect.h"
#include "gui/TForm_save.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace qen::test;

namespace {

// One gmcp row as text, a member per column in the order that addDeal's insert and deal() use. The
// tests fill it by position in braces, so reordering the members would shift every seeded value
// into another column.
struct Deal {
    QString name, cid, cjdate, gmcp, sl, cjjg, zjg, cjbz, fjxx;
};

// A program folder with the deal dialog and list, shipped currencies (人民币, 美元, 欧元, 港币,
// 日元) and no products or customers yet.
class DealFixture final : public ProgramDataFixture
{
public:
    // Asks the base fixture for the Delete, Save and Input shared dialogs, then builds the dialog
    // and the list in the body, after the base fixture has been constructed.
    DealFixture() : ProgramDataFixture(qen::SharedDialog::Delete | qen::SharedDialog::Save | qen::SharedDialog::Input)
    {
        dialog = std::make_unique<TFormch_cj>();
        list = std::make_unique<TForm_gmcplist>();
    }
    // Clears the static chooser that chooseWith installs; otherwise it would keep this test's
    // customer key and answer the next test's "..." with it.
    ~DealFixture() { TFormch_cj::setCustomerChooser({}); }

    // Price and currency are stored as the given text, so a test can seed a non-number such as 面议,
    // or an empty price, that the dialog must cope with.
    void addProduct(const QString &name, const QString &price, const QString &currency)
    {
        data.AC1.exec(QStringLiteral("insert into cp (cpname, cpjg, cpjgb) values (?, ?, ?)"), {name, price, currency});
    }
    // Writes a deal with every column as given, bypassing the dialog's checks. It returns the new
    // row's key as text, the form the tests compare with cid and pass to deal().
    QString addDeal(const Deal &d)
    {
        data.AC1.exec(QStringLiteral("insert into gmcp (name, cid, cjdate, gmcp, sl, cjjg, zjg, cjbz, fjxx)"
                                     " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {d.name, d.cid, d.cjdate, d.gmcp, d.sl, d.cjjg, d.zjg, d.cjbz, d.fjxx});
        return QString::number(data.AC1.lastInsertId());
    }
    QString sfcj(const QString &key)
    {
        // The tests expect "1" here once a deal has been written for the customer, and "0"
        // otherwise.
        return data.AC1.scalar(QStringLiteral("select sfcj from Customer where qenid=?"), {key}).toString();
    }
    int count(const QString &table)
    {
        // The table name is appended to the SQL text, so only the literal table names the tests
        // pass belong here.
        return data.AC1.scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }
    Deal deal(const QString &key)
    {
        // A separate dataset named check reads the row, so the list's DATA1->gmcp cursor is not
        // moved by the read-back.
        qen::Dataset ds(&data.AC1, QStringLiteral("check"));
        ds.reopen(QStringLiteral("select * from gmcp where qenid=?"), {key});
        auto f = [&ds](const char *c) { return ds.fieldText(QString::fromLatin1(c)); };
        return {f("name"), f("cid"), f("cjdate"), f("gmcp"), f("sl"), f("cjjg"), f("zjg"), f("cjbz"), f("fjxx")};
    }
    QString lastDealKey()
    {
        // The highest qenid is taken as the newest deal, which the tests read right after a single
        // save.
        return data.AC1.scalar(QStringLiteral("select max(qenid) from gmcp")).toString();
    }
    // "..." chooses this customer.
    void chooseWith(const QString &key)
    {
        // The key is captured by value, so the chooser stays valid after this call returns. On
        // each "..." click it positions DATA1->custom on that customer and returns 1.
        TFormch_cj::setCustomerChooser([key] {
            DATA1->custom->locate(QStringLiteral("qenid"), key);
            return 1;
        });
    }

    // Most tests reach the dialog through drive; only priceBoxShowsOnlyItsEdit shows this member
    // directly.
    std::unique_ptr<TFormch_cj> dialog;
    // Shown only by the tests that click its buttons or read its grid.
    std::unique_ptr<TForm_gmcplist> list;
};

// Runs operation while a watcher waits for the modal Formch_cj and hands it to act. The tests read
// the result as whether a deal was written, except where their own operation simply returns true.
bool drive(const std::function<bool()> &operation, const std::function<void(TFormch_cj *)> &act)
{
    return driveDialog(Formch_cj, operation, act);
}

// Replaces the text through real key events (select all, Backspace, then type) rather than
// setText. This way validators and any handler tied to user edits run as they would for typing. An
// empty text leaves the edit cleared.
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Clicks "..." and so runs whatever chooser the fixture installed with chooseWith.
void chooseCustomer(TFormch_cj *d)
{
    QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
}

} // namespace

// Each slot builds its own DealFixture, so no database rows carry over between tests. Only static
// hooks and modal watchers could, and cleanup cancels the watchers.
class DealsTest : public QObject
{
    Q_OBJECT

private slots:
    // Cancels a watcher left armed by a failed check, so it cannot fire into the next test's
    // dialogs.
    void cleanup() { cancelModalWatchers(); }

    // The first product's price decides what a new deal opens with; a price that is no number
    // never stops the dialog or leaves it half-filled, and the product's currency always follows.
    void dialogInputs_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("openTotal");
        QTest::addColumn<QString>("totalForThree");
        // A numeric price opens the total equal to the price and triples it once quantity 3 is
        // typed: 2.5 opens as 2.5 and becomes 7.5.
        QTest::newRow("100") << "100" << "100" << "300";
        QTest::newRow("2.5") << "2.5" << "2.5" << "7.5";
        // A price that is no number, or an empty one, leaves the total empty both when the dialog
        // opens and after the quantity changes.
        QTest::newRow("面议") << "面议" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void dialogInputs()
    {
        QFETCH(QString, price);
        QFETCH(QString, openTotal);
        QFETCH(QString, totalForThree);
        DealFixture f;
        f.addProduct(QStringLiteral("甲"), price, QStringLiteral("美元"));
        // The second product, 7 in 欧元, is the one switched to: with quantity 3 its total is 3 × 7
        // = 21 in every row.
        f.addProduct(QStringLiteral("乙"), QStringLiteral("7"), QStringLiteral("欧元"));

        QString opened, currency, afterThree, okAfterThree, afterOther, currencyAfterOther, backTotal, backCurrency,
            backPrice;
        // Opens a blank deal for DATA1->gmcp; nothing in the callback saves, so written must be
        // false.
        const bool written = drive([] { return qen::NewDeal(DATA1->gmcp); }, [&](TFormch_cj *d) {
            opened = d->Edit2->text();
            currency = d->cjbz->currentText();
            retype(d->Edit1, QStringLiteral("3"));
            afterThree = d->Edit2->text();
            okAfterThree = d->Button1->isEnabled() ? "enabled" : "disabled";
            // Index 1 is 乙, the second product inserted. The total becomes 21 and the currency
            // follows to 欧元.
            d->gmcp->setCurrentIndex(1);
            afterOther = d->Edit2->text();
            currencyAfterOther = d->cjbz->currentText();
            // Going back reloads 甲's price and currency. If that price is no number, the total
            // stays at 乙's 21 instead of being cleared, as the check below records.
            d->gmcp->setCurrentIndex(0);
            backTotal = d->Edit2->text();
            backCurrency = d->cjbz->currentText();
            backPrice = d->cjjg->currentText();
            d->reject();
        });
        QVERIFY(!written);
        QCOMPARE(opened, openTotal);
        QCOMPARE(currency, QStringLiteral("美元"));
        QCOMPARE(afterThree, totalForThree);
        // The quantity counts as a change only when it changed the total.
        QCOMPARE(okAfterThree, QString(totalForThree.isEmpty() ? "disabled" : "enabled"));
        QCOMPARE(afterOther, QStringLiteral("21"));
        QCOMPARE(currencyAfterOther, QStringLiteral("欧元"));
        // Back to the first product: its price and currency, and the total only when it can be computed.
        QCOMPARE(backPrice, price);
        QCOMPARE(backTotal, totalForThree.isEmpty() ? QStringLiteral("21") : totalForThree);
        QCOMPARE(backCurrency, QStringLiteral("美元"));
        // No box at all: a non-number price must not raise one on opening or on switching
        // products.
        QCOMPARE(f.boxes.texts(), QStringList());
        QCOMPARE(f.count(QStringLiteral("gmcp")), 0);
    }

    // The quantity holds what `sl` can store; the total takes digits and one point; the note
    // holds 255 characters; a typed price is taken as typed, not completed from the list.
    void typedInputIsFiltered()
    {
        DealFixture f;
        f.addProduct(QStringLiteral("甲"), QStringLiteral("1200"), QStringLiteral("人民币"));
        QString quantity, total, price, priceTotal;
        int noteLength = 0;
        drive([] { return qen::NewDeal(DATA1->gmcp); }, [&](TFormch_cj *d) {
            // Only 12345678 survives, so the quantity edit stops at eight characters.
            retype(d->Edit1, QStringLiteral("1234567890a"));
            quantity = d->Edit1->text();
            // 1.2.3x ends as 1.23: the second point and the letter are refused, while the digit
            // after them is kept.
            retype(d->Edit2, QStringLiteral("1.2.3x"));
            total = d->Edit2->text();
            retype(d->Edit1, QStringLiteral("3"));
            // The price 1 is typed into the combo's edit after quantity 3. A total of 3 rather
            // than 3 × 1200 = 3600 shows that 1 was not completed to the listed 1200.
            retype(d->cjjg->lineEdit(), QStringLiteral("1"));
            price = d->cjjg->currentText();
            priceTotal = d->Edit2->text();
            // Text set from code, not typed, is still cut to 255 characters, so the limit applies
            // to the text itself and not only to key presses.
            d->fjxx->setPlainText(QString(300, QChar(0x5907)));
            noteLength = int(d->fjxx->toPlainText().size());
            d->reject();
        });
        QCOMPARE(quantity, QStringLiteral("12345678"));
        QCOMPARE(total, QStringLiteral("1.23"));
        QCOMPARE(price, QStringLiteral("1"));
        QCOMPARE(priceTotal, QStringLiteral("3"));
        QCOMPARE(noteLength, 255);
    }

    // OK's checks in their order; each failure names its field, keeps the dialog open with OK
    // disabled, and closing right after it asks nothing and writes nothing.
    void okChecks_data()
    {
        // setup names how an otherwise valid deal is spoiled; message is the one box expected.
        // Each setup leaves the checks before its own passing.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no customer") << "no customer" << "请选择购买客户";
        QTest::newRow("no product") << "no products" << "请选择一款产品";
        QTest::newRow("no unit price") << "price cleared" << "请输入单价";
        QTest::newRow("no total") << "total cleared" << "请输入成交价格";
        // 卢布 is not among the shipped currencies, so the product's currency has no entry to
        // select.
        QTest::newRow("no currency") << "unknown currency" << "请选择币种";
        // 面议 passes the empty check but not the number check.
        QTest::newRow("price to be agreed") << "price 面议" << "单价必须是不小于0的数字，最多12位整数和2位小数";
        QTest::newRow("total a point") << "total ." << "成交价格必须是不小于0的数字，最多12位整数和2位小数";
    }
    void okChecks()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        DealFixture f;
        const QString key = f.addCustomer(QStringLiteral("张三"));
        // With no products the product box stays empty; otherwise there is one product at 10, in
        // 卢布 only for the currency row.
        if (setup != QLatin1String("no products"))
            f.addProduct(QStringLiteral("甲"), QStringLiteral("10"),
                         setup == QLatin1String("unknown currency") ? QStringLiteral("卢布") : QStringLiteral("人民币"));
        f.chooseWith(key);

        bool stayedOpen = false, okEnabled = true, prompted = false;
        const bool written = drive([] { return qen::NewDeal(DATA1->gmcp); }, [&](TFormch_cj *d) {
            // Without a customer the note is still changed, so OK has a change to act on and
            // reaches the customer check.
            if (setup != QLatin1String("no customer"))
                chooseCustomer(d);
            else
                d->fjxx->setPlainText(QStringLiteral("备注"));
            if (setup == QLatin1String("price cleared"))
                d->cjjg->setEditText(QString());
            if (setup == QLatin1String("total cleared"))
                d->Edit2->clear();
            if (setup == QStringLiteral("price 面议"))
                d->cjjg->setEditText(QStringLiteral("面议"));
            if (setup == QLatin1String("total ."))
                retype(d->Edit2, QStringLiteral("."));
            // OK runs its checks; what is read right afterwards shows the state the first failing
            // check left.
            clickButton(d, "Button1");
            stayedOpen = d->isVisible();
            okEnabled = d->Button1->isEnabled();
            // A probe: the check must not end in the save prompt.
            whenModal<TForm_save>([&prompted](TForm_save *s) { prompted = true; s->reject(); }, 500,
                                  ModalWatch::Optional);
            // Close at once; the probe above records any save prompt, and none may come.
            clickButton(d, "Button2");
        });
        QVERIFY(!written);
        QVERIFY(stayedOpen);
        QVERIFY(!okEnabled);
        QVERIFY(!prompted);
        // Exactly one box, with the expected text, titled 提示信息 and of kind Info.
        QCOMPARE(f.boxes.texts(), QStringList{message});
        QCOMPARE(f.boxes.boxes().first().title, QStringLiteral("提示信息"));
        QVERIFY(f.boxes.boxes().first().kind == qen::MessageBoxes::Kind::Info);
        QCOMPARE(f.count(QStringLiteral("gmcp")), 0);
        // The chosen customer keeps sfcj 0, because nothing was written.
        QCOMPARE(f.sfcj(key), QStringLiteral("0"));
    }

    // Amounts must stay numbers the suite can add up: what the statistics and the desktop sum
    // is refused here with the field's caption, before anything is written.
    void extremeAmounts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: the deal is written
        const QString price = QStringLiteral("单价必须是不小于0的数字，最多12位整数和2位小数");
        const QString total = QStringLiteral("成交价格必须是不小于0的数字，最多12位整数和2位小数");
        const QString quantity = QStringLiteral("数量必须是不小于0的数字，最多12位整数和2位小数");
        // 1e308, inf and nan can pass a floating-point parse, so a plain parse check would let
        // them through; each must still be refused.
        QTest::newRow("price 1e308") << "price" << "1e308" << price;
        QTest::newRow("price inf") << "price" << "inf" << price;
        QTest::newRow("price nan") << "price" << "nan" << price;
        QTest::newRow("negative price") << "price" << "-5" << price;
        // 13 integer digits or 3 decimals exceed the 12 and 2 the message states. 999999999999.99
        // has exactly 12 and 2 and is written.
        QTest::newRow("price of 13 digits") << "price" << "1234567890123" << price;
        QTest::newRow("price with 3 decimals") << "price" << "1.255" << price;
        QTest::newRow("largest price") << "price" << "999999999999.99" << "";
        QTest::newRow("negative quantity") << "quantity" << "-2" << quantity;
        // 1e9 is well within 12 digits in value yet is refused, so exponent notation is not
        // accepted.
        QTest::newRow("quantity 1e9") << "quantity" << "1e9" << quantity;
        QTest::newRow("total 1e308") << "total" << "1e308" << total;
        QTest::newRow("negative total") << "total" << "-1" << total;
        // Two decimals are allowed, so 12.05 is written.
        QTest::newRow("total with 2 decimals") << "total" << "12.05" << "";
    }
    void extremeAmounts()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        DealFixture f;
        const QString key = f.addCustomer(QStringLiteral("张三"));
        f.addProduct(QStringLiteral("甲"), QStringLiteral("10"), QStringLiteral("人民币"));
        f.chooseWith(key);
        const bool written = drive([] { return qen::NewDeal(DATA1->gmcp); }, [&](TFormch_cj *d) {
            chooseCustomer(d);
            // Set as a paste would: the key filters do not see it.
            if (field == QLatin1String("price"))
                d->cjjg->setEditText(typed);
            else if (field == QLatin1String("quantity"))
                d->Edit1->setText(typed);
            // Outside the total rows the total is fixed at 10, so only the field under test can
            // fail.
            d->Edit2->setText(field == QLatin1String("total") ? typed : QStringLiteral("10"));
            clickButton(d, "Button1");
            // After a refusal the dialog is still shown. done(2) ends it with code 2, and the test
            // then expects no write.
            if (d->isVisible())
                d->done(2);
        });
        QCOMPARE(written, message.isEmpty());
        QCOMPARE(f.boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.count(QStringLiteral("gmcp")), message.isEmpty() ? 1 : 0);
    }

    // Another program keeps the database for longer than the store waits: the user is told so,
    // the dialog comes back with the edits, and OK saves them once the file is free.
    void aHeldDatabaseKeepsTheDialogWithItsEdits()
    {
        DealFixture f;
        const QString key = f.addCustomer(QStringLiteral("王五"));
        f.addProduct(QStringLiteral("甲"), QStringLiteral("2.5"), QStringLiteral("美元"));
        f.chooseWith(key);
        // A 300 ms limit makes the store give up quickly on the held file. The limit is static, so
        // the scope guard sets it back to 0 even when a check returns early.
        qen::Connection::setWaitLimitMs(300);
        const auto restoreLimit = qScopeGuard([] { qen::Connection::setWaitLimitMs(0); });
        auto holder = std::make_unique<qen::Connection>();
        holder->open(QStringLiteral("data/qendata.mdb"));
        // A second connection to the same file opens a transaction with BEGIN IMMEDIATE and keeps
        // it open, which holds the file against the dialog's write.
        holder->exec(QStringLiteral("BEGIN IMMEDIATE"));

        int shown = 0;
        QString noteOnSecondShow;
        const bool written = drive([] { return qen::NewDeal(DATA1->gmcp); }, [&](TFormch_cj *d) {
            ++shown;
            chooseCustomer(d);
            d->fjxx->setPlainText(QStringLiteral("首单"));
            // Armed before OK: after the failed save and its message, the dialog is shown again,
            // and this watcher acts on that second showing.
            whenModal<TFormch_cj>([&](TFormch_cj *again) {
                ++shown;
                noteOnSecondShow = again->fjxx->toPlainText();
                holder.reset();   // the other program ends; its transaction never committed
                // OK on the reshown dialog now writes, with the note kept from the first attempt.
                clickButton(again, "Button1");
            }, 5000);
            clickButton(d, "Button1");
        });
        QVERIFY(written);
        QCOMPARE(shown, 2);
        QCOMPARE(noteOnSecondShow, QStringLiteral("首单"));
        // Exactly one box, the one about the held file. It names another program and the file
        // qendata.mdb.
        QCOMPARE(f.boxes.texts().size(), 1);
        QVERIFY2(f.boxes.texts().first().contains(QStringLiteral("另一个程序")), qPrintable(f.boxes.texts().first()));
        QVERIFY(f.boxes.texts().first().contains(QStringLiteral("qendata.mdb")));
        QCOMPARE(f.count(QStringLiteral("gmcp")), 1);
        QCOMPARE(f.deal(f.lastDealKey()).fjxx, QStringLiteral("首单"));
        QCOMPARE(f.sfcj(key), QStringLiteral("1"));
    }

    // A new deal from the list: every column written, the chosen customer marked, and the data
    // module's customers left on that one customer. An empty quantity is allowed.
    void newDealFromListWritesAndMarks_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("total");
        // 4 × price 2.5 gives the computed total 10; with no quantity, the total 2.5 is typed by
        // hand.
        QTest::newRow("quantity 4") << "4" << "10";
        QTest::newRow("no quantity") << "" << "2.5";
    }
    void newDealFromListWritesAndMarks()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, total);
        DealFixture f;
        // 李四 is added first, so choosing 王五 is not simply the first customer, and 李四 must stay
        // unmarked.
        const QString other = f.addCustomer(QStringLiteral("李四"));
        const QString key = f.addCustomer(QStringLiteral("王五"));
        f.addProduct(QStringLiteral("甲"), QStringLiteral("2.5"), QStringLiteral("美元"));
        f.chooseWith(key);
        // Shown because the dialog is opened through the list's Button5.
        f.list->show();

        // The operation returns true itself, so the result is not checked; the written row is read
        // back instead.
        drive([&f] { clickButton(f.list.get(), "Button5"); return true; }, [&](TFormch_cj *d) {
            chooseCustomer(d);
            retype(d->Edit1, quantity);
            d->fjxx->setPlainText(QStringLiteral("首单"));
            // With no quantity the total is typed, so OK's total check has a value.
            if (quantity.isEmpty())
                retype(d->Edit2, total);
            clickButton(d, "Button1");
        });
        QCOMPARE(f.boxes.texts(), QStringList());
        QCOMPARE(f.count(QStringLiteral("gmcp")), 1);
        const Deal d = f.deal(f.lastDealKey());
        QCOMPARE(d.name, QStringLiteral("王五"));
        QCOMPARE(d.cid, key);
        QCOMPARE(d.gmcp, QStringLiteral("甲"));
        QCOMPARE(d.sl, quantity);
        QCOMPARE(d.cjjg, QStringLiteral("2.5"));
        QCOMPARE(d.zjg, total);
        QCOMPARE(d.cjbz, QStringLiteral("美元"));
        // A new deal is dated today, in DateText's format.
        QCOMPARE(d.cjdate, qen::DateText::today());
        QCOMPARE(d.fjxx, QStringLiteral("首单"));
        QCOMPARE(f.sfcj(key), QStringLiteral("1"));
        QCOMPARE(f.sfcj(other), QStringLiteral("0"));
        // After saving, the data module's customer dataset holds exactly one row, the chosen
        // customer.
        QCOMPARE(DATA1->custom->recordCount(), 1);
        QCOMPARE(DATA1->custom->fieldText(QStringLiteral("qenid")), key);
        QCOMPARE(f.list->DBGridEh1->model()->rowCount(), 1);
        // The stored texts sum as numbers.
        QVERIFY(f.data.AC1.scalar(QStringLiteral("select sum(cdbl(zjg)) from gmcp")).isValid());
    }

    // A caller that fixes the customer (the customer summary): its current row is taken, "..." is
    // disabled, that row is marked; the data module's customers are not reopened.
    void newDealForFixedCustomer()
    {
        DealFixture f;
        f.addCustomer(QStringLiteral("李四"));
        const QString key = f.addCustomer(QStringLiteral("王五"));
        f.addProduct(QStringLiteral("甲"), QStringLiteral("3"), QStringLiteral("人民币"));
        // Positioned on the second of two customers, so taking the current row differs from taking
        // the first.
        DATA1->custom->reopen(QStringLiteral("select * from customer"));
        QVERIFY(DATA1->custom->locate(QStringLiteral("qenid"), key));
        // A gmcp dataset narrowed to this customer, as the summary keeps its own; the new deal
        // must land in it.
        qen::Dataset own(&f.data.AC1, QStringLiteral("gmcp"));
        own.reopen(QStringLiteral("select * from gmcp where cid=?"), {key});

        QString shownName;
        bool chooserEnabled = true;
        // Passing DATA1->custom fixes the customer to its current row and disables "...".
        const bool written = drive([&own] { return qen::NewDeal(&own, DATA1->custom); }, [&](TFormch_cj *d) {
            shownName = d->name->text();
            chooserEnabled = d->SpeedButton1->isEnabled();
            // Only the quantity is typed: 2 × price 3 gives the stored total 6.
            retype(d->Edit1, QStringLiteral("2"));
            clickButton(d, "Button1");
        });
        QVERIFY(written);
        QCOMPARE(shownName, QStringLiteral("王五"));
        QVERIFY(!chooserEnabled);
        QCOMPARE(own.recordCount(), 1);
        QCOMPARE(own.fieldText(QStringLiteral("cid")), key);
        QCOMPARE(own.fieldText(QStringLiteral("zjg")), QStringLiteral("6"));
        QCOMPARE(f.sfcj(key), QStringLiteral("1"));
        // Still two rows, so the customer dataset was not reopened.
        QCOMPARE(DATA1->custom->recordCount(), 2);
    }

    // Editing loads the stored texts as they are (the stored total, not a recomputed one); from
    // the list a deal can move to another customer, who is marked while the old one keeps its
    // mark; the customer summary writes the deal columns only and marks nobody.
    void editDeal_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::newRow("deal list") << true;
        QTest::newRow("customer summary") << false;
    }
    void editDeal()
    {
        QFETCH(bool, fromList);
        DealFixture f;
        const QString oldKey = f.addCustomer(QStringLiteral("李四"));
        const QString newKey = f.addCustomer(QStringLiteral("王五"));
        f.addProduct(QStringLiteral("甲"), QStringLiteral("2"), QStringLiteral("人民币"));
        f.addProduct(QStringLiteral("乙"), QStringLiteral("9"), QStringLiteral("欧元"));
        // The old customer already carries sfcj 1, so the check that it keeps its mark after the
        // move is meaningful.
        f.data.AC1.exec(QStringLiteral("update Customer set sfcj='1' where qenid=?"), {oldKey});
        // The stored total 999 is not 3 × 8 = 24, and 美元 is not 乙's 欧元. Loading therefore shows
        // whether values are taken as stored or recomputed.
        const QString dealKey = f.addDeal({QStringLiteral("李四"), oldKey, QStringLiteral("2024-3-5"), QStringLiteral("乙"),
                                           QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("999"),
                                           QStringLiteral("美元"), QStringLiteral("旧备注")});
        // Used only in the list row, where "..." moves the deal to 王五.
        f.chooseWith(newKey);
        qen::Dataset *target = DATA1->gmcp;
        qen::Dataset own(&f.data.AC1, QStringLiteral("gmcp"));
        // For the summary, the dialog edits this customer's own deals and gets DATA1->custom
        // narrowed to the old customer. For the list, it edits DATA1->gmcp.
        if (!fromList) {
            own.reopen(QStringLiteral("select * from gmcp where cid=?"), {oldKey});
            target = &own;
            DATA1->custom->reopen(QStringLiteral("select * from customer where qenid=?"), {oldKey});
        } else {
            DATA1->gmcp->reopen(QStringLiteral("select * from gmcp"));
        }

        QStringList loaded;
        bool okEnabled = true;
        // EditDeal edits target's current row; each dataset here holds just the one deal.
        const bool written = drive([&] { return qen::EditDeal(target, fromList ? nullptr : DATA1->custom); },
                                   [&](TFormch_cj *d) {
            loaded = QStringList{d->name->text(), d->gmcp->currentText(), d->Edit1->text(), d->cjjg->currentText(),
                                 d->Edit2->text(), d->cjbz->currentText(),
                                 qen::DateText::format(d->cjdate->date()), d->fjxx->toPlainText()};
            // Read before any change, so OK must still be disabled.
            okEnabled = d->Button1->isEnabled();
            if (fromList)
                chooseCustomer(d);
            d->fjxx->setPlainText(QStringLiteral("新备注"));
            clickButton(d, "Button1");
        });
        QVERIFY(written);
        QCOMPARE(loaded, (QStringList{QStringLiteral("李四"), QStringLiteral("乙"), QStringLiteral("3"),
                                      QStringLiteral("8"), QStringLiteral("999"), QStringLiteral("美元"),
                                      QStringLiteral("2024-3-5"), QStringLiteral("旧备注")}));
        QVERIFY(!okEnabled);
        const Deal d = f.deal(dealKey);
        QCOMPARE(d.fjxx, QStringLiteral("新备注"));
        // Total and date stay as stored, so saving did not recompute or reformat them.
        QCOMPARE(d.zjg, QStringLiteral("999"));
        QCOMPARE(d.cjdate, QStringLiteral("2024-3-5"));
        QCOMPARE(d.cid, fromList ? newKey : oldKey);
        QCOMPARE(d.name, fromList ? QStringLiteral("王五") : QStringLiteral("李四"));
        QCOMPARE(f.sfcj(oldKey), QStringLiteral("1"));
        QCOMPARE(f.sfcj(newKey), fromList ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(f.boxes.texts(), QStringList());
    }

    // A product renamed since the deal leaves the product box empty, so OK asks for a product.
    void editDealOfRenamedProduct()
    {
        DealFixture f;
        const QString key = f.addCustomer(QStringLiteral("李四"));
        // The only product is 新名 while the deal names 旧名, so no item matches.
        f.addProduct(QStringLiteral("新名"), QStringLiteral("2"), QStringLiteral("人民币"));
        f.addDeal({QStringLiteral("李四"), key, QStringLiteral("2024-3-5"), QStringLiteral("旧名"), QStringLiteral("1"),
                   QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("人民币"), QString()});
        DATA1->gmcp->reopen(QStringLiteral("select * from gmcp"));
        QString product = QStringLiteral("?");
        const bool written = drive([] { return qen::EditDeal(DATA1->gmcp); }, [&](TFormch_cj *d) {
            product = d->gmcp->currentText();
            // A changed note enables OK, whose product check then refuses.
            d->fjxx->setPlainText(QStringLiteral("x"));
            clickButton(d, "Button1");
            // The refused OK left the dialog open, so it is rejected here.
            d->reject();
        });
        QVERIFY(!written);
        QCOMPARE(product, QString());
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("请选择一款产品")});
    }

    // A deal kept after its customer was deleted can still be edited; the mark creates no
    // customer and reports nothing.
    void markingADeletedCustomerIsSkipped()
    {
        DealFixture f;
        f.addProduct(QStringLiteral("甲"), QStringLiteral("2"), QStringLiteral("人民币"));
        const QString key = f.addCustomer(QStringLiteral("李四"));
        const QString dealKey = f.addDeal({QStringLiteral("李四"), key, QStringLiteral("2024-3-5"), QStringLiteral("甲"),
                                           QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"),
                                           QStringLiteral("人民币"), QString()});
        // Every customer is removed after the deal is written, leaving the deal's cid pointing at
        // no row.
        f.data.AC1.exec(QStringLiteral("delete from Customer"));
        DATA1->gmcp->reopen(QStringLiteral("select * from gmcp"));
        const bool written = drive([] { return qen::EditDeal(DATA1->gmcp); }, [&](TFormch_cj *d) {
            d->fjxx->setPlainText(QStringLiteral("客户已删除"));
            clickButton(d, "Button1");
        });
        QVERIFY(written);
        QCOMPARE(f.deal(dealKey).fjxx, QStringLiteral("客户已删除"));
        // Zero customers shows the mark did not insert a row for the deleted one.
        QCOMPARE(f.count(QStringLiteral("Customer")), 0);
        QCOMPARE(f.boxes.texts(), QStringList());
    }

    // Closing the dialog: the close button asks only with unsaved changes and saves on "保存";
    // the close box never asks.
    void closing_data()
    {
        QTest::addColumn<bool>("change");
        // how names the way the dialog is closed. A trailing save answers the prompt with its
        // Button1, anything else with Button2.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<bool>("written");
        QTest::newRow("unchanged, close button") << false << "Button2" << false << false;
        QTest::newRow("unchanged, Esc") << false << "Esc" << false << false;
        QTest::newRow("changed, close button, don't save") << true << "Button2 no" << true << false;
        QTest::newRow("changed, Esc, save") << true << "Esc save" << true << true;
        QTest::newRow("changed, close button, save") << true << "Button2 save" << true << true;
        // The close box goes through close(), which ends the dialog without asking even after a
        // change.
        QTest::newRow("changed, close box") << true << "close box" << false << false;
    }
    void closing()
    {
        QFETCH(bool, change);
        QFETCH(QString, how);
        QFETCH(bool, prompted);
        QFETCH(bool, written);
        DealFixture f;
        const QString key = f.addCustomer(QStringLiteral("李四"));
        f.addProduct(QStringLiteral("甲"), QStringLiteral("2"), QStringLiteral("人民币"));
        DATA1->custom->reopen(QStringLiteral("select * from customer"));
        qen::Dataset own(&f.data.AC1, QStringLiteral("gmcp"));
        own.reopen(QStringLiteral("select * from gmcp"));

        bool asked = false;
        // The customer comes from DATA1->custom's current row, so no chooser is needed.
        const bool result = drive([&own] { return qen::NewDeal(&own, DATA1->custom); }, [&](TFormch_cj *d) {
            // The note is the only edit; without it nothing is unsaved, and no prompt may appear.
            if (change)
                d->fjxx->setPlainText(QStringLiteral("备注"));
            const bool save = how.endsWith(QLatin1String("save"));
            // Required where the prompt is expected; elsewhere it only catches one that should not come.
            whenModal<TForm_save>([&asked, save](TForm_save *s) {
                asked = true;
                clickButton(s, save ? "Button1" : "Button2");
            }, 1000, prompted ? ModalWatch::Required : ModalWatch::Optional);
            if (how.startsWith(QLatin1String("Button2")))
                clickButton(d, "Button2");
            else if (how.startsWith(QLatin1String("Esc")))
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
        });
        QCOMPARE(asked, prompted);
        // result is NewDeal's answer, true only when the prompt's save wrote the deal.
        QCOMPARE(result, written);
        QCOMPARE(f.count(QStringLiteral("gmcp")), written ? 1 : 0);
        QCOMPARE(f.sfcj(key), written ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // The list: titles in order, newest first when opened that way, edit and delete on the row
    // chosen; a deleted last deal leaves the customer's mark; "销售统计" starts its program.
    void dealList()
    {
        DealFixture f;
        const QString key = f.addCustomer(QStringLiteral("李四"));
        // Marked in advance, so deleting every deal later can show that the mark stays.
        f.data.AC1.exec(QStringLiteral("update Customer set sfcj='1'"));
        f.addProduct(QStringLiteral("甲"), QStringLiteral("2"), QStringLiteral("人民币"));
        for (const char *date : {"2024-9-5", "2024-10-1", "2023-12-31"})
            f.addDeal({QStringLiteral("李四"), key, QString::fromLatin1(date), QStringLiteral("甲"), QStringLiteral("1"),
                       QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("人民币"), QString()});
        // As text, 2024-9-5 sorts after 2024-10-1. The expected order puts 2024-10-1 first, so the
        // list orders by date rather than by string.
        DATA1->gmcp->reopen(TDATA1::allDealsSql());
        f.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        auto *model = f.list->DBGridEh1->model();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"购买人", "成交时间", "购买产品", "数量", "单价", "成交价格", "币值", "附加信息"}));
        QStringList dates;
        for (int r = 0; r < model->rowCount(); ++r)
            dates << model->index(r, 1).data().toString();
        QCOMPARE(dates, (QStringList{"2024-10-1", "2024-9-5", "2023-12-31"}));

        // Edit from a double-click on the second row.
        QString editedDate;
        // Row 1 after sorting is 2024-9-5; triggerChange opens the edit by double-clicking it.
        drive([&] { triggerChange(f.list.get(), "Button6", f.list->DBGridEh1, 1, QStringLiteral("double-click")); return true; },
              [&](TFormch_cj *d) { editedDate = qen::DateText::format(d->cjdate->date()); d->reject(); });
        QCOMPARE(editedDate, QStringLiteral("2024-9-5"));

        // A deal redated through the list takes its new place in the date order, as the current row.
        drive([&] { triggerChange(f.list.get(), "Button6", f.list->DBGridEh1, 1, QStringLiteral("button")); return true; },
              [&](TFormch_cj *d) {
                  qen::revealField(d->cjdate);
                  // The date is typed over the row's 2024-9-5, then saved with OK.
                  QTest::keyClicks(d->cjdate, "2024-11-1");
                  clickButton(d, "Button1");
              });
        dates.clear();
        for (int r = 0; r < model->rowCount(); ++r)
            dates << model->index(r, 1).data().toString();
        // The redated deal moves from second to first, and the grid's current row follows it to 0.
        QCOMPARE(dates, (QStringList{"2024-11-1", "2024-10-1", "2023-12-31"}));
        QCOMPARE(f.list->DBGridEh1->currentIndex().row(), 0);

        // Delete: the close box of the confirmation deletes nothing, its OK deletes the row.
        QVERIFY(opensModal([&] { clickButton(f.list.get(), "Button7"); }, [](QWidget *w) { w->close(); }));
        QCOMPARE(f.count(QStringLiteral("gmcp")), 3);
        // Three confirmed deletes empty the table, each acting on the current row.
        for (int i = 0; i < 3; ++i)
            QVERIFY(opensModal([&] { clickButton(f.list.get(), "Button7"); },
                               [](QWidget *w) { clickButton(w, "Button1"); }));
        QCOMPARE(f.count(QStringLiteral("gmcp")), 0);
        QCOMPARE(f.sfcj(key), QStringLiteral("1"));
        // Nothing left: edit and delete do nothing.
        QVERIFY(!opensModal([&] { clickButton(f.list.get(), "Button7"); }));
        QVERIFY(!opensModal([&] { clickButton(f.list.get(), "Button6"); }));

        QStringList starts;
        // The hook records the program path instead of starting it.
        qen::ProgramLauncher::setStartHook([&starts](const QString &program, const QString &) { starts << program; });
        // An empty file with owner execute permission, named Tallqin, is placed in the program
        // folder; Button2 must start that path once.
        QFile program(f.folder.file(QStringLiteral("Tallqin")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        clickButton(f.list.get(), "Button2");
        // Cleared before the checks, so a failing check cannot leave the static hook set.
        qen::ProgramLauncher::setStartHook({});
        QCOMPARE(starts.size(), 1);
        QVERIFY(starts.first().endsWith(QStringLiteral("/Tallqin")));
    }

    // "Exce导出" writes the listed deals into a new workbook and opens it; afterwards the list
    // stands on the row the user had chosen, and edit and delete act on it.
    void exportButtonWritesTheListedDeals_data()
    {
        QTest::addColumn<int>("chosenRow");
        QTest::newRow("first row") << 0;
        QTest::newRow("middle row") << 1;
        QTest::newRow("last row") << 2;
    }
    void exportButtonWritesTheListedDeals()
    {
        QFETCH(int, chosenRow);
        DealFixture f;
        const QString key = f.addCustomer(QStringLiteral("李四"));
        for (const char *date : {"2024-9-5", "2024-10-1", "2023-12-31"})
            f.addDeal({QStringLiteral("李四"), key, QString::fromLatin1(date), QStringLiteral("甲"), QStringLiteral("1"),
                       QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("人民币"), QString()});
        DATA1->gmcp->reopen(TDATA1::allDealsSql());
        f.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        qen::DataGrid *grid = f.list->DBGridEh1;
        // Clicks the centre of the chosen row's date cell, the way a user picks a row.
        const QPoint at = grid->visualRect(grid->model()->index(chosenRow, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        // The date identifies the row later, since the three seeded dates differ.
        const QString chosenDate = grid->model()->index(chosenRow, 1).data().toString();
        QTemporaryDir out;
        qen::DealExport::setExportFolder(out.path());
        QList<QUrl> opened;
        // The hook records the URL instead of opening the workbook.
        qen::DesktopOpener::setOpenHook([&opened](const QUrl &u) { opened << u; });
        clickButton(f.list.get(), "Button3");
        qen::DesktopOpener::setOpenHook({});
        // Both hooks are cleared before any check can return early.
        qen::DealExport::setExportFolder(QString());
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.first().toLocalFile().startsWith(out.path()));
        // The opened file lies in the temporary folder and is not empty.
        QVERIFY(QFileInfo(opened.first().toLocalFile()).size() > 0);

        // The highlighted row is the chosen one, and it answers to edit and delete.
        QVERIFY(!DATA1->gmcp->eof());
        QCOMPARE(grid->currentIndex().row(), chosenRow);
        QString editedDate;
        drive([&] { clickButton(f.list.get(), "Button6"); return true; },
              [&](TFormch_cj *d) { editedDate = qen::DateText::format(d->cjdate->date()); d->reject(); });
        QCOMPARE(editedDate, chosenDate);
        QVERIFY(opensModal([&] { clickButton(f.list.get(), "Button7"); }, [](QWidget *w) { clickButton(w, "Button1"); }));
        QCOMPARE(f.count(QStringLiteral("gmcp")), 2);
        // No deal with the chosen date remains, so the delete removed the chosen row.
        QCOMPARE(f.data.AC1.scalar(QStringLiteral("select count(*) from gmcp where cjdate=?"), {chosenDate}).toInt(), 0);
    }

    // The list's dataset standing past its last row (as an export leaves it): edit and delete
    // do nothing until a row is chosen again.
    void pastTheLastRowEditAndDeleteDoNothing()
    {
        DealFixture f;
        const QString key = f.addCustomer(QStringLiteral("李四"));
        f.addDeal({QStringLiteral("李四"), key, QStringLiteral("2024-1-1"), QStringLiteral("甲"), QStringLiteral("1"),
                   QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("人民币"), QString()});
        DATA1->gmcp->reopen(QStringLiteral("select * from gmcp"));
        f.list->show();
        // The empty loop only steps the dataset past its last row.
        for (DATA1->gmcp->first(); !DATA1->gmcp->eof(); DATA1->gmcp->next()) {
        }
        QVERIFY(!opensModal([&] { clickButton(f.list.get(), "Button6"); }));
        QVERIFY(!opensModal([&] { clickButton(f.list.get(), "Button7"); }));
        // The deal is still there, so neither button acted.
        QCOMPARE(f.count(QStringLiteral("gmcp")), 1);
    }

    // The price box is an edit with no drop-down beside it; its items still come and go.
    void priceBoxShowsOnlyItsEdit()
    {
        DealFixture f;
        // Shown directly, without drive, since only the widget's layout and keys are checked.
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        QComboBox *price = f.dialog->cjjg;
        QLineEdit *edit = price->lineEdit();
        QVERIFY(edit);
        // The edit reaching within 4 pixels of the right edge means no drop-down arrow takes space
        // beside it.
        QVERIFY2(edit->geometry().right() >= price->width() - 4,
                 qPrintable(QStringLiteral("edit ends at %1 of %2").arg(edit->geometry().right()).arg(price->width())));
        price->addItems({QStringLiteral("12.5"), QStringLiteral("30")});
        price->setFocus();
        // F4 and Alt+Down normally open a combo's popup; here the view must stay hidden.
        QTest::keyClick(price, Qt::Key_F4);
        QTest::keyClick(price, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(!price->view()->isVisible());
        price->setCurrentIndex(1);
        // Items still work: selecting index 1 puts 30 into the edit.
        QCOMPARE(edit->text(), QStringLiteral("30"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("99"));
        // Typed text becomes the combo's current text without needing a matching item.
        QCOMPARE(price->currentText(), QStringLiteral("99"));
    }
};

QEN_TEST_MAIN(DealsTest)
#include "tst_deals.moc"

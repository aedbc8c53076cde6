/*
 * Drives the customer chooser dialog (TFormbf_custom) and the dialogs that open it, each test on a
 * fresh SummaryFixture seeded with four customers by addPeople. A test first sets the data
 * module's custom dataset to some filter, then acts on the chooser through its search box, GO, All
 * and grid. It reads the outcome from the grid's rows, the recorded message boxes, the dialog's
 * result code or the caller's fields. Nested dialogs are answered by watchers registered with
 * whenModal before the click that opens them, and cleanup cancels any watcher a test left unused.
 */
#include "SummaryFixture.h"

#include "gui/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qen::test;

namespace {

// Column 1 of the grid's model holds the name; rows come back in the model's order, so a
// comparison also checks the order.
QStringList shownNames(TFormbf_custom *ch)
{
    QStringList names;
    for (int r = 0; r < ch->DBGridEh1->model()->rowCount(); ++r)
        names << ch->DBGridEh1->model()->index(r, 1).data().toString();
    return names;
}

void addPeople(SummaryFixture &f)
{
    // The rows carry a quote, a percent sign and an underscore so the search tests can tell a
    // bound value from a pattern; the tests rely on this insertion order, e.g. 李四 as the second
    // row.
    f.data.AC1.exec("insert into Customer (name, compname, phoneOffice, phoneHome, sj, email) values "
                     "('张三', '长江贸易', '021-5550101', '', '', 'zs@river.cn'),"
                     "('李四', '黄河机械', '', '010-7770202', '', 'ls@yellow.cn'),"
                     "('O''Brien', '', '', '', '13900003333', ''),"
                     "('王五', '50%折扣店', '', '', '', 'w_5@x.cn')");
}

} // namespace

class CustomerChooserTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test, failed ones too, so a watcher that never met its dialog cannot answer
    // a dialog of the next test.
    void cleanup() { cancelModalWatchers(); }

    // The quick search finds by name, company, every phone and e-mail; the text is bound, so a
    // quote is a character and "%" and "_" stay wildcards.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("office phone") << "5550" << QStringList{"张三"};
        QTest::newRow("home phone") << "7770" << QStringList{"李四"};
        QTest::newRow("mobile") << "0000333" << QStringList{"O'Brien"};
        QTest::newRow("e-mail") << "yellow" << QStringList{"李四"};
        QTest::newRow("company") << "长江" << QStringList{"张三"};
        QTest::newRow("quote") << "O'B" << QStringList{"O'Brien"};
        QTest::newRow("percent wildcard") << "50%店" << QStringList{"王五"};
        QTest::newRow("underscore wildcard") << "w_5" << QStringList{"王五"};
        QTest::newRow("injection finds nothing") << "' or ''='" << QStringList{"张三", "李四", "O'Brien", "王五"};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        SummaryFixture f;
        addPeople(f);
        BoxRecorder boxes;
        f.data.custom->reopen(QStringLiteral("select * from customer"));
        TFormbf_custom *ch = f.chooser.get();
        ch->Edit1->setText(text);
        ch->go->click();
        QCOMPARE(shownNames(ch), found);
        QCOMPARE(ch->Edit1->text(), TFormbf_custom::SearchPlaceholder);
        // No match: the message, then all customers again.
        const bool nothing = found.size() == 4;
        QCOMPARE(boxes.texts(), nothing ? QStringList{"没有找到合符条件的记录"} : QStringList());
    }

    // GO with the placeholder searches for it; "All" and a click in the box reset.
    void placeholderAllAndClick()
    {
        SummaryFixture f;
        addPeople(f);
        BoxRecorder boxes;
        TFormbf_custom *ch = f.chooser.get();
        f.data.custom->reopen(QStringLiteral("select * from customer where name='张三'"));
        // Edit1 starts with the placeholder, so GO searches for it literally, finds nothing, shows
        // the notice and lists all four customers, although custom was filtered to one.
        ch->go->click();
        QCOMPARE(boxes.texts(), QStringList{"没有找到合符条件的记录"});
        QCOMPARE(shownNames(ch).size(), 4);
        f.data.custom->reopen(QStringLiteral("select * from customer where name='张三'"));
        ch->Edit1->setText(QStringLiteral("x"));
        // Button8 is All: it lists every customer and puts the placeholder back, whatever was
        // typed.
        ch->Button8->click();
        QCOMPARE(shownNames(ch).size(), 4);
        QCOMPARE(ch->Edit1->text(), TFormbf_custom::SearchPlaceholder);
        // A click in the box clears the placeholder so the user can type.
        QTest::mouseClick(ch->Edit1, Qt::LeftButton);
        QVERIFY(ch->Edit1->text().isEmpty());
        // An empty box does nothing.
        f.data.custom->reopen(QStringLiteral("select * from customer where name='张三'"));
        // With an empty box GO runs no search, so the filtered single row stays.
        ch->go->click();
        QCOMPARE(shownNames(ch), QStringList{"张三"});
    }

    // Choosing ends with 1, also in an empty grid; close ends without.
    void chooseAndClose()
    {
        SummaryFixture f;
        addPeople(f);
        TFormbf_custom *ch = f.chooser.get();
        f.data.custom->reopen(QStringLiteral("select * from customer"));
        // execAnswered runs the dialog modally and returns its result code; the click selects row
        // 1, 李四, and the double-click chooses it, which also moves custom to that customer.
        QCOMPARE(execAnswered(ch, [&](QDialog *) {
                     const QPoint at = ch->DBGridEh1->visualRect(ch->DBGridEh1->model()->index(1, 0)).center();
                     QTest::mouseClick(ch->DBGridEh1->viewport(), Qt::LeftButton, {}, at);
                     QTest::mouseDClick(ch->DBGridEh1->viewport(), Qt::LeftButton, {}, at);
                 }), 1);
        QCOMPARE(f.data.custom->fieldText(QStringLiteral("name")), QStringLiteral("李四"));
        f.data.custom->reopen(QStringLiteral("select * from customer where name='nobody'"));
        // Button1 chooses with result 1 even when the filter matched nobody and the grid is empty;
        // Button2 closes with 2.
        QCOMPARE(execAnswered(ch, [&](QDialog *) { clickButton(ch, "Button1"); }), 1);
        QCOMPARE(execAnswered(ch, [&](QDialog *) { clickButton(ch, "Button2"); }), 2);
    }

    // The deal dialog's "..." chooses through the chooser on all customers.
    void dealDialogChoosesACustomer()
    {
        SummaryFixture f;
        addPeople(f);
        // custom holds only 王五, yet the chooser opened by the deal dialog lists all customers, so
        // record 2 there is 李四.
        f.data.custom->reopen(QStringLiteral("select * from customer where name='王五'"));
        whenModal<TFormbf_custom>([](TFormbf_custom *ch) {
            ch->DBGridEh1->dataset()->setRecNo(2);
            clickButton(ch, "Button1");
        });
        f.deal->SpeedButton1->click();
        QCOMPARE(f.deal->name->text(), QStringLiteral("李四"));
        // The chosen customer's key reaches the deal through custom, which the choice moved to 李四.
        QCOMPARE(f.deal->cid->text(), f.data.custom->fieldText(QStringLiteral("qenid")));
    }

    // Enter in the grid shows the profile of the data module's current customer, read-only.
    void enterShowsTheProfile()
    {
        SummaryFixture f;
        addPeople(f);
        TFormbf_custom *ch = f.chooser.get();
        f.data.custom->reopen(QStringLiteral("select * from customer where name='李四'"));
        QString shown;
        // Starts true so the check below fails unless the profile really hides its save button.
        bool canSave = true;
        execAnswered(ch, [&](QDialog *) {
            // Registered before Enter opens the profile; the watcher reads the name and closes the
            // profile with Button11, then Button2 closes the chooser.
            whenModal<TFormCh_info>([&](TFormCh_info *p) {
                shown = child<QLineEdit>(p, "Name")->text();
                canSave = p->BitBtn1->isVisible();
                p->Button11->click();
            });
            ch->DBGridEh1->setFocus();
            QTest::keyClick(ch->DBGridEh1, Qt::Key_Return);
            clickButton(ch, "Button2");
        });
        QCOMPARE(shown, QStringLiteral("李四"));
        QVERIFY(!canSave);
    }

    // Choosing with "..." puts the focus into the note, so typing goes on there; Enter in the
    // note is a new line, and 确定 stores the related customer.
    void pickerTypesTheNoteAfterChoosing()
    {
        SummaryFixture f;
        addPeople(f);
        f.makeCurrent(f.data.AC1.scalar("select qenid from customer where name='张三'").toString());
        TForm3 *p = f.picker.get();
        p->Edit1->clear();
        p->Memo1->clear();
        QString firstFocus, afterChoosing;
        const int r = execAnswered(p, [&](QDialog *) {
            QVERIFY(QTest::qWaitForWindowActive(p));
            // The note already has the focus when the picker opens.
            firstFocus = QApplication::focusWidget()->objectName();
            whenModal<TFormbf_custom>([](TFormbf_custom *ch) {
                // The chooser leaves out the current customer 张三, so its first row is 李四.
                ch->DBGridEh1->setCurrentIndex(ch->DBGridEh1->model()->index(0, 0));
                QTest::mouseClick(ch->Button1, Qt::LeftButton);
            });
            QTest::mouseClick(p->Button1, Qt::LeftButton);
            QWidget *focus = p->focusWidget();
            afterChoosing = focus ? focus->objectName() : QStringLiteral("(none)");
            // Cancelling here ends the dialog at once; the checks below then fail on the recorded
            // focus.
            if (focus != p->Memo1)   // Enter on "..." would choose again
                return clickButton(p, "Button3");
            typeText(p->focusWidget(), QStringLiteral("老客户介绍"));
            // Enter in the memo adds a line break instead of confirming, as the expected two-line
            // note shows.
            QTest::keyClick(p->focusWidget(), Qt::Key_Return);
            typeText(p->focusWidget(), QStringLiteral("常联系"));
            QTest::mouseClick(p->Button2, Qt::LeftButton);
        });
        QCOMPARE(firstFocus, QStringLiteral("Memo1"));
        QCOMPARE(afterChoosing, QStringLiteral("Memo1"));
        QCOMPARE(r, 1);
        QCOMPARE(p->Edit1->text(), QStringLiteral("李四"));
        QCOMPARE(p->Memo1->toPlainText(), QStringLiteral("老客户介绍\n常联系"));
    }

    // The picker: OK without a customer does nothing; after "All" the shown customer is offered
    // again; the next use of the chooser shows `custom` again.
    void pickerEdgeCases()
    {
        SummaryFixture f;
        addPeople(f);
        f.makeCurrent(f.data.AC1.scalar("select qenid from customer where name='张三'").toString());
        TForm3 *p = f.picker.get();
        p->Edit1->clear();
        // 确定 with no customer chosen leaves the picker open; after a short wait Button3 cancels
        // it, so result 2 shows OK did not close it.
        QCOMPARE(execAnswered(p, [&](QDialog *) {
                     clickButton(p, "Button2");
                     QTest::qWait(50);
                     if (p->isVisible())
                         clickButton(p, "Button3");
                 }), 2);
        QStringList before, afterAll;
        const int r = execAnswered(p, [&](QDialog *) {
            whenModal<TFormbf_custom>([&](TFormbf_custom *ch) {
                // The first listing leaves out 张三, the customer shown in the picker; All then
                // lists all four.
                before = shownNames(ch);
                ch->Button8->click();
                afterAll = shownNames(ch);
                clickButton(ch, "Button2");
            });
            clickButton(p, "Button1");
            clickButton(p, "Button3");
        });
        QCOMPARE(r, 2);
        QVERIFY(!before.contains(QStringLiteral("张三")));
        QCOMPARE(afterAll.size(), 4);
        // Once the chooser closes, its grid shows custom again.
        QCOMPARE(f.chooser->shownDataset(), f.data.custom);
        QVERIFY(p->Edit1->text().isEmpty());
        QCOMPARE(p->Memo1->toPlainText().size(), 0);
        // The note keeps at most 255 characters: 300 set, 255 kept.
        p->Memo1->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(p->Memo1->toPlainText().size(), 255);
    }
};

QEN_TEST_MAIN(CustomerChooserTest)
#include "tst_customer_chooser.moc"

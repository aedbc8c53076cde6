// The entry dialog: new and changed entries, saving and starting anew, discarding, and amounts.
#include "LedgerFixture.h"

#include "TFormCW1.h"
#include "TFormCW2.h"
#include "data/DateText.h"
#include "gui/DataGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ledger::test;
using namespace qen::test;

namespace {

// A row of 收支表 read straight from the database, so the checks do not depend on what the dialog
// shows. The two type fields hold what typeof() reports, such as "real" or "null". They tell an
// empty amount stored as NULL apart from a zero or an empty text.
struct Stored {
    int count = 0;
    QVariant inflow, outflow;
    QString inflowType, outflowType;
    QString date, category, counterparty, account, handler, note, firstLevel;
};

// Each column is read by its own scalar query on 编号. The count covers the whole table, not just
// this key, so a test can prove no second row was written.
Stored stored(LedgerFixture &f, qint64 key)
{
    Stored s;
    s.count = f.db().scalar(QStringLiteral("select count(*) from 收支表")).toInt();
    auto col = [&](const char *sql) { return f.db().scalar(QString::fromUtf8(sql), {key}); };
    s.inflow = col("select 流入 from 收支表 where 编号 = ?");
    s.outflow = col("select 流出 from 收支表 where 编号 = ?");
    s.inflowType = col("select typeof(流入) from 收支表 where 编号 = ?").toString();
    s.outflowType = col("select typeof(流出) from 收支表 where 编号 = ?").toString();
    s.date = col("select 时间 from 收支表 where 编号 = ?").toString();
    s.category = col("select 活动类型 from 收支表 where 编号 = ?").toString();
    s.counterparty = col("select 往来单位 from 收支表 where 编号 = ?").toString();
    s.account = col("select 帐户 from 收支表 where 编号 = ?").toString();
    s.handler = col("select 经办人 from 收支表 where 编号 = ?").toString();
    s.note = col("select 说明 from 收支表 where 编号 = ?").toString();
    s.firstLevel = col("select fl from 收支表 where 编号 = ?").toString();
    return s;
}

// The highest 编号 is taken as the key of the latest insert. On an empty table max() gives NULL,
// which toLongLong turns into 0.
qint64 lastKey(LedgerFixture &f)
{
    return f.db().scalar(QStringLiteral("select max(编号) from 收支表")).toLongLong();
}

// Fills every text field of the open entry dialog, some with blanks before or after, so the tests
// can see which fields are trimmed on save. Edit4 takes the inflow and Edit7 the outflow; fl is
// set to "7" directly.
void fill(const QString &inflow, const QString &outflow)
{
    FormCW1->Edit1->setText(QStringLiteral(" 工资 "));
    FormCW1->fl->setText(QStringLiteral("7"));
    FormCW1->Edit2->setText(QStringLiteral("甲公司 "));
    FormCW1->Edit5->setText(QStringLiteral(" 现金"));
    FormCW1->Edit6->setText(QStringLiteral(" 张三"));
    FormCW1->Edit3->setText(QStringLiteral("九月工资 "));
    FormCW1->Edit4->setText(inflow);
    FormCW1->Edit7->setText(outflow);
}

} // namespace

class EntryDialogTest final : public QObject
{
    Q_OBJECT
private slots:
    // The dialog is modal, so the callback runs while Button4's click is still inside its event
    // loop, and the checks after the click see the saved state. prepared records that a new entry
    // opens with empty amount and fl and today's date.
    void savesANewEntry()
    {
        LedgerFixture f;
        f.start();
        bool prepared = false;
        onNextModal([&](QWidget *) {
            prepared = FormCW1->Edit4->text().isEmpty() && FormCW1->fl->text().isEmpty()
                       && FormCW1->DateTimePicker1->date() == QDate::currentDate();
            fill(QStringLiteral("1200.5"), QString());
            // Typed as a user does: tabbed into, the year selected, the date keyed in.
            FormCW1->DateTimePicker1->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(FormCW1->DateTimePicker1, "2024-3-5");
            FormCW1->Button2->click();
        });
        FormCW2->Button4->click();
        QVERIFY(prepared);
        QVERIFY(!FormCW1->isVisible());
        const Stored s = stored(f, lastKey(f));
        QCOMPARE(s.count, 1);
        // The date is stored as text without padding zeros: "2024-3-5", not "2024-03-05".
        QCOMPARE(s.date, QStringLiteral("2024-3-5"));
        // The inflow goes in as a number. The empty outflow is stored as NULL rather than 0 or an
        // empty text.
        QCOMPARE(s.inflowType, QStringLiteral("real"));
        QCOMPARE(s.inflow.toDouble(), 1200.5);
        QCOMPARE(s.outflowType, QStringLiteral("null"));
        // Picked names lose their blanks; typed texts are kept as typed.
        QCOMPARE(s.category, QStringLiteral("工资"));
        QCOMPARE(s.counterparty, QStringLiteral("甲公司"));
        QCOMPARE(s.account, QStringLiteral("现金"));
        QCOMPARE(s.handler, QStringLiteral(" 张三"));
        QCOMPARE(s.note, QStringLiteral("九月工资 "));
        QCOMPARE(s.firstLevel, QStringLiteral("7"));
        QCOMPARE(f.listed(), QList<qint64>{lastKey(f)});
        // The totals are read again once the dialog closes: DBEdit1 shows the one inflow, and
        // DBEdit2 is empty since the only outflow is NULL.
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("1200.5"));
        QCOMPARE(FormCW2->DBEdit2->text(), QString());
    }

    // The dialog opens with the focus in its date; Enter in a field saves, as "保存" does.
    void enterSavesFromAField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("inflow");
        QTest::newRow("the date, first field") << "DateTimePicker1" << "2024-3-5" << "2024-3-5" << "";
        QTest::newRow("an amount") << "Edit4" << "88" << qen::DateText::today() << "88";
    }
    // Waiting for the dialog to become active makes the focus widget meaningful. The target is
    // clicked only if it lacks focus, so the date row types straight into the picker it opened on.
    // For the amount row the expected date is DateText::today(), the dialog's default in stored
    // form.
    void enterSavesFromAField()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, date);
        QFETCH(QString, inflow);
        LedgerFixture f;
        f.start();
        QString first;
        onNextModal([&](QWidget *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            first = QApplication::focusWidget()->objectName();
            auto *target = child<QWidget>(w, field);
            if (target != QApplication::focusWidget())
                QTest::mouseClick(target, Qt::LeftButton);
            QTest::keyClicks(target, typed);
            QTest::keyClick(target, Qt::Key_Return);
        });
        QTest::mouseClick(FormCW2->Button4, Qt::LeftButton);
        QCOMPARE(first, QStringLiteral("DateTimePicker1"));
        QVERIFY(!FormCW1->isVisible());
        const Stored s = stored(f, lastKey(f));
        QCOMPARE(s.count, 1);
        QCOMPARE(s.date, date);
        // The inflow is compared as text. An empty expected text matches a NULL inflow because a
        // null QVariant converts to an empty QString.
        QCOMPARE(s.inflow.toString(), inflow);
    }

    // Button1 saves and resets the dialog. After each save the reset fields, joined together, must
    // be empty and the date back to today. The fourth fill, with 99, is then closed by Button3 and
    // never written, so three rows remain and none has 流入 = 99.
    void saveAndNewThreeTimesThenClose()
    {
        LedgerFixture f;
        f.start();
        QStringList leftAfterEach;
        onNextModal([&](QWidget *) {
            for (int i = 1; i <= 3; ++i) {
                fill(QString::number(i), QString());
                FormCW1->DateTimePicker1->setDate(QDate(2024, 1, i));
                FormCW1->Button1->click();
                leftAfterEach << FormCW1->Edit1->text() + FormCW1->Edit4->text() + FormCW1->fl->text()
                                     + FormCW1->Edit6->text() + FormCW1->Edit3->text();
                QCOMPARE(FormCW1->DateTimePicker1->date(), QDate::currentDate());
                // The totals stay closed while the dialog is open.
                QCOMPARE(FormCW2->DBEdit1->text(), QString());
            }
            fill(QStringLiteral("99"), QString());
            FormCW1->Button3->click();
        });
        FormCW2->Button4->click();
        QCOMPARE(leftAfterEach, (QStringList{QString(), QString(), QString()}));
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from 收支表")).toInt(), 3);
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from 收支表 where 流入 = 99")).toInt(), 0);
        // Listed where their dates put them, newest first, not in the order of saving.
        const qint64 third = lastKey(f);
        QCOMPARE(f.listed(), (QList<qint64>{third, third - 1, third - 2}));
        // The inflows 1, 2 and 3 add up to 6.
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("6"));
    }

    // Closing the window with an unsaved new entry writes nothing, and the list stays empty.
    void closeBoxDiscardsANewEntry()
    {
        LedgerFixture f;
        f.start();
        onNextModal([](QWidget *w) {
            fill(QStringLiteral("5"), QString());
            w->close();
        });
        FormCW2->Button4->click();
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from 收支表")).toInt(), 0);
        QVERIFY(f.listed().isEmpty());
    }

    // Nothing is written until both amounts are numbers; the entry stays pending in the dialog.
    void refusesAmountsThatAreNoNumbers_data()
    {
        QTest::addColumn<QString>("inflow");
        QTest::addColumn<QString>("outflow");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("focused");
        QTest::newRow("thousands separator in 借入") << "1,000" << "" << "借入" << "Edit4";
        QTest::newRow("letters in 借入") << "abc" << "" << "借入" << "Edit4";
        QTest::newRow("letters in 贷出") << "" << "abc" << "贷出" << "Edit7";
        QTest::newRow("thousands separator in 贷出") << "5" << "1,000" << "贷出" << "Edit7";
        QTest::newRow("three decimals") << "0.125" << "" << "借入" << "Edit4";
    }
    // Each row runs twice, with Button2 and then with Button1, each on a fresh fixture so the
    // counts start at zero. A refusal must show exactly one box titled 提示信息 that names the field,
    // and it must put the focus on the wrong edit. For example, "0.125" has three decimals, so the
    // box names 借入 and focus goes to Edit4. In the "5" with "1,000" row a valid inflow alone does
    // not save either.
    void refusesAmountsThatAreNoNumbers()
    {
        QFETCH(QString, inflow);
        QFETCH(QString, outflow);
        QFETCH(QString, named);
        QFETCH(QString, focused);
        for (const char *button : {"Button2", "Button1"}) {
            LedgerFixture f;
            f.start();
            bool stillOpen = false;
            QString focus;
            int countMeanwhile = -1;
            onNextModal([&](QWidget *w) {
                fill(inflow, outflow);
                clickButton(w, button);
                stillOpen = w->isVisible();
                focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
                countMeanwhile = f.db().scalar(QStringLiteral("select count(*) from 收支表")).toInt();
                // Mended, the same entry saves.
                FormCW1->Edit4->setText(QStringLiteral("1000"));
                FormCW1->Edit7->setText(QString());
                FormCW1->Button2->click();
            });
            FormCW2->Button4->click();
            QVERIFY(stillOpen);
            QCOMPARE(countMeanwhile, 0);
            QCOMPARE(f.boxes.boxes().size(), 1);
            QCOMPARE(f.boxes.boxes().first().title, QStringLiteral("提示信息"));
            QVERIFY2(f.boxes.texts().first().contains(named), qPrintable(f.boxes.texts().first()));
            QCOMPARE(focus, focused);
            QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from 收支表")).toInt(), 1);
            QCOMPARE(f.db().scalar(QStringLiteral("select 流入 from 收支表")).toDouble(), 1000.0);
        }
    }

    // The update sets 往来单位 and 经办人 because Row has no fields for them. Button5 opens the dialog on
    // the only listed row. shown captures what it loaded, with the amounts displayed as "100" and
    // "5.5".
    void editsAnEntry()
    {
        LedgerFixture f;
        const qint64 key = f.addEntry({"2024-10-15", "房租", "3", "100", "5.5"});
        f.db().exec(QStringLiteral("update 收支表 set 往来单位 = '乙方', 经办人 = '李四' where 编号 = ?"), {key});
        f.start();
        QStringList shown;
        onNextModal([&](QWidget *) {
            shown << FormCW1->DateTimePicker1->date().toString(Qt::ISODate) << FormCW1->Edit1->text() << FormCW1->fl->text()
                  << FormCW1->Edit4->text() << FormCW1->Edit7->text() << FormCW1->Edit2->text() << FormCW1->Edit6->text();
            // The outflow emptied, the inflow changed; no picker opened.
            FormCW1->Edit7->clear();
            FormCW1->Edit4->setText(QStringLiteral("120.25"));
            FormCW1->Button2->click();
        });
        FormCW2->Button5->click();
        QCOMPARE(shown, (QStringList{QStringLiteral("2024-10-15"), QStringLiteral("房租"), QStringLiteral("3"),
                                      QStringLiteral("100"), QStringLiteral("5.5"), QStringLiteral("乙方"), QStringLiteral("李四")}));
        // The same key holds the change and the count stays 1, so saving an edit updates the row
        // rather than inserting a new one.
        const Stored s = stored(f, key);
        QCOMPARE(s.count, 1);
        QCOMPARE(s.inflow.toDouble(), 120.25);
        QCOMPARE(s.outflowType, QStringLiteral("null"));
        QCOMPARE(s.category, QStringLiteral("房租"));
        QCOMPARE(s.firstLevel, QStringLiteral("3"));
        QCOMPARE(s.date, QStringLiteral("2024-10-15"));
        // The list shows the change in place.
        QCOMPARE(FormCW2->DBGrid1->model()->index(0, 6).data().toString(), QStringLiteral("120.25"));
        QCOMPARE(FormCW2->DBGrid1->model()->index(0, 7).data().toString(), QString());
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("120.25"));
        QCOMPARE(FormCW2->DBEdit2->text(), QString());
    }

    // Button3 closes an edit without saving. The stored inflow stays 100, and both the grid and
    // the total still show "100".
    void closingAnEditKeepsTheEntry()
    {
        LedgerFixture f;
        const qint64 key = f.addEntry({"2024-10-15", "房租", "3", "100", ""});
        f.start();
        onNextModal([](QWidget *) {
            FormCW1->Edit4->setText(QStringLiteral("1"));
            FormCW1->Button3->click();
        });
        FormCW2->Button5->click();
        QCOMPARE(stored(f, key).inflow.toDouble(), 100.0);
        QCOMPARE(FormCW2->DBGrid1->model()->index(0, 6).data().toString(), QStringLiteral("100"));
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("100"));
    }

    void enterAndDoubleClickEditToo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("double-click") << "double-click";
    }
    // The list is newest first, so the click on row 1 selects the 2024-10-15 entry, whose category
    // is 房租. triggerChange then opens the edit by Enter or double-click. QTRY_COMPARE waits
    // because the dialog may open only after the event returns.
    void enterAndDoubleClickEditToo()
    {
        QFETCH(QString, how);
        LedgerFixture f;
        f.addEntry({"2024-10-15", "房租", "3", "", "1"});
        f.addEntry({"2024-10-16", "工资", "2", "2", ""});
        f.start();
        QVERIFY(QTest::qWaitForWindowExposed(FormCW2));
        QString opened;
        onNextModal([&](QWidget *w) {
            opened = FormCW1->Edit1->text();
            w->close();
        });
        QTest::mouseClick(FormCW2->DBGrid1->viewport(), Qt::LeftButton, {},
                          FormCW2->DBGrid1->visualRect(FormCW2->DBGrid1->model()->index(1, 0)).center());
        triggerChange(FormCW2, "Button5", FormCW2->DBGrid1, 1, how);
        QTRY_COMPARE(opened, QStringLiteral("房租"));
    }

    // With no rows there is nothing to change, so Button5 must open no modal window at all.
    void editOnAnEmptyListOpensNothing()
    {
        LedgerFixture f;
        f.start();
        QVERIFY(!opensModal([] { FormCW2->Button5->click(); }));
    }
};

QEN_TEST_MAIN(EntryDialogTest)
#include "tst_entry_dialog.moc"

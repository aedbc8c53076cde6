/*
 * Tests the shared dialogs (Form_delect, Form_save, Form8, FormAbout) and the SharedDialogs
 * helpers built on them: how each way out of a dialog maps to its result, Form8's input rules, the
 * about box's window state, ConfirmDelete, SelectComboItem, FillLookupCombo, AddLookupItem and
 * AskSaveOnClose, the last through the small local NameDialog. The dialogs are global pointers
 * that initTestCase creates once and cleanupTestCase destroys, so every test in between works on
 * the same instances and must leave them as it found them. Modal dialogs are driven by
 * execAnswered or opensModal, whose callback acts on the dialog while its event loop runs. A
 * BoxRecorder collects the message boxes raised during a test, and the tests compare their texts,
 * titles and kinds.
 */
#include "ModalDriving.h"
#include "TestKit.h"

#include "data/TDATA1.h"
#include "gui/FormConventions.h"
#include "gui/SharedDialogs.h"
#include "gui/TForm8.h"
#include "gui/TFormAbout.h"
#include "gui/TForm_delect.h"
#include "gui/TForm_save.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace qen::test;

namespace {

// Maps a data row's dialog name to its global instance; any name other than the two checked,
// "Form8" included, resolves to Form8.
QDialog *sharedDialog(const QString &name)
{
    if (name == QLatin1String("Form_delect"))
        return Form_delect;
    if (name == QLatin1String("Form_save"))
        return Form_save;
    return Form8;
}

// The smallest record dialog: one required name, OK as the unsaved-changes flag.
class NameDialog final : public QDialog
{
public:
    // The widgets are children of the dialog, so they are deleted with it; the three member
    // pointers never own them.
    NameDialog()
    {
        name = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("(&S)确定"), this);
        close = new QPushButton(QStringLiteral("(&C)关闭"), this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(name);
        layout->addWidget(ok);
        layout->addWidget(close);
        // OK becomes enabled when the user edits name, and the close handler reads that state as
        // "there are unsaved changes".
        qen::enableOkOnChange(ok, {name});
        // An empty name goes through failCheck, which the tests show raises the "请输入名称" box,
        // disables OK and puts the focus back in name; only a non-empty name ends the dialog with
        // 1.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (name->text().isEmpty())
                qen::failCheck(ok, name, QStringLiteral("请输入名称"));
            else
                done(1);
        });
        // Close hands the decision to AskSaveOnClose: a disabled OK closes at once with result 2,
        // an enabled one opens Form_save (see askSaveOnClose's rows).
        connect(close, &QPushButton::clicked, this, [this] { qen::AskSaveOnClose(this, ok); });
    }

    // What a caller does before showing it.
    void prepare(const QString &text)
    {
        // The text is set before OK is disabled, so a change signal fired by setText cannot leave
        // OK enabled.
        name->setText(text);
        ok->setEnabled(false);
        // Clears the previous run's result, so a later result() reads only what this run did; the
        // row that stays open expects this 0.
        setResult(0);
        show();
    }

    QLineEdit *name;
    QPushButton *ok;
    QPushButton *close;
};

} // namespace

// QtTest runs initTestCase first, then the other slots in declaration order (each _data slot
// feeding its test), then cleanupTestCase.
class SharedDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Every later test reads Form8, Form_save or Form_delect through these globals, so a failure
    // here leaves nothing to test.
    void initTestCase()
    {
        qen::createSharedDialogs();
        QVERIFY(Form_delect && Form_save && Form8 && FormAbout);
    }

    void cleanupTestCase()
    {
        // Destruction must also reset the globals to null, which the check below relies on.
        qen::destroySharedDialogs();
        QVERIFY(!Form_delect && !Form_save && !Form8 && !FormAbout);
    }

    // The first two checks pass only when the Chinese translations of Qt's own texts are loaded.
    void qtsOwnTextsAreChineseAndWindowsCarryTheSuitesIcon()
    {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
        QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("复制(&C)"));
        QVERIFY(!QApplication::windowIcon().isNull());
        // The ! applies to alpha() before the comparison, so this holds when the pixel at (16, 2)
        // of the 32-pixel icon is not fully transparent.
        QVERIFY(!QApplication::windowIcon().pixmap(32).toImage().pixelColor(16, 2).alpha() == 0);
    }

    // A sibling program asks for only the dialogs it uses; the flags select which are created.
    void siblingProgramsCreateOnlyWhatTheyCarry()
    {
        qen::destroySharedDialogs();
        qen::createSharedDialogs(qen::SharedDialog::Input);
        QVERIFY(Form8 && !Form_delect && !Form_save && !FormAbout);
        // Form8 from the first call is still there afterwards, so a later call adds dialogs to
        // those already made rather than replacing them.
        qen::createSharedDialogs(qen::SharedDialog::Delete | qen::SharedDialog::Save);
        QVERIFY(Form8 && Form_delect && Form_save && !FormAbout);
        qen::destroySharedDialogs();
        // Restores the full set the remaining tests expect.
        qen::createSharedDialogs();
    }

    // How each way out of a shared dialog maps to its result.
    void resultsOfTheSharedDialogs_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");
        // Four rows per dialog, twelve in all: only Button1 gives 1; Button2, Escape and the close
        // box all give 2.
        for (const char *d : {"Form_delect", "Form_save", "Form8"}) {
            QTest::addRow("%s Button1", d) << d << "Button1" << 1;
            QTest::addRow("%s Button2", d) << d << "Button2" << 2;
            QTest::addRow("%s Esc", d) << d << "Esc" << 2;
            QTest::addRow("%s close box", d) << d << "close" << 2;
        }
        // Return in Edit1 acts as Button1, so the result is 1.
        QTest::newRow("Form8 Enter in Edit1") << "Form8" << "EnterInEdit" << 1;
        // Return on a focused Button2 presses that button, not a default one, so Form_delect ends
        // with 2.
        QTest::newRow("Form_delect Enter on focused Button2") << "Form_delect" << "EnterOnButton2" << 2;
    }
    void resultsOfTheSharedDialogs()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, action);
        QFETCH(int, expected);
        BoxRecorder boxes;
        QDialog *dlg = sharedDialog(dialog);
        // Form8 refuses an empty Edit1 on Button1 (see the next test) and would stay open, so
        // every row fills it first.
        Form8->Edit1->setText(QStringLiteral("内容"));
        // execAnswered runs the dialog modally, calls the lambda while it is open, and returns
        // what exec returned.
        const int result = execAnswered(dlg, [action](QDialog *d) {
            if (action == QLatin1String("Esc")) {
                QTest::keyClick(d, Qt::Key_Escape);
            } else if (action == QLatin1String("close")) {
                d->close();
            } else if (action == QLatin1String("EnterInEdit")) {
                QTest::keyClick(child<QLineEdit>(d, QStringLiteral("Edit1")), Qt::Key_Return);
            } else if (action == QLatin1String("EnterOnButton2")) {
                auto *b = child<QPushButton>(d, QStringLiteral("Button2"));
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Return);
            } else {
                // Any other action is the object name of the button to click, "Button1" or
                // "Button2".
                clickButton(d, action.toLatin1().constData());
            }
        });
        QCOMPARE(result, expected);
        // No row may raise a message box on its way out.
        QVERIFY(boxes.boxes().isEmpty());
        // Whatever the way out, the dialog ends hidden.
        QVERIFY(!dlg->isVisible());
    }

    void form8RefusesEmptyTextAndKeepsTheFocusInTheEdit()
    {
        BoxRecorder boxes;
        Form8->Edit1->clear();
        bool stayedOpen = false;
        QWidget *focusAfterRefusal = nullptr;
        const int result = execAnswered(Form8, [&](QDialog *d) {
            // The focus is moved away from Edit1 first, so the check on focusAfterRefusal shows
            // the refusal moved it back.
            Form8->Button2->setFocus();
            clickButton(d, "Button1");
            // Read right after the refused click, before the second click closes the dialog.
            stayedOpen = d->isVisible();
            focusAfterRefusal = d->focusWidget();
            typeText(Form8->Edit1, QStringLiteral("华东区"));
            // With text in Edit1 the same button now ends exec with 1.
            clickButton(d, "Button1");
        });
        QVERIFY(stayedOpen);
        QCOMPARE(focusAfterRefusal, Form8->Edit1);
        // Exactly one box, from the first click only.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请输入内容")});
        QCOMPARE(boxes.boxes().first().title, QStringLiteral("提示信息"));
        QVERIFY(boxes.boxes().first().kind == qen::MessageBoxes::Kind::Info);
        QCOMPARE(result, 1);
        QCOMPARE(Form8->Edit1->text(), QStringLiteral("华东区"));
    }

    void form8TakesNoTwentyFirstCharacter()
    {
        const QString typed = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子");
        // Guards the data: each of these characters is one UTF-16 unit, so size() counts 21.
        QCOMPARE(typed.size(), 21);
        Form8->Edit1->clear();
        const int result = execAnswered(Form8, [&](QDialog *d) {
            typeText(Form8->Edit1, typed);
            clickButton(d, "Button1");
        });
        QCOMPARE(result, 1);
        // Typing 21 characters leaves the first 20, so Edit1 holds at most 20.
        QCOMPARE(Form8->Edit1->text(), typed.left(20));
    }

    void form8WithoutItsEnterHandlerIgnoresEnter()
    {
        // With the Enter handler off, Return in Edit1 must neither close the dialog nor count as
        // OK.
        Form8->setEnterClicksOk(false);
        Form8->Edit1->setText(QStringLiteral("模板"));
        bool stayedOpen = false;
        const int result = execAnswered(Form8, [&](QDialog *d) {
            Form8->Edit1->setFocus();
            QTest::keyClick(Form8->Edit1, Qt::Key_Return);
            stayedOpen = d->isVisible();
            clickButton(d, "Button2");
        });
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // Form8 changed for the tests after it.
        Form8->setEnterClicksOk(true);
        QVERIFY(stayedOpen);
        QCOMPARE(result, 2);
    }

    void aboutBoxStaysInFrontWithoutBlocking()
    {
        FormAbout->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormAbout));
        // Shown with show(), not exec(), so it is not modal and no modal widget is active while it
        // is up.
        QVERIFY(!FormAbout->isModal());
        QVERIFY(FormAbout->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(child<QLabel>(FormAbout, QStringLiteral("Label1"))->text(), QStringLiteral("软件名称：Quenvar 91"));
        // Image1 is a QLabel too; a non-null pixmap shows the picture was loaded.
        QVERIFY(!child<QLabel>(FormAbout, QStringLiteral("Image1"))->pixmap().isNull());
        FormAbout->close();
        QVERIFY(!FormAbout->isVisible());
    }

    // ConfirmDelete: only "(&S)确定" deletes, and only the current row.
    void confirmDeleteDeletesTheCurrentRowOnlyOnOk_data() { addDeleteAnswerRows(); }
    void confirmDeleteDeletesTheCurrentRowOnlyOnOk()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        TempProgramFolder folder;
        TDATA1 data;
        BoxRecorder boxes;
        // Row count before the call, so the after-count can prove that one row, and only one,
        // went.
        const int before = data.AC1.scalar(QStringLiteral("select count(*) from fl")).toInt();
        // Reopened and moved to the second record, so the deleted row is a chosen one rather than
        // whatever the dataset started on.
        data.chfl->reopen();
        data.chfl->setRecNo(2);
        // The name of that current row; after an OK answer no row of that name may remain.
        const QString target = data.chfl->fieldText(QStringLiteral("fl"));

        // Starts at the opposite of the expected value, so the check fails if ConfirmDelete never
        // returns.
        bool result = !deleted;
        // opensModal runs the first lambda, answers whatever modal window it opens with the
        // second, and reports whether one opened.
        const bool asked = opensModal([&] { result = qen::ConfirmDelete(data.chfl); },
                                      [answer](QWidget *w) { answerWith(w, answer); });
        QVERIFY(asked);
        QCOMPARE(result, deleted);
        const int after = data.AC1.scalar(QStringLiteral("select count(*) from fl")).toInt();
        // With the first row deleted instead, the count would drop too, but the name check below
        // would still find the target.
        QCOMPARE(after, deleted ? before - 1 : before);
        const int left = data.AC1.scalar(QStringLiteral("select count(*) from fl where fl=?"), {target}).toInt();
        QCOMPARE(left, deleted ? 0 : 1);
    }

    void confirmDeleteOnAnEmptyListAsksNothing()
    {
        TempProgramFolder folder;
        TDATA1 data;
        data.AC1.exec(QStringLiteral("delete from fl"));
        data.chfl->reopen();
        // Starts true, so the false checked below can only come from ConfirmDelete.
        bool result = true;
        QVERIFY(!opensModal([&] { result = qen::ConfirmDelete(data.chfl); }));
        QVERIFY(!result);
    }

    void selectComboItem_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        // Indexes: 0 请选择, 1 and 3 the separators, 2 the add item, 4 and 6 重要客户, 5 普通客户, 7 供应商.
        const QStringList items{"请选择", "----------", "添加新类别", "----------", "重要客户", "普通客户", "重要客户", "供应商"};
        QTest::newRow("present once") << items << 0 << "普通客户" << 5;
        // 重要客户 sits at 4 and 6; the later match, 6, is chosen.
        QTest::newRow("present twice: the later wins") << items << 0 << "重要客户" << 6;
        // A value not in the list leaves the index at 7 rather than resetting it.
        QTest::newRow("missing: selection stays") << items << 7 << "已改名的分类" << 7;
        // "vip" does not match "VIP", so the comparison is case-sensitive and the index stays 0.
        QTest::newRow("letter case counts") << QStringList{"请选择", "VIP"} << 0 << "vip" << 0;
        QTest::newRow("empty value matches nothing") << items << 5 << "" << 5;
    }
    void selectComboItem()
    {
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        QFETCH(QString, value);
        QFETCH(int, expected);
        QComboBox combo;
        combo.addItems(items);
        combo.setCurrentIndex(selected);
        // The tests show the helper either selects the last exact match or leaves the current
        // index alone.
        qen::SelectComboItem(&combo, value);
        QCOMPARE(combo.currentIndex(), expected);
    }

    void fillLookupComboListsTheFixedItemsThenTheTable_data()
    {
        QTest::addColumn<bool>("places");
        QTest::addColumn<QString>("addItem");
        QTest::newRow("categories") << false << "添加新类别";
        QTest::newRow("places") << true << "添加新地区";
    }
    void fillLookupComboListsTheFixedItemsThenTheTable()
    {
        QFETCH(bool, places);
        QFETCH(QString, addItem);
        TempProgramFolder folder;
        TDATA1 data;
        qen::Dataset *ds = places ? data.city : data.chfl;
        qen::Connection &conn = places ? data.AC2 : data.AC1;
        const QString table = places ? QStringLiteral("city") : QStringLiteral("fl");
        // Another window left the dataset on a narrower statement; the combo still lists all.
        ds->reopen(QStringLiteral("select * from %1 where qenid < 0").arg(table));
        QComboBox combo;
        // A stale item that must be gone afterwards: the combo is refilled, not appended to.
        combo.addItem(QStringLiteral("旧内容"));
        // The dataset and table come from the places or categories database, and the LookupAddItem
        // value picks the add-item text checked below.
        qen::FillLookupCombo(&combo, ds, table, table, places ? qen::LookupAddItem::Place : qen::LookupAddItem::Category);

        // Four fixed items always come first: prompt, separator, add item, separator.
        QStringList expected{"请选择", "----------", addItem, "----------"};
        // group_concat joins the column's values in qenid order with '|', and the split below
        // turns them back into a list; this holds as long as no value contains a '|'.
        const auto rows = conn.scalar(QStringLiteral("select group_concat(%1, '|') from (select %1 from %2 order by qenid)")
                                          .arg(table, table)).toString();
        expected += rows.split(QLatin1Char('|'));
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown << combo.itemText(i);
        QCOMPARE(shown, expected);
    }

    void addLookupItemStoresTheTypedValueAtOnce_data()
    {
        QTest::addColumn<int>("choose");     // combo index chosen by the user
        QTest::addColumn<QString>("answer"); // how Form8 is answered
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("added");
        // Index 2 is the "添加新地区" item FillLookupCombo puts third; choosing it opens Form8, and OK
        // with 华南区 stores it.
        QTest::newRow("add item, OK") << 2 << "华南区" << true << true;
        // An empty answer closes Form8 instead of confirming, so nothing is stored.
        QTest::newRow("add item, closed") << 2 << "" << true << false;
        // Index 4 is the first real place, which opens no dialog.
        QTest::newRow("an ordinary value asks nothing") << 4 << "" << false << false;
    }
    void addLookupItemStoresTheTypedValueAtOnce()
    {
        QFETCH(int, choose);
        QFETCH(QString, answer);
        QFETCH(bool, asks);
        QFETCH(bool, added);
        TempProgramFolder folder;
        TDATA1 data;
        QComboBox combo;
        qen::FillLookupCombo(&combo, data.city, QStringLiteral("city"), QStringLiteral("city"), qen::LookupAddItem::Place);
        // Counts taken after filling, so the checks below see only what AddLookupItem adds.
        const int itemsBefore = combo.count();
        const int rowsBefore = data.AC2.scalar(QStringLiteral("select count(*) from city")).toInt();
        // The user's choice must be in place before the call, because AddLookupItem acts on the
        // current index.
        combo.setCurrentIndex(choose);

        bool result = !added;
        const bool opened = opensModal([&] { result = qen::AddLookupItem(&combo, data.city, QStringLiteral("city")); },
                                       [answer](QWidget *w) {
                                           // Form8 must open with an empty Edit1 even though
                                           // earlier tests left text in it.
                                           QCOMPARE(Form8->Edit1->text(), QString());
                                           if (answer.isEmpty()) {
                                               w->close();
                                           } else {
                                               Form8->Edit1->setText(answer);
                                               clickButton(w, "Button1");
                                           }
                                       });
        QCOMPARE(opened, asks);
        QCOMPARE(result, added);
        // Even after an item is added, the selection stays on the index the user chose.
        QCOMPARE(combo.currentIndex(), choose);
        QCOMPARE(combo.count(), itemsBefore + (added ? 1 : 0));
        const int rowsAfter = data.AC2.scalar(QStringLiteral("select count(*) from city")).toInt();
        QCOMPARE(rowsAfter, rowsBefore + (added ? 1 : 0));
        if (added) {
            // A new value is appended as the last item and stored as exactly one row.
            QCOMPARE(combo.itemText(combo.count() - 1), answer);
            QCOMPARE(data.AC2.scalar(QStringLiteral("select count(*) from city where city=?"), {answer}).toInt(), 1);
        }
    }

    // Closing a record dialog by its close button, by the state of OK and the save prompt's answer.
    void askSaveOnClose_data()
    {
        QTest::addColumn<bool>("changed");    // the user edited after the caller prepared it
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer");  // Form_save's answer
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("messages");
        // OK is still disabled from prepare, so close asks nothing and ends with 2.
        QTest::newRow("unchanged closes without asking") << false << "张三" << "" << false << false << 2 << QStringList{};
        // Button1 of Form_save is 保存: it runs OK's check, and a valid name ends the dialog with 1.
        QTest::newRow("保存 with valid input ends with OK") << true << "张三" << "Button1" << true << false << 1 << QStringList{};
        // Saving with an empty name fails the check: the box is raised, the dialog stays open, and
        // the result keeps prepare's 0.
        QTest::newRow("保存 with a failed check stays open") << true << "" << "Button1" << true << true << 0 << QStringList{"请输入名称"};
        QTest::newRow("不需要 closes without result") << true << "张三" << "Button2" << true << false << 2 << QStringList{};
        QTest::newRow("prompt's close box closes without result") << true << "张三" << "close" << true << false << 2 << QStringList{};
    }
    void askSaveOnClose()
    {
        QFETCH(bool, changed);
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(bool, asks);
        QFETCH(bool, stillOpen);
        QFETCH(int, result);
        QFETCH(QStringList, messages);
        BoxRecorder boxes;
        NameDialog dlg;
        // Every row starts from the same state: old text 李四 and OK disabled.
        dlg.prepare(QStringLiteral("李四"));
        QVERIFY(!dlg.ok->isEnabled());
        if (changed) {
            // For the row with empty text, the clear is the only edit, and OK must still come out
            // enabled.
            dlg.name->clear();
            typeText(dlg.name, text);
            QVERIFY(dlg.ok->isEnabled());
        }
        // The click on close either opens Form_save, which the second lambda answers, or closes
        // the dialog with no prompt.
        const bool opened = opensModal([&] { QTest::mouseClick(dlg.close, Qt::LeftButton); }, [answer](QWidget *w) {
            QCOMPARE(w, static_cast<QWidget *>(Form_save));
            answerWith(w, answer);
        });
        QCOMPARE(opened, asks);
        QCOMPARE(dlg.isVisible(), stillOpen);
        // 0 only in the still-open row, from prepare's setResult(0); the others show how close
        // ended it.
        QCOMPARE(dlg.result(), result);
        QCOMPARE(boxes.texts(), messages);
    }

    void aFailedCheckDisablesOkUntilTheNextChange()
    {
        BoxRecorder boxes;
        NameDialog dlg;
        dlg.prepare(QStringLiteral("李四"));
        // Clearing the name counts as a change and enables OK, so the click below reaches the
        // check.
        dlg.name->clear();
        QVERIFY(dlg.ok->isEnabled());
        // An empty name fails the check.
        QTest::mouseClick(dlg.ok, Qt::LeftButton);

        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请输入名称")});
        QCOMPARE(boxes.boxes().first().title, QStringLiteral("提示信息"));
        QVERIFY(dlg.isVisible());
        // The failed check disabled OK until the next edit.
        QVERIFY(!dlg.ok->isEnabled());
        QCOMPARE(dlg.focusWidget(), dlg.name);

        // Closing right after the failure does not ask.
        QVERIFY(!opensModal([&] { QTest::mouseClick(dlg.close, Qt::LeftButton); }));
        // With OK disabled, close sees nothing unsaved and ends with 2 without asking.
        QCOMPARE(dlg.result(), 2);

        // prepare shows the dialog again and resets OK and the result for a second round.
        dlg.prepare(QString());
        typeText(dlg.name, QStringLiteral("王"));
        QVERIFY(dlg.ok->isEnabled());
        QTest::mouseClick(dlg.ok, Qt::LeftButton);
        // One typed character enables OK again, and a valid name ends with 1.
        QCOMPARE(dlg.result(), 1);
    }
};

QEN_TEST_MAIN(SharedDialogsTest)
#include "tst_shared_dialogs.moc"

// The template manager's roads: create, refuse bad names, overwrite or keep, edit, delete, and
// the placeholder reference.
#include "ModalDriving.h"
#include "ScratchMount.h"
#include "TestKit.h"

#include "gui/DataGrid.h"
#include "gui/DesktopOpener.h"
#include "gui/TForm8.h"
#include "gui/TForm_delect.h"
#include "gui/TForm_save.h"
#include "store/Dataset.h"
#include "stenwright/TForm1.h"
#include "stenwright/TForm3.h"
#include "stenwright/TForm4.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace qen;
using namespace qen::test;
using namespace stenwright;

namespace {
// Reads a whole file so tests can compare bytes. A file that cannot be opened gives an empty
// array, so two missing files compare as equal.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Drives the template window end to end. Each test gets a fresh temporary program folder, a
// message-box recorder and a new main window. Results are judged by four things: the Temp rows,
// the files under the template folder, the recorded boxes and the paths handed to the desktop
// opener.
class StenwrightTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    // Tests read each recorded box's count, kind, title and text, and queueAnswer sets the reply
    // the next box returns.
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<TForm1> m_window;
    // Local paths the desktop opener was asked to open, collected by the hook set in init in place
    // of launching anything.
    QStringList m_opened;

    // Path of a file in the temporary folder's template subfolder; for example "a.docx" gives the
    // folder's "template/a.docx".
    QString templateFile(const QString &name) const { return m_folder->file(QStringLiteral("template/") + name); }
    // Counts Temp rows through the window's own connection. The default condition "1" counts every
    // row, and values bind to the ? marks in order.
    int rows(const QString &where = QStringLiteral("1"), const QVariantList &values = {})
    {
        return m_window->ac1.scalar(QStringLiteral("select count(*) from Temp where ") + where, values).toInt();
    }

    // Fills the add dialog when it shows and presses OK; a refused name leaves it open, and the
    // close button then ends it.
    void answerAddDialog(const QString &category, const QString &name, const QString &description)
    {
        // Registered before the main window's add button is pressed, so the handler is already
        // waiting when the dialog appears.
        whenModal<TForm3>([=](TForm3 *d) {
            d->lb->setCurrentText(category);
            d->Fname->setFocus();
            typeText(d->Fname, name);
            typeText(d->sm, description);
            clickButton(d, "Button1");
            // Still visible after OK means the name was refused; pressing Button2 then closes the
            // dialog so the test can go on.
            if (d->isVisible())
                clickButton(d, "Button2");
        });
    }

private slots:
    // Runs before every test function, so each starts with an empty opener list, no recorded boxes
    // and a fresh folder.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_boxes = std::make_unique<BoxRecorder>();
        m_opened.clear();
        // URLs are stored as local paths so they can be compared directly with templateFile
        // results.
        DesktopOpener::setOpenHook([this](const QUrl &url) { m_opened << url.toLocalFile(); });
        m_window = std::make_unique<TForm1>();
        m_window->show();
    }
    // Pending modal handlers are dropped first so none fires in a later test. The window goes
    // before the opener hook is cleared and the folder is removed.
    void cleanup()
    {
        cancelModalWatchers();
        m_window.reset();
        DesktopOpener::setOpenHook({});
        m_boxes.reset();
        m_folder.reset();
    }

    // Covers the whole add path: the add dialog, the reference dialog (TForm4) that follows it,
    // the copied file, the opened file and the stored row.
    void newTemplateIsCopiedListedOpenedAndExplained()
    {
        answerAddDialog(QStringLiteral("产品资料"), QStringLiteral("产品介绍"), QStringLiteral("打印产品资料"));
        QStringList items;
        int placeholders = -1;
        // The reference dialog collects its category list and chooses one category. Pressing
        // Return on its grid then fills the three edits, which are checked against fixed values.
        whenModal<TForm4>([&](TForm4 *d) {
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                items << d->ComboBox1->itemText(i);
            QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("请选择"));
            d->ComboBox1->setCurrentText(QStringLiteral("产品销售记录"));
            d->ComboBox1Click();
            placeholders = d->DBGrid1->model()->rowCount();
            d->DBGrid1->setFocus();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
            QCOMPARE(d->Edit1->text(), QStringLiteral("Q_xsgmr"));
            QCOMPARE(d->Edit2->text(), QStringLiteral("购买人"));
            QCOMPARE(d->Edit3->text(), QStringLiteral("T_date"));
            clickButton(d, "Button1");
        });
        // Button1 on the main window starts the add; both handlers above are already waiting for
        // their dialogs.
        clickButton(m_window.get(), "Button1");

        // Four entries: the prompt item first, then three categories.
        QCOMPARE(items, (QStringList{QStringLiteral("请选择"), QStringLiteral("产品资料"), QStringLiteral("产品销售记录"),
                                     QStringLiteral("公司信息")}));
        QCOMPARE(placeholders, 7);
        const QString file = templateFile(QStringLiteral("产品介绍.docx"));
        // A new template starts as a byte-for-byte copy of the blank template.docx.
        QCOMPARE(bytesOf(file), bytesOf(templateFile(QStringLiteral("template.docx"))));
        // The new file is opened exactly once, and no message box appears on this path.
        QCOMPARE(m_opened, QStringList{file});
        // The stored path is relative to the program folder with a forward slash. All four columns
        // must match in a single row.
        QCOMPARE(rows(QStringLiteral("dir = ? and lb = ? and Fname = ? and sm = ?"),
                      {QStringLiteral("template/产品介绍.docx"), QStringLiteral("产品资料"), QStringLiteral("产品介绍"),
                       QStringLiteral("打印产品资料")}), 1);
        // The window's dataset already holds the new row, without a reopen by the test.
        QCOMPARE(m_window->Temp->recordCount(), 1);
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // Names that would leave the template folder, or hit the blank template, are refused in the
    // dialog; nothing is written.
    void badNamesAreRefusedInTheDialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Each row pairs a name with a fragment of the expected prompt; the box text must contain
        // it, not equal it. The upper-case "TEMPLATE" row shows the clash with the blank template
        // ignores letter case.
        QTest::newRow("empty") << QString() << QStringLiteral("请输入文件名称");
        QTest::newRow("climbing out") << QStringLiteral("../data/qendata") << QStringLiteral("不能包含");
        QTest::newRow("the blank") << QStringLiteral("TEMPLATE") << QStringLiteral("空白模板");
        QTest::newRow("trailing dot") << QStringLiteral("a.") << QStringLiteral("结尾");
    }
    void badNamesAreRefusedInTheDialog()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Snapshot of the blank template, used to show that a refused name never overwrote it.
        const QByteArray blank = bytesOf(templateFile(QStringLiteral("template.docx")));
        bool okDisabled = false, stayedOpen = false;
        whenModal<TForm3>([&](TForm3 *d) {
            typeText(d->Fname, name);
            // OK is enabled by hand so that even the empty-name row reaches the check; after the
            // refusal it must be disabled again.
            d->Button1->setEnabled(true);
            clickButton(d, "Button1");
            stayedOpen = d->isVisible();
            okDisabled = !d->Button1->isEnabled();
            clickButton(d, "Button2");   // OK disabled: closes without asking
        });
        clickButton(m_window.get(), "Button1");
        QVERIFY(stayedOpen);
        QVERIFY(okDisabled);
        // Exactly one box, the refusal; closing through Button2 adds none.
        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(m_boxes->boxes().first().title, QStringLiteral("提示信息"));
        QVERIFY2(m_boxes->boxes().first().text.contains(message), qPrintable(m_boxes->boxes().first().text));
        QCOMPARE(rows(), 0);
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(bytesOf(templateFile(QStringLiteral("template.docx"))), blank);
    }

    void sameNameAsksBeforeResetting_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(QMessageBox::Ok);
        QTest::newRow("Cancel") << int(QMessageBox::Cancel);
    }
    void sameNameAsksBeforeResetting()
    {
        QFETCH(int, answer);
        // The first pass creates the file normally and closes the reference dialog that follows.
        answerAddDialog(QStringLiteral("客户资料"), QStringLiteral("信函"), QString());
        whenModal<TForm4>([](TForm4 *d) { clickButton(d, "Button1"); });
        clickButton(m_window.get(), "Button1");
        // The file is overwritten with distinct bytes so the second add shows whether it reset the
        // file.
        QFile f(templateFile(QStringLiteral("信函.docx")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("designed");
        f.close();

        // The queued answer is the reply to the overwrite question asked by the second add.
        m_boxes->queueAnswer(answer);
        answerAddDialog(QStringLiteral("客户资料"), QStringLiteral("信函"), QString());
        // The template's own dialog follows only when the file was reset.
        const bool ok = answer == QMessageBox::Ok;
        bool followed = false;
        // Waits up to 15000 ms. Required makes a missing dialog a failure only in the OK case;
        // Optional lets it never appear.
        whenModal<TForm4>([&followed](TForm4 *d) { followed = true; clickButton(d, "Button1"); }, 15000,
                          ok ? ModalWatch::Required : ModalWatch::Optional);
        clickButton(m_window.get(), "Button1");
        QCOMPARE(followed, ok);
        // Removes the handler still waiting in the Cancel case before the checks run.
        cancelModalWatchers();

        QCOMPARE(m_boxes->boxes().size(), 1);
        const MessageBoxes::Box box = m_boxes->boxes().first();
        QCOMPARE(box.kind, MessageBoxes::Kind::OkCancel);
        QCOMPARE(box.title, QStringLiteral("Dalvinor Inc."));
        // The overwrite question's text is compared in full and names the clashing file.
        QCOMPARE(box.text, QStringLiteral("已有名件:信函.docx存在,是否覆盖?"));
        // Accepting adds a second row for the same path instead of replacing the first: 2 rows
        // with OK, 1 with Cancel.
        QCOMPARE(rows(QStringLiteral("dir = ?"), {QStringLiteral("template/信函.docx")}), ok ? 2 : 1);
        QCOMPARE(bytesOf(templateFile(QStringLiteral("信函.docx"))),
                 ok ? bytesOf(templateFile(QStringLiteral("template.docx"))) : QByteArray("designed"));
        // One open per accepted add: 2 with OK, 1 with Cancel.
        QCOMPARE(m_opened.size(), ok ? 2 : 1);
    }

    void editOpensTheFileAndTheReference()
    {
        // The first row is stored with a backslash, yet the file expected to open is
        // templateFile("a.docx"). The second row climbs out of the folder with "..".
        m_window->ac1.exec(QStringLiteral("insert into Temp (sm, lb, dir, Fname) values ('x', '客户资料', 'template\\a.docx', 'a')"));
        m_window->ac1.exec(QStringLiteral("insert into Temp (sm, lb, dir, Fname) values ('y', '其他', 'template/../setup.ini', 'b')"));
        QFile(templateFile(QStringLiteral("template.docx"))).copy(templateFile(QStringLiteral("a.docx")));
        // Reopened so the dataset sees rows inserted directly through SQL.
        m_window->Temp->reopen();

        QStringList items;
        int shown = -1;
        whenModal<TForm4>([&](TForm4 *d) {
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                items << d->ComboBox1->itemText(i);
            // One category is chosen, then the prompt item again, to check how the list behaves
            // after a switch back.
            d->ComboBox1->setCurrentText(QStringLiteral("客户反馈"));
            d->ComboBox1Click();
            d->ComboBox1->setCurrentText(QStringLiteral("请选择"));
            d->ComboBox1Click();   // keeps the list shown
            shown = d->DBGrid1->model()->rowCount();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // A double-click on grid row 0 is expected to act as Button2 does and edit the first row.
        triggerChange(m_window.get(), "Button2", m_window->DBGrid1, 0, QStringLiteral("double-click"));
        QCOMPARE(m_opened, QStringList{templateFile(QStringLiteral("a.docx"))});
        // Six category entries for the first row's known category, against zero for the unknown
        // one below.
        QCOMPARE(items.size(), 6);
        QCOMPARE(shown, 4);

        // A stored path leading out of the template folder is not opened; the reference window
        // still shows, with no category for an unknown kind.
        m_window->Temp->setRecNo(2);
        int count = -1;
        whenModal<TForm4>([&](TForm4 *d) {
            count = d->ComboBox1->count();
            clickButton(d, "Button1");
        });
        clickButton(m_window.get(), "Button2");
        // An unknown category gives an empty category list.
        QCOMPARE(count, 0);
        // The count stays at one from before: the path outside the folder added no open, only the
        // one box.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_boxes->boxes().size(), 1);
        QVERIFY(m_boxes->boxes().first().text.contains(QStringLiteral("不在模板文件夹中")));
    }

    void deleteAsksAndKeepsASharedFile()
    {
        // Two rows share one file, so deleting the first must leave the file for the second.
        for (int k = 0; k < 2; ++k)
            m_window->ac1.exec(QStringLiteral("insert into Temp (sm, lb, dir, Fname) values ('x', '客户资料', 'template/a.docx', 'a')"));
        QFile(templateFile(QStringLiteral("template.docx"))).copy(templateFile(QStringLiteral("a.docx")));
        m_window->Temp->reopen();

        // Closing the confirmation by its close box deletes nothing.
        onNextModal([](QWidget *w) { w->close(); });
        // Button3 deletes the current row after a confirmation dialog.
        clickButton(m_window.get(), "Button3");
        QCOMPARE(rows(), 2);

        onNextModal([](QWidget *w) { clickButton(w, "Button1"); });
        clickButton(m_window.get(), "Button3");
        // One row is gone, but the file stays because the remaining row still points at it.
        QCOMPARE(rows(), 1);
        QVERIFY(QFile::exists(templateFile(QStringLiteral("a.docx"))));

        onNextModal([](QWidget *w) { clickButton(w, "Button1"); });
        clickButton(m_window.get(), "Button3");
        // Removing the last row that points at the file also removes the file, and the blank
        // template is left in place.
        QCOMPARE(rows(), 0);
        QVERIFY(!QFile::exists(templateFile(QStringLiteral("a.docx"))));
        QVERIFY(QFile::exists(templateFile(QStringLiteral("template.docx"))));

        // An empty list asks nothing.
        QVERIFY(!opensModal([this] { clickButton(m_window.get(), "Button3"); }));
    }

    // Closing the add dialog with unsaved input asks the save prompt; "save" runs OK, whose
    // check still refuses a bad name and keeps the dialog open.
    void closingWithChangesAsksToSave()
    {
        // Set inside the handler and checked after the dialog closes, because checks inside a
        // modal handler cannot stop the outer test.
        bool stayedOpen = false;
        whenModal<TForm3>([&](TForm3 *d) {
            // A slash makes this a refused name.
            typeText(d->Fname, QStringLiteral("a/b"));
            // Nested so the save-prompt handler exists only while the add dialog is open. Button1
            // on the prompt chooses to save, which runs OK's check.
            whenModal<TForm_save>([](TForm_save *s) { clickButton(s, "Button1"); });
            clickButton(d, "Button2");
            // Polled, because the refusal and the disabling of OK may only happen after further
            // event processing.
            QTRY_VERIFY(!d->Button1->isEnabled());
            stayedOpen = d->isVisible();
            typeText(d->Fname, QStringLiteral("c"));   // the next change enables OK again
            // The final name is set directly, after the typed change has enabled OK again.
            d->Fname->setText(QStringLiteral("合同"));
            whenModal<TForm_save>([](TForm_save *s) { clickButton(s, "Button1"); });
            clickButton(d, "Button2");
        });
        whenModal<TForm4>([](TForm4 *d) { clickButton(d, "Button1"); });
        clickButton(m_window.get(), "Button1");
        QVERIFY(stayedOpen);
        // One box only: the refusal of "a/b". The accepted save asks nothing.
        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(rows(QStringLiteral("Fname = ?"), {QStringLiteral("合同")}), 1);
        QVERIFY(QFile::exists(templateFile(QStringLiteral("合同.docx"))));
    }

    void editingAMissingFileSaysSo()
    {
        // This row points at a file that is never created.
        m_window->ac1.exec(QStringLiteral("insert into Temp (sm, lb, dir, Fname) values ('x', '客户资料', 'template/gone.docx', 'gone')"));
        m_window->Temp->reopen();
        whenModal<TForm4>([](TForm4 *d) { clickButton(d, "Button1"); });
        clickButton(m_window.get(), "Button2");
        // Nothing is opened, and the single box says the template file cannot be found.
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_boxes->boxes().size(), 1);
        QVERIFY(m_boxes->boxes().first().text.contains(QStringLiteral("找不到模板文件")));
    }

    // Editing follows a stored name as stored and every link to its end: a file outside the
    // template folder, or one that differs by a blank or tab, is never opened.
    void editingAStoredNameLeadingElsewhereOpensNothing_data()
    {
        QTest::addColumn<QString>("dir");
        // Row one is a chain: chain.docx links to b.docx, which links to a file outside the
        // folder. In the other rows, a.docx exists, so trimming blanks would open it; opening
        // nothing shows the stored path is used exactly as written.
        QTest::newRow("chain of links out") << QStringLiteral("template/chain.docx");
        QTest::newRow("leading blank") << QStringLiteral(" template/a.docx");
        QTest::newRow("trailing blank") << QStringLiteral("template/a.docx ");
        QTest::newRow("trailing tab") << QStringLiteral("template/a.docx\t");
    }
    void editingAStoredNameLeadingElsewhereOpensNothing()
    {
        QFETCH(QString, dir);
        QFile(templateFile(QStringLiteral("template.docx"))).copy(templateFile(QStringLiteral("a.docx")));
        // The outside file sits in the program folder, one level above the template folder.
        QFile(templateFile(QStringLiteral("template.docx"))).copy(m_folder->file(QStringLiteral("outside.docx")));
        QVERIFY(QFile::link(m_folder->file(QStringLiteral("outside.docx")), templateFile(QStringLiteral("b.docx"))));
        QVERIFY(QFile::link(templateFile(QStringLiteral("b.docx")), templateFile(QStringLiteral("chain.docx"))));
        m_window->ac1.exec(QStringLiteral("insert into Temp (sm, lb, dir, Fname) values ('x', '客户资料', ?, 'a')"), {dir});
        m_window->Temp->reopen();
        whenModal<TForm4>([](TForm4 *d) { clickButton(d, "Button1"); });
        clickButton(m_window.get(), "Button2");
        QVERIFY2(m_opened.isEmpty(), qPrintable(m_opened.join(u',')));
        // Each refusal is reported in one box.
        QCOMPARE(m_boxes->boxes().size(), 1);
    }

    // A new template that cannot be written says why in Chinese, naming the file, and adds no row.
    void aNewTemplateThatCannotBeWrittenSaysWhy_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("cause");
        QTest::newRow("disk full") << true << QStringLiteral("磁盘空间已满");
        QTest::newRow("read-only mount") << false << QStringLiteral("是只读的");
    }
    void aNewTemplateThatCannotBeWrittenSaysWhy()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, cause);
        // A scratch mount of 1 << 20 bytes (1 MiB). The row is skipped when the machine cannot
        // provide one.
        ScratchMount mount(1 << 20);
        if (!mount.ok())
            QSKIP(mount.skipReason());
        const QByteArray blank = bytesOf(templateFile(QStringLiteral("template.docx")));
        // The template folder is replaced by a link into the mount, so writing a new template hits
        // the mount's limits.
        QVERIFY(QDir(m_folder->file(QStringLiteral("template"))).removeRecursively());
        QVERIFY(QFile::link(mount.path(), m_folder->file(QStringLiteral("template"))));
        QFile f(mount.filePath(QStringLiteral("template.docx")));
        // The blank template is written into the mount before it is filled or made read-only, so
        // the copy has a source.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(blank) == blank.size());
        f.close();
        if (diskFull)
            mount.fill();
        else
            QVERIFY(mount.makeReadOnly());
        answerAddDialog(QStringLiteral("客户资料"), QStringLiteral("报价单"), QString());
        clickButton(m_window.get(), "Button1");
        QCOMPARE(m_boxes->boxes().size(), 1);
        const QString text = m_boxes->boxes().first().text;
        // The message must name both the cause and the file being created.
        QVERIFY2(text.contains(cause) && text.contains(QStringLiteral("报价单.docx")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Cannot")) && !text.contains(QStringLiteral("quenvar-unfinished")), qPrintable(text));
        QCOMPARE(rows(), 0);
        // A failed write leaves no partial file, no row and nothing opened.
        QVERIFY(!QFile::exists(templateFile(QStringLiteral("报价单.docx"))));
        QVERIFY(m_opened.isEmpty());
    }

    void sharedDialogsAreTheProgramsOwn()
    {
        // Form_delect, Form8 and Form3 are program-wide dialogs; their titles and field limits are
        // checked directly.
        QVERIFY(Form_delect && Form8);
        QCOMPARE(Form_delect->windowTitle(), QStringLiteral("删除"));
        QCOMPARE(Form8->windowTitle(), QStringLiteral("请输入内容"));
        // Input limits: 50 characters for Fname and 150 for sm.
        QCOMPARE(Form3->Fname->maxLength(), 50);
        QCOMPARE(Form3->sm->maxLength(), 150);
    }

    void gridsAndTitles()
    {
        QCOMPARE(captions(m_window->findChild<DataGrid *>("DBGrid1")), QStringList({"编号", "说明", "类别", "文件路径"}));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("模板管理"));
        QCOMPARE(Form3->windowTitle(), QStringLiteral("添加模板"));
        QCOMPARE(Form4->windowTitle(), QStringLiteral("引用说明"));
        // The reference grid's headers are read while the form is shown, then it is hidden again.
        Form4->show();
        QCOMPARE(captions(Form4->findChild<DataGrid *>("DBGrid1")), QStringList({"编号", "引用名", "说明"}));
        Form4->hide();
    }

    // Collects the horizontal header label of every model column, in column order.
    static QStringList captions(QAbstractItemView *grid)
    {
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        return titles;
    }
};

// QEN_TEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QEN_TEST_MAIN(StenwrightTest)
#include "tst_Stenwright.moc"

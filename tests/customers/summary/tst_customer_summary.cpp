/*
 * Qt Test cases for the customer summary window TFormCh_in, run against a fresh SummaryFixture per
 * test that seeds tables through SQL on AC1 or AC3. A summary is either opened modally through
 * withSummary, whose callback runs while it is up, or taken already filled through filled(key).
 * Dialogs are answered by whenModal handlers, which must be registered before the click that opens
 * the dialog. Results are read back from database counts, grid models and the messages BoxRecorder
 * collects. Open and start hooks capture URLs and programs instead of launching anything, and each
 * test clears its hook so later tests run without it.
 */
#include "SummaryFixture.h"
#include "DocumentDialogAnswers.h"

#include "data/DateText.h"
#include "gui/DataGrid.h"
#include "gui/DesktopOpener.h"
#include "gui/ProgramLauncher.h"
#include "gui/TForm_delect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace qen::test;

namespace {

// A cell by the column's place on screen.
QString cell(qen::DataGrid *grid, int row, int visualColumn)
{
    // Maps the on-screen column to the model's logical column first, so moved columns still read
    // what the user sees; cell(grid, 0, 6) is row 0 of whatever column is shown seventh.
    return grid->model()->index(row, grid->horizontalHeader()->logicalIndex(visualColumn)).data().toString();
}

// Header titles in on-screen order, skipping hidden sections, so the comparison matches what a
// user would read across the grid.
QStringList titles(qen::DataGrid *grid)
{
    QStringList out;
    auto *header = grid->horizontalHeader();
    // v walks visual positions 0..count-1; logicalIndex turns each into the model column that
    // holds its data.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical))
            out << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return out;
}

// Queues an answer for the next delete confirmation; the tests show result 1 lets the delete go
// ahead and 2 leaves the row in place.
void answerDelete(int result)
{
    whenModal<TForm_delect>([result](TForm_delect *d) { d->done(result); }, 5000);
}

} // namespace

// Each slot builds its own fixture, so no test depends on rows or files left by another.
class CustomerSummaryTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, cancelling modal watchers between tests.
    void cleanup() { cancelModalWatchers(); }

    // Each tab lists only the shown customer's rows (related customers by their owner), with the
    // grid's own titles and memo cuts.
    void listsTheCustomersOwnRows()
    {
        // A gets three child tables filled twice and B once, so counts of 2 prove that B's rows
        // are filtered out.
        SummaryFixture f;
        // The returned key is the customer's qenid, which later queries use as cid and zid.
        const QString a = f.addCustomer(QStringLiteral("张三"), QStringLiteral("zs@example.com"), QStringLiteral("021-1"));
        const QString b = f.addCustomer(QStringLiteral("李四"));
        // Twenty-four characters, longer than any of the three memo cuts checked below.
        const QString longText = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯");
        // A appears twice, so A gets two rows in each of these tables and B gets one.
        for (const QString &owner : {a, a, b}) {
            f.data.AC1.exec("insert into gmcp (name, cid, cjdate, gmcp, sl) values ('x', ?, '2024-5-1', '茶', '1')", {owner});
            f.data.AC1.exec("insert into fk (fkr, cid, fkxx) values ('x', ?, ?)", {owner, longText});
            f.data.AC1.exec("insert into file (cid, filename, filedir) values (?, 'a', 'Documents\\a.doc')", {owner});
            f.data.AC1.exec("insert into newlxfs (cid, lxfs, lr) values (?, 'QQ', '123')", {owner});
            f.data.AC3.exec("insert into bf (cid, custom, bfdate, bfjl) values (?, 'x', '2024-5-1', ?)", {owner, longText});
            f.data.AC3.exec("insert into sj (cid, fl, txdate, bz) values (?, '生日', '2024-5-1', ?)", {owner, longText});
        }
        // Rows whose cid is A's key but which belong to B: the side panel goes by zid.
        f.data.AC1.exec("insert into xggh (zid, cid, xggh) values (?, ?, '李四')", {a, b});
        // Its cid is A's key but its zid is B's, so it must not show on A's summary; this is why
        // the seventh grid expects 1 and not 2.
        f.data.AC1.exec("insert into xggh (zid, cid, xggh) values (?, ?, '张三')", {b, a});

        // Filled from inside the callback, because the grids are only readable while the modal
        // summary is open; the checks run after it returns.
        int rows[7] = {};
        QStringList cuts, header, dealTitles;
        bool mail = false;
        f.withSummary(a, [&](TFormCh_in *w) {
            // Grid order here matches the expected counts below: events, visits, deals, feedback,
            // files, contacts, related customers.
            qen::DataGrid *grids[] = {w->DBGridEh3, w->DBGridEh1, w->DBGridEh2, w->DBGridEh4,
                                      w->DBGridEh5, w->DBGridEh6, w->DBGridEh7};
            for (int i = 0; i < 7; ++i)
                rows[i] = grids[i]->model()->rowCount();
            // Visits cut at 13 characters, feedback at 22, events at 21; each is checked against
            // longText.left(n).
            cuts << cell(w->DBGridEh1, 0, 6) << cell(w->DBGridEh4, 0, 3) << cell(w->DBGridEh3, 0, 3);
            // Name, e-mail, phone and the customer key, in the order the expected list lists them.
            header << w->Edit1->text() << w->Edit3->text() << w->Edit2->text() << w->Edit10->text();
            dealTitles = titles(w->DBGridEh2);
            // The mail button is enabled here because A was added with an address.
            mail = w->Button4->isEnabled();
            QCOMPARE(w->PageControl1->currentIndex(), 0);
            QCOMPARE(w->windowTitle(), QStringLiteral("客户资料"));
        });
        // Six tables at 2 rows for A; related customers at 1, since only one xggh row has zid = A.
        QCOMPARE(QList<int>(rows, rows + 7), (QList<int>{2, 2, 2, 2, 2, 2, 1}));
        QCOMPARE(cuts, (QStringList{longText.left(13), longText.left(22), longText.left(21)}));
        QCOMPARE(header, (QStringList{"张三", "zs@example.com", "021-1", a}));
        QCOMPARE(dealTitles, (QStringList{"成交时间", "购买产品", "数量", "成交价格", "单价", "币值", "附加信息"}));
        QVERIFY(mail);
    }

    // A customer without child rows: empty grids, and every edit and delete does nothing.
    void customerWithoutRows()
    {
        SummaryFixture f;
        // Added without an e-mail address, so the mail button is expected to stay disabled.
        const QString key = f.addCustomer(QStringLiteral("王五"));
        TFormCh_in *w = f.filled(key);
        for (qen::DataGrid *g : {w->DBGridEh3, w->DBGridEh1, w->DBGridEh2, w->DBGridEh4, w->DBGridEh5,
                                 w->DBGridEh6, w->DBGridEh7})
            QCOMPARE(g->model()->rowCount(), 0);
        // Every edit and delete button for the seven grids; with no current row none of them may
        // open a dialog.
        for (const char *name : {"Button22", "Button23", "Button9", "Button10", "Button6", "Button7", "Button15",
                                 "Button16", "Button20", "Button21", "Button25", "Button26"}) {
            // The button name is the failure message, so a failing run says which button opened
            // something.
            QVERIFY2(!opensModal([&] { child<QPushButton>(w, QString::fromLatin1(name))->click(); }), name);
        }
        QVERIFY(!w->Button4->isEnabled());
    }

    // The mail button follows the shown customer's address; the address goes out percent-encoded
    // as one recipient.
    void mailButton()
    {
        SummaryFixture f;
        const QString none = f.addCustomer(QStringLiteral("甲"));
        // A space plus "?cc=" in the address: the test expects the whole text to stay inside the
        // mailto path and not become a query.
        const QString odd = f.addCustomer(QStringLiteral("乙"), QStringLiteral("a b@x.cn?cc=evil@y.cn"));
        QList<QUrl> opened;
        // Records the URL instead of opening it; the hook is cleared before the assertions so a
        // failing compare does not leave it set.
        qen::DesktopOpener::setOpenHook([&](const QUrl &u) { opened << u; });
        QVERIFY(!f.filled(none)->Button4->isEnabled());
        TFormCh_in *w = f.filled(odd);
        QVERIFY(w->Button4->isEnabled());
        w->Button4->click();
        // Refilling the same window with the address-less customer must disable the button again,
        // so the state follows the shown customer and does not stick.
        QVERIFY(!f.filled(none)->Button4->isEnabled());
        qen::DesktopOpener::setOpenHook({});
        QCOMPARE(opened.size(), 1);
        // Space becomes %20, "?" %3F and "=" %3D, leaving one recipient and an empty query.
        QCOMPARE(opened[0].toEncoded(), QByteArray("mailto:a%20b@x.cn%3Fcc%3Devil@y.cn"));
        QVERIFY(opened[0].query().isEmpty());
    }

    // With no mail program or no program for the document on the desktop, 发邮件 and 查看文档
    // say what is missing and name the address or the file.
    void missingDesktopProgramsAreNamed()
    {
        SummaryFixture f;
        BoxRecorder boxes;
        const QString key = f.addCustomer(QStringLiteral("丙"), QStringLiteral("bing@example.com"));
        // The file sits where the stored location points, so the message can name its absolute
        // path.
        writeFile(f.folder.file(QStringLiteral("Documents/合同.doc")), "contract");
        f.data.AC1.exec("insert into file (cid, filename, filedir) values (?, '合同', 'Documents\\合同.doc')", {key});
        TFormCh_in *w = f.filled(key);
        // While this object lives, the test expects both actions to fall back to a message box.
        DesktopWithoutPrograms desktop;
        QTest::mouseClick(w->Button4, Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY2(boxes.texts().first().contains(QStringLiteral("邮件程序")), qPrintable(boxes.texts().first()));
        QVERIFY2(boxes.texts().first().contains(QStringLiteral("bing@example.com")), qPrintable(boxes.texts().first()));
        boxes.clear();
        // Selects the file row first; Button12 acts on the grid's current row.
        w->DBGridEh5->setCurrentIndex(w->DBGridEh5->model()->index(0, 0));
        w->Button12->click();
        QCOMPARE(boxes.boxes().size(), 1);
        const QString text = boxes.texts().first();
        QVERIFY2(text.contains(QStringLiteral("“合同”")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("程序")), qPrintable(text));
        // The path is compared in native separators and absolute form, as the message is expected
        // to show it.
        QVERIFY2(text.contains(QDir::toNativeSeparators(QFileInfo(f.folder.file(QStringLiteral("Documents/合同.doc")))
                                                            .absoluteFilePath())),
                 qPrintable(text));
    }

    // Template printing starts its program by name, without a customer; a missing program does
    // nothing and says nothing.
    void templatePrintingStartsTheProgram()
    {
        SummaryFixture f;
        BoxRecorder boxes;
        QStringList started;
        // Only the program path is recorded; the second argument is ignored here.
        qen::ProgramLauncher::setStartHook([&](const QString &program, const QString &) { started << program; });
        TFormCh_in *w = f.filled(f.addCustomer(QStringLiteral("甲")));
        // No "Stenmuse" file exists in the fixture folder yet, so nothing may start.
        w->Button1->click();
        QCOMPARE(started, QStringList());
        QFile program(f.folder.file(QStringLiteral("Stenmuse")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        // Owner execute permission is added to the empty file before the second click, which must
        // then start it by absolute path.
        program.setPermissions(program.permissions() | QFile::ExeOwner);
        w->Button1->click();
        qen::ProgramLauncher::setStartHook({});
        QCOMPARE(started, QStringList{QFileInfo(program).absoluteFilePath()});
        // Neither click, with or without the program, may raise a message.
        QVERIFY(boxes.texts().isEmpty());
    }

    // Closing the summary leaves the data module's visits on today's.
    void closingLeavesTodaysVisits()
    {
        SummaryFixture f;
        const QString key = f.addCustomer(QStringLiteral("甲"));
        // One row dated today and one long past, so the check after closing tells them apart.
        f.data.AC3.exec("insert into bf (cid, custom, bfdate) values (?, '甲', ?)", {key, qen::DateText::today()});
        f.data.AC3.exec("insert into bf (cid, custom, bfdate) values (?, '甲', '2001-1-1')", {key});
        // Reopened over every bf row (two here) before the summary opens; after it closes only
        // today's one is expected.
        f.data.bf->reopen(QStringLiteral("select * from bf"));
        f.withSummary(key, [](TFormCh_in *) {});
        QCOMPARE(f.data.bf->recordCount(), 1);
        QCOMPARE(f.data.bf->fieldText(QStringLiteral("bfdate")), qen::DateText::today());
    }

    // Contact methods: add, edit by double-click, delete; the grid shows each change at once.
    void contactMethods()
    {
        SummaryFixture f;
        const QString key = f.addCustomer(QStringLiteral("甲"));
        TFormCh_in *w = f.filled(key);
        bool okDisabledAtStart = false;
        QStringList shownOnEdit;
        // Registered before Button19's click, which opens the dialog; the handler checks the empty
        // form, types a method and saves.
        whenModal<TFormch_newlxfs>([&](TFormch_newlxfs *d) {
            // True only if OK starts disabled with both fields empty.
            okDisabledAtStart = !d->Button1->isEnabled() && d->Edit2->text().isEmpty() && d->Edit3->text().isEmpty();
            typeText(d->Edit2, QStringLiteral("QQ"));
            typeText(d->Edit3, QStringLiteral("10001"));
            clickButton(d, "Button1");
        });
        w->Button19->click();
        QVERIFY(okDisabledAtStart);
        // Checks the database row and, on the next line, the grid's first cell, so the grid must
        // be requeried at once.
        QCOMPARE(f.count("select count(*) from newlxfs where cid=? and lxfs='QQ' and lr='10001'", {key}), 1);
        QCOMPARE(cell(w->DBGridEh6, 0, 0), QStringLiteral("QQ"));

        whenModal<TFormch_newlxfs>([&](TFormch_newlxfs *d) {
            // OK is expected to be off when the dialog opens on an existing row, until something
            // changes.
            shownOnEdit << d->Edit2->text() << d->Edit3->text() << (d->Button1->isEnabled() ? "on" : "off");
            d->Edit3->setText(QStringLiteral("10002"));
            clickButton(d, "Button1");
        });
        triggerChange(w, "Button20", w->DBGridEh6, 0, QStringLiteral("double-click"));
        QCOMPARE(shownOnEdit, (QStringList{"QQ", "10001", "off"}));
        QCOMPARE(f.count("select count(*) from newlxfs where cid=? and lr='10002'", {key}), 1);
        QCOMPARE(cell(w->DBGridEh6, 0, 1), QStringLiteral("10002"));

        // Closing the dialog writes nothing.
        whenModal<TFormch_newlxfs>([](TFormch_newlxfs *d) { clickButton(d, "Button2"); });
        w->Button19->click();
        // Still one row after the cancelled add.
        QCOMPARE(f.count("select count(*) from newlxfs"), 1);

        // Answer 1 confirms; afterwards both the table and the grid must be empty.
        answerDelete(1);
        w->Button21->click();
        QCOMPARE(f.count("select count(*) from newlxfs"), 0);
        QCOMPARE(w->DBGridEh6->model()->rowCount(), 0);
    }

    // A new deal takes the shown customer and marks it as having a deal; editing one does not
    // touch the mark, deleting asks first.
    void dealsFromTheSummary()
    {
        SummaryFixture f;
        // A product priced 100, which a new deal takes as its total; 2 × 100 gives the 200
        // expected after the edit.
        f.data.AC1.exec("insert into cp (cpname, cpjg, cpjgb) values ('茶叶', '100', '人民币')");
        const QString key = f.addCustomer(QStringLiteral("张三"));
        TFormCh_in *w = f.filled(key);
        QString customerShown;
        bool chooserEnabled = true;
        whenModal<TFormch_cj>([&](TFormch_cj *d) {
            customerShown = d->name->text();
            // The customer chooser must be disabled, since the summary fixes the customer.
            chooserEnabled = d->SpeedButton1->isEnabled();
            d->fjxx->setPlainText(QStringLiteral("首单"));
            clickButton(d, "Button1");
        });
        w->Button5->click();
        QCOMPARE(customerShown, QStringLiteral("张三"));
        QVERIFY(!chooserEnabled);
        QCOMPARE(f.count("select count(*) from gmcp where cid=? and name='张三' and zjg='100'", {key}), 1);
        // The new deal sets the customer's sfcj to '1'.
        QCOMPARE(f.count("select count(*) from Customer where qenid=? and sfcj='1'", {key}), 1);
        QCOMPARE(w->DBGridEh2->model()->rowCount(), 1);

        // Cleared by hand, so the check after the edit shows that editing leaves sfcj untouched.
        f.data.AC1.exec("update Customer set sfcj='0' where qenid=?", {key});
        whenModal<TFormch_cj>([&](TFormch_cj *d) {
            d->Edit1->setText(QStringLiteral("2"));
            clickButton(d, "Button1");
        });
        triggerChange(w, "Button6", w->DBGridEh2, 0, QStringLiteral("double-click"));
        QCOMPARE(f.count("select count(*) from gmcp where cid=? and sl='2' and zjg='200'", {key}), 1);
        QCOMPARE(f.count("select count(*) from Customer where qenid=? and sfcj='1'", {key}), 0);

        // Answer 2 is expected to keep the deal; the one row is still there before answer 1
        // removes it.
        answerDelete(2);
        w->Button7->click();
        QCOMPARE(f.count("select count(*) from gmcp"), 1);
        answerDelete(1);
        w->Button7->click();
        QCOMPARE(f.count("select count(*) from gmcp"), 0);
    }

    // A visit from the summary has the customer fixed; the desktop's today list is re-read.
    void visitsFromTheSummary()
    {
        SummaryFixture f;
        const QString key = f.addCustomer(QStringLiteral("张三"));
        TFormCh_in *w = f.filled(key);
        // Reopened over today's rows only; the visit below is dated today, so this count moves
        // from 0 to 1 and back.
        f.data.bf1->reopen(QStringLiteral("select * from bf where bfdate=?"), {qen::DateText::today()});
        bool chooserShown = true;
        whenModal<TFormTX_info>([&](TFormTX_info *d) {
            // The chooser button must be hidden because the summary fixes the customer.
            chooserShown = d->SpeedButton1->isVisible();
            d->bffl->setCurrentIndex(d->bffl->findText(QStringLiteral("上门拜访")));
            d->bfmd->setCurrentIndex(d->bfmd->findText(QStringLiteral("产品介绍")));
            d->bfdate->setDate(QDate::currentDate());
            d->bfjl->setPlainText(QStringLiteral("带样品"));
            clickButton(d, "Button2");
        });
        w->Button8->click();
        QVERIFY(!chooserShown);
        // countTixing reads through the connection that holds bf and sj, the tables written
        // through AC3.
        QCOMPARE(f.countTixing("select count(*) from bf where cid=? and custom='张三' and bffl='上门拜访'", {key}), 1);
        QCOMPARE(w->DBGridEh1->model()->rowCount(), 1);
        QCOMPARE(f.data.bf1->recordCount(), 1);

        answerDelete(1);
        w->Button10->click();
        QCOMPARE(f.countTixing("select count(*) from bf"), 0);
        QCOMPARE(f.data.bf1->recordCount(), 0);
    }

    // Events: new for the shown customer, edited without the customer line, deleted; the
    // desktop's events follow. Feedback: the customer fixed.
    void eventsAndFeedbackFromTheSummary()
    {
        SummaryFixture f;
        const QString key = f.addCustomer(QStringLiteral("张三"));
        TFormCh_in *w = f.filled(key);
        // Reopened over every sj row, so its count follows the add and the delete below.
        f.data.sj->reopen(QStringLiteral("select * from sj"));
        whenModal<TForm38>([](TForm38 *d) {
            d->custom->setText(QStringLiteral("生日"));
            clickButton(d, "Button2");
        });
        w->Button2->click();
        QCOMPARE(f.countTixing("select count(*) from sj where cid=? and cun='张三' and fl='生日'", {key}), 1);
        QCOMPARE(w->DBGridEh3->model()->rowCount(), 1);
        QCOMPARE(f.data.sj->recordCount(), 1);

        bool customerLineShown = true;
        whenModal<TForm38>([&](TForm38 *d) {
            // On edit the customer line (Edit1) is expected to be hidden.
            customerLineShown = d->Edit1->isVisible();
            d->bfjl->setPlainText(QStringLiteral("送花"));
            clickButton(d, "Button2");
        });
        triggerChange(w, "Button22", w->DBGridEh3, 0, QStringLiteral("double-click"));
        QVERIFY(!customerLineShown);
        QCOMPARE(f.countTixing("select count(*) from sj where cid=? and bz='送花'", {key}), 1);

        answerDelete(1);
        w->Button23->click();
        QCOMPARE(f.countTixing("select count(*) from sj"), 0);
        QCOMPARE(f.data.sj->recordCount(), 0);

        bool otherCustomersOffered = true;
        whenModal<TForm_fkinfo>([&](TForm_fkinfo *d) {
            // The feedback customer list must be disabled and hold exactly one entry, the shown
            // customer.
            otherCustomersOffered = d->fkr->isEnabled() || d->fkr->count() != 1;
            d->fkxx->setPlainText(QStringLiteral("很好"));
            clickButton(d, "Button1");
        });
        w->Button14->click();
        QVERIFY(!otherCustomersOffered);
        QCOMPARE(f.count("select count(*) from fk where cid=? and fkr='张三' and fkxx='很好'", {key}), 1);
        whenModal<TForm_fkinfo>([](TForm_fkinfo *d) {
            d->fkxx->setPlainText(QStringLiteral("一般"));
            clickButton(d, "Button1");
        });
        triggerChange(w, "Button15", w->DBGridEh4, 0, QStringLiteral("double-click"));
        QCOMPARE(f.count("select count(*) from fk where cid=? and fkxx='一般'", {key}), 1);
        answerDelete(1);
        w->Button16->click();
        QCOMPARE(f.count("select count(*) from fk"), 0);
    }

    // Documents: a file is copied into Documents under its own name and shown by its display
    // name; a second file of that name, for any customer, is refused; a name and note change
    // without another file is saved; opening hands the copy to the desktop; deleting removes the
    // row and the copy.
    void documentsFromTheSummary()
    {
        SummaryFixture f;
        BoxRecorder boxes;
        QList<QUrl> opened;
        qen::DesktopOpener::setOpenHook([&](const QUrl &u) { opened << u; });
        // The source files live outside the program folder; both have the same name in different
        // subfolders.
        QTemporaryDir outside;
        writeFile(outside.filePath("a/报价单.doc"), "first");
        writeFile(outside.filePath("b/报价单.doc"), "second");
        const QString a = f.addCustomer(QStringLiteral("张三"));
        const QString b = f.addCustomer(QStringLiteral("李四"));
        const QString copy = f.folder.file(QStringLiteral("Documents/报价单.doc"));

        TFormCh_in *w = f.filled(a);
        QString defaultName;
        // Source file, no name, note "第一版"; defaultName receives the name the dialog offered,
        // expected to be the file's own.
        answerDocumentDialog({outside.filePath("a/报价单.doc"), {}, QStringLiteral("第一版"), true, &defaultName});
        w->Button11->click();
        QCOMPARE(defaultName, QStringLiteral("报价单.doc"));
        QCOMPARE(f.count("select count(*) from file where cid=? and filename='报价单.doc' and bz='第一版'"
                         " and filedir='Documents\\报价单.doc'", {a}), 1);
        QCOMPARE(cell(w->DBGridEh5, 0, 0), QStringLiteral("报价单.doc"));
        QFile first(copy);
        QVERIFY(first.open(QIODevice::ReadOnly));
        // The copy in Documents holds the first source's bytes.
        QCOMPARE(first.readAll(), QByteArray("first"));
        first.close();

        // Another customer's file of the same name: refused, nothing written or overwritten.
        w = f.filled(b);
        // Same file name for another customer: the copy must be refused, with one message and no
        // new row.
        answerDocumentDialog({outside.filePath("b/报价单.doc")});
        w->Button11->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("添加失败,有相同的文件:报价单.doc存在")});
        QCOMPARE(f.count("select count(*) from file"), 1);
        QVERIFY(first.open(QIODevice::ReadOnly));
        // The stored copy still holds "first", so the second file did not overwrite it.
        QCOMPARE(first.readAll(), QByteArray("first"));
        first.close();

        // A new name and note for the stored file.
        w = f.filled(a);
        // No source file, only a new name and note; the stored location must stay
        // Documents\报价单.doc.
        answerDocumentDialog({{}, QStringLiteral("报价"), QStringLiteral("第二版")});
        w->Button18->click();
        QCOMPARE(f.count("select count(*) from file where filename='报价' and bz='第二版' and filedir='Documents\\报价单.doc'"), 1);
        // Still the one message from the refused add; the rename raised none.
        QCOMPARE(boxes.texts().size(), 1);

        w->show();
        triggerChange(w, "Button12", w->DBGridEh5, 0, QStringLiteral("double-click"));
        w->hide();
        // The URL handed to the desktop is the copy's absolute path, not the outside source.
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(copy).absoluteFilePath())});

        // The working directory left in another folder (a photo was chosen there): the delete
        // still aims at the program folder's Documents, never at a same-named file there.
        writeFile(outside.filePath("Documents/报价单.doc"), "keep");
        // Saved so the working directory can be restored right after the delete, before any
        // assertion can fail.
        const QString workingDir = QDir::currentPath();
        QDir::setCurrent(outside.path());
        answerDelete(1);
        w->Button13->click();
        QDir::setCurrent(workingDir);
        QCOMPARE(f.count("select count(*) from file"), 0);
        QVERIFY(!QFile::exists(copy));
        // The same-named file under the outside folder survives, so the delete did not resolve
        // Documents against the working directory.
        QVERIFY(QFile::exists(outside.filePath("Documents/报价单.doc")));
        // The original source file is untouched.
        QVERIFY(QFile::exists(outside.filePath("a/报价单.doc")));
        qen::DesktopOpener::setOpenHook({});
    }

    // A stored location is opened or deleted only inside Documents; "\" separates folders.
    void storedDocumentLocations_data()
    {
        QTest::addColumn<QString>("filedir");
        // Relative to the fixture folder unless it starts with "/".
        QTest::addColumn<QString>("file");       // the file the location would name
        QTest::addColumn<bool>("inside");
        QTest::newRow("backslash") << "Documents\\a.doc" << "Documents/a.doc" << true;
        QTest::newRow("slash") << "Documents/a.doc" << "Documents/a.doc" << true;
        // ".." climbs out of Documents, so the file is outside and must be neither opened nor
        // deleted.
        QTest::newRow("up and out") << "Documents\\..\\x.doc" << "x.doc" << false;
        QTest::newRow("other folder") << "Image\\QvLogoB.jpg" << "Image/QvLogoB.jpg" << false;
        // An absolute location is outside as well; the test removes its file itself afterwards.
        QTest::newRow("absolute") << "/tmp/qen-summary-outside.doc" << "/tmp/qen-summary-outside.doc" << false;
    }
    void storedDocumentLocations()
    {
        QFETCH(QString, filedir);
        QFETCH(QString, file);
        QFETCH(bool, inside);
        SummaryFixture f;
        // Absolute paths are used as they stand; every other one is placed in the fixture folder.
        const QString path = file.startsWith(QLatin1Char('/')) ? file : f.folder.file(file);
        writeFile(path);
        const QString key = f.addCustomer(QStringLiteral("张三"));
        f.data.AC1.exec("insert into file (cid, filename, filedir) values (?, 'x', ?)", {key, filedir});
        QList<QUrl> opened;
        qen::DesktopOpener::setOpenHook([&](const QUrl &u) { opened << u; });
        TFormCh_in *w = f.filled(key);
        // No row is selected by the test; the single file row is the one acted on.
        w->Button12->click();
        answerDelete(1);
        w->Button13->click();
        qen::DesktopOpener::setOpenHook({});
        // Opened once for locations inside Documents, never for the others.
        QCOMPARE(opened.size(), inside ? 1 : 0);
        // The file is deleted only when inside, and stays otherwise.
        QCOMPARE(QFile::exists(path), !inside);
        QCOMPARE(f.count("select count(*) from file"), 0);   // the row goes in any case
        // Removes files the code under test left on purpose, including the one under /tmp.
        if (!inside)
            QFile::remove(path);
    }

    // Related customers: the picker offers every customer but the shown one; an edit without
    // "..." keeps the link, with "..." name and link change together.
    void relatedCustomersThroughThePicker()
    {
        SummaryFixture f;
        const QString a = f.addCustomer(QStringLiteral("张三"));
        const QString b = f.addCustomer(QStringLiteral("李四"));
        const QString c = f.addCustomer(QStringLiteral("王五"));
        TFormCh_in *w = f.filled(a);
        QStringList offered;
        // Queues a picker answer: it records the offered names (visual column 1), moves to the row
        // and confirms.
        auto chooseRow = [&](int row) {
            whenModal<TFormbf_custom>([&, row](TFormbf_custom *ch) {
                offered.clear();
                for (int r = 0; r < ch->DBGridEh1->model()->rowCount(); ++r)
                    offered << cell(ch->DBGridEh1, r, 1);
                // setRecNo counts from 1, so row 0 is record 1.
                ch->DBGridEh1->dataset()->setRecNo(row + 1);
                clickButton(ch, "Button1");
            });
        };
        // The picker's handler is registered from inside TForm3's, before "..." (Button1) opens
        // the picker.
        whenModal<TForm3>([&](TForm3 *p) {
            chooseRow(0);
            clickButton(p, "Button1");
            typeText(p->Memo1, QStringLiteral("同事"));
            clickButton(p, "Button2");
        });
        w->Button24->click();
        // A is not offered: the list holds only the other two customers.
        QCOMPARE(offered, (QStringList{"李四", "王五"}));
        QCOMPARE(f.count("select count(*) from xggh where zid=? and cid=? and xggh='李四' and bz='同事'", {a, b}), 1);
        QCOMPARE(cell(w->DBGridEh7, 0, 0), QStringLiteral("李四"));
        // After the picker closes, the chooser is expected to show f.data.custom again.
        QCOMPARE(f.chooser->shownDataset(), f.data.custom);

        // Only the note changes: the link stays.
        whenModal<TForm3>([&](TForm3 *p) {
            // Save starts disabled and is enabled by the note change.
            QVERIFY(!p->Button2->isEnabled());
            p->Memo1->setPlainText(QStringLiteral("老同事"));
            clickButton(p, "Button2");
        });
        w->Button25->click();
        // The link still points at B.
        QCOMPARE(f.count("select count(*) from xggh where cid=? and bz='老同事'", {b}), 1);

        // Another customer through "...": name and link together.
        whenModal<TForm3>([&](TForm3 *p) {
            // Row 1 of the offered list is 王五, so the link moves to C.
            chooseRow(1);
            clickButton(p, "Button1");
            clickButton(p, "Button2");
        });
        w->Button25->click();
        QCOMPARE(f.count("select count(*) from xggh where zid=? and cid=? and xggh='王五'", {a, c}), 1);

        answerDelete(1);
        w->Button26->click();
        QCOMPARE(f.count("select count(*) from xggh"), 0);
    }

    // A related customer opens read-only in a window of its own, once at a time; closing it
    // destroys it and a double-click opens it again.
    void relatedCustomerWindow()
    {
        SummaryFixture f;
        BoxRecorder boxes;
        const QString a = f.addCustomer(QStringLiteral("张三"));
        const QString b = f.addCustomer(QStringLiteral("李四"), QStringLiteral("ls@example.com"));
        f.data.AC1.exec("insert into xggh (zid, cid, xggh) values (?, ?, '李四')", {a, b});
        f.data.AC1.exec("insert into newlxfs (cid, lxfs, lr) values (?, 'QQ', '9')", {b});
        TFormCh_in *w = f.filled(a);
        w->show();
        // Centre of the first related-customer cell; the click selects it, the double-click opens
        // the related window.
        const QPoint at = w->DBGridEh7->visualRect(w->DBGridEh7->model()->index(0, 0)).center();
        QTest::mouseClick(w->DBGridEh7->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->DBGridEh7->viewport(), Qt::LeftButton, {}, at);
        // The window is found by B's key; its objectName is "Tfrm" plus that key.
        QPointer<TFormCh_in> related = RelatedCustomerWindow(b);
        QVERIFY(related);
        QCOMPARE(related->objectName(), QStringLiteral("Tfrm") + b);
        // The title names the opening customer, not the related one.
        QCOMPARE(related->windowTitle(), QStringLiteral("张三的相关客户"));
        QCOMPARE(related->Label15->text(), QStringLiteral("1"));
        QCOMPARE(related->Edit1->text(), QStringLiteral("李四"));
        QCOMPARE(related->DBGridEh6->model()->rowCount(), 1);
        // B has an address, so mail stays visible and enabled while the adding and editing buttons
        // are hidden.
        QVERIFY(related->Button4->isVisible() && related->Button4->isEnabled());
        for (QPushButton *hidden : {related->Button2, related->Button8, related->Button5, related->Button14,
                                    related->Button11, related->Button19, related->Button24, related->button3,
                                    related->Button1, related->Button17})
            QVERIFY(!hidden->isVisible());
        QVERIFY(w->Edit1->text() == QStringLiteral("张三"));   // the opener keeps its customer

        // A second open of the same related customer returns nothing and shows the "already open"
        // message.
        QVERIFY(!OpenRelatedCustomer(w));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("该相关客户资料窗口已打开!")});

        related->close();
        // QTRY_VERIFY keeps spinning the event loop until the QPointer goes null, since the window
        // may be destroyed later than close().
        QTRY_VERIFY(related.isNull());
        // Once destroyed, the same link opens a window again.
        QVERIFY(OpenRelatedCustomer(w));
        RelatedCustomerWindow(b)->close();
        w->hide();
    }

    // A related customer's window opened from the modal summary stays open after the summary
    // closes, until it is closed itself.
    void relatedWindowOutlivesTheSummary()
    {
        SummaryFixture f;
        const QString a = f.addCustomer(QStringLiteral("张三"));
        const QString b = f.addCustomer(QStringLiteral("李四"));
        f.data.AC1.exec("insert into xggh (zid, cid, xggh) values (?, ?, '李四')", {a, b});
        QPointer<TFormCh_in> related;
        // Opened while the summary is modal; the QPointer carries the window out of the callback.
        f.withSummary(a, [&](TFormCh_in *w) { related = OpenRelatedCustomer(w); });
        // The summary is hidden once withSummary returns, yet the related window is still up.
        QVERIFY(!f.summary->isVisible());
        QVERIFY(related && related->isVisible());
        related->close();
        QTRY_VERIFY(related.isNull());
    }

    // Links that lead nowhere open nothing and say nothing.
    void relatedCustomerLinksThatLeadNowhere_data()
    {
        QTest::addColumn<QString>("link");
        // A key with no customer row.
        QTest::newRow("deleted customer") << QStringLiteral("999");
        QTest::newRow("empty link") << QString();
        // A quote in the link must match no customer and open nothing.
        QTest::newRow("quote in link") << QStringLiteral("1' or '1'='1");
    }
    void relatedCustomerLinksThatLeadNowhere()
    {
        QFETCH(QString, link);
        SummaryFixture f;
        BoxRecorder boxes;
        const QString a = f.addCustomer(QStringLiteral("张三"));
        f.data.AC1.exec("insert into xggh (zid, cid, xggh) values (?, ?, '旧客户')", {a, link});
        TFormCh_in *w = f.filled(a);
        // Each link must open no window and raise no message.
        QVERIFY(!OpenRelatedCustomer(w));
        QVERIFY(boxes.texts().isEmpty());
    }

    // The full profile opens in edit mode; a saved change shows in the header at once.
    void profileEditRefreshesTheHeader()
    {
        SummaryFixture f;
        BoxRecorder boxes;
        const QString key = f.addCustomer(QStringLiteral("张三"));
        TFormCh_in *w = f.filled(key);
        whenModal<TFormCh_info>([](TFormCh_info *p) {
            // Looked up by object name "email".
            auto *email = child<QLineEdit>(p, "email");
            email->setText(QStringLiteral("new@example.com"));
            p->jiguan->setCurrentIndex(4);   // the first place: imported rows have none
            p->BitBtn1->click();
            // If saving leaves the dialog up, it is closed with 2 so the click below returns.
            if (p->isVisible())
                p->done(2);
        });
        w->button3->click();
        // The save must not raise a message.
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(f.count("select count(*) from Customer where qenid=? and email='new@example.com'", {key}), 1);
        // The header e-mail updates without reopening the summary, and mail becomes enabled since
        // an address now exists.
        QCOMPARE(w->Edit3->text(), QStringLiteral("new@example.com"));
        QVERIFY(w->Button4->isEnabled());
    }
};

// The .moc include is needed because a Q_OBJECT class is defined in this .cpp.
QEN_TEST_MAIN(CustomerSummaryTest)
#include "tst_customer_summary.moc"

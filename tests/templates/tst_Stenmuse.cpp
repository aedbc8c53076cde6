// The template printer's roads: choosing a template opens the chooser its category asks for,
// the choosers search and filter, and printing writes a filled copy and opens it.
#include "DocxFixture.h"
#include "HeldRead.h"
#include "ModalDriving.h"
#include "ScratchMount.h"
#include "TestKit.h"

#include "gui/DataGrid.h"
#include "gui/DesktopOpener.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "store/FilledCopy.h"
#include "store/WorkerRead.h"
#include "stenmuse/TForm1.h"
#include "stenmuse/TForm3.h"
#include "stenmuse/TForm4.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QApplication>

using namespace qen;
using namespace qen::test;
using namespace stenmuse;

class StenmuseTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    // Records the message boxes raised during a test; boxes() and texts() read them back for
    // comparison.
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<QTemporaryDir> m_output;
    std::unique_ptr<TForm1> m_window;
    // Local paths handed to the desktop opener hook set in init, in place of opening them.
    QStringList m_opened;

    // File names only, not paths; every filled copy lands here because init points the output
    // folder at m_output.
    QStringList outputFiles() const { return QDir(m_output->path()).entryList(QDir::Files); }

private slots:
    // Each test gets a fresh program folder with its own databases and template files, so rows and
    // files never carry over between tests.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        Connection main;
        main.open(QStringLiteral("data/qendata.mdb"));
        main.exec(QStringLiteral("insert into Customer (qenid, name, phoneHome, phoneOffice, sj, bornAdd, sfcj) "
                                 "values (1, '张三', '6201234', '010-555', '139', '1980-5-1', '1')"));
        // The quote in O'Brien is bound as a parameter, so the insert needs no escaping and the
        // searches can test a quote in the text.
        main.exec(QStringLiteral("insert into Customer (qenid, name, phoneHome, phoneOffice, sj, bornAdd, sfcj) "
                                 "values (2, ?, '777', '6201299', '138', '1990-12-25', '0')"), {QStringLiteral("O'Brien")});
        // The product description holds a line break, which printsAProduct expects to survive into
        // the printed paragraph.
        main.exec(QStringLiteral("insert into cp (qenid, cpname, cpbh, cpjg, cpjs) values (5, '打印机', 'P-1', '1200', ?)"),
                  {QStringLiteral("第一行\n第二行")});
        // Only 张三 has a purchase row, so only his letter has Q_gmcp and Q_gmsl filled (打印机, 2);
        // O'Brien's keeps them.
        main.exec(QStringLiteral("insert into gmcp (name, cid, gmcp, sl) values ('张三', '1', '打印机', '2')"));
        main.close();
        Connection store;
        store.open(QStringLiteral("data/template.mdb"));
        // The letter's path is stored with a backslash, and printsACustomer prints from it, so
        // that separator must be accepted.
        store.exec(QStringLiteral("insert into Temp (sm, lb, dir, Fname) values ('信函', '客户资料', 'template\\信函.docx', '信函')"));
        store.exec(QStringLiteral("insert into Temp (sm, lb, dir, Fname) values ('介绍', '产品资料', 'template/介绍.docx', '介绍')"));
        // Row three is of a category that opens no chooser, and row four points through ".." out
        // of the template folder; neither template file is written.
        store.exec(QStringLiteral("insert into Temp (sm, lb, dir, Fname) values ('其他', '其他', 'template/x.docx', 'x')"));
        store.exec(QStringLiteral("insert into Temp (sm, lb, dir, Fname) values ('外面', '客户资料', 'template/../setup.ini', 'y')"));
        DocxFixture::write(m_folder->file(QStringLiteral("template/信函.docx")),
                           DocxFixture::para(QStringLiteral("Q_khxm 购买 Q_gmcp × Q_gmsl")));
        DocxFixture::write(m_folder->file(QStringLiteral("template/介绍.docx")),
                           DocxFixture::para(QStringLiteral("Q_cpmc：Q_cpjs")) + DocxFixture::para(QStringLiteral("买家 Q_xsgmr")));

        m_output = std::make_unique<QTemporaryDir>();
        templates::FilledCopy::setOutputFolder(m_output->path());
        m_boxes = std::make_unique<BoxRecorder>();
        m_opened.clear();
        // Opening a filled copy only records its path, so no real document viewer starts during
        // the tests.
        DesktopOpener::setOpenHook([this](const QUrl &url) { m_opened << url.toLocalFile(); });
        m_window = std::make_unique<TForm1>();
        m_window->show();
    }
    void cleanup()
    {
        // Cancelling first makes a watcher that never saw its dialog fail this test rather than a
        // later one.
        cancelModalWatchers();
        // The window, whose datasets hold connections into the program folder, goes before the
        // hook, the output folder and the program folder are torn down.
        m_window.reset();
        DesktopOpener::setOpenHook({});
        templates::FilledCopy::setOutputFolder(QString());
        m_boxes.reset();
        m_output.reset();
        m_folder.reset();
    }

    void printsACustomer()
    {
        QString detailName;
        // The script runs when the customer chooser opens modally: it makes customer 1 current,
        // clicks Button2 before reading the shown name, prints with Button4, then clicks Button3,
        // as every chooser script here does.
        whenModal<TForm3>([&](TForm3 *d) {
            d->dataset()->locate(QStringLiteral("qenid"), QStringLiteral("1"));
            clickButton(d, "Button2");
            detailName = qobject_cast<QLineEdit *>(d->detail(QStringLiteral("name")))->text();
            clickButton(d, "Button4");
            clickButton(d, "Button3");
        });
        triggerChange(m_window.get(), "Button1", m_window->DBGrid1, 0, QStringLiteral("Enter"));
        QCOMPARE(detailName, QStringLiteral("张三"));
        QCOMPARE(outputFiles().size(), 1);
        const QString out = m_output->filePath(outputFiles().first());
        // Exactly the one filled copy is handed to the opener, and the single message box names it
        // with native separators.
        QCOMPARE(m_opened, QStringList{out});
        // The copy is read back by python-docx, so it must be a package another reader opens, with
        // each placeholder replaced by 张三's data.
        QCOMPARE(DocxFixture::readerParagraphs(out), QStringList{QStringLiteral("张三 购买 打印机 × 2")});
        QCOMPARE(m_boxes->boxes().size(), 1);
        QVERIFY(m_boxes->boxes().first().text.contains(QDir::toNativeSeparators(out)));
        // The template itself still holds its placeholders.
        QCOMPARE(DocxFixture::readerParagraphs(m_folder->file(QStringLiteral("template/信函.docx"))),
                 QStringList{QStringLiteral("Q_khxm 购买 Q_gmcp × Q_gmsl")});
    }

    // The details and the print always concern one customer: 张三 is shown, then a filter, a
    // click on a row or a search that finds none changes the current row, and the details and the
    // printed letter follow it.
    void detailsAndPrintFollowTheCurrentRow()
    {
        QStringList shown;
        whenModal<TForm3>([&](TForm3 *d) {
            auto *name = qobject_cast<QLineEdit *>(d->detail(QStringLiteral("name")));
            // Clicks the centre of a row's second column inside the grid's viewport, as a user's
            // mouse would.
            const auto clickRow = [d](int row) {
                const QPoint at = d->DBGrid1->visualRect(d->DBGrid1->model()->index(row, 1)).center();
                QTest::mouseClick(d->DBGrid1->viewport(), Qt::LeftButton, {}, at);
            };
            clickRow(0);
            clickButton(d, "Button2");
            shown << name->text();
            // 未成交客户, chosen with the keys.
            d->ComboBox2->setFocus();
            // Two Down keys from the first item reach item 2, the filter that keeps only O'Brien,
            // whose sfcj is '0'.
            QTest::keyClick(d->ComboBox2, Qt::Key_Down);
            QTest::keyClick(d->ComboBox2, Qt::Key_Down);
            QCOMPARE(d->ComboBox2->currentText(), QStringLiteral("未成交客户"));
            shown << name->text();
            clickButton(d, "Button4");
            // Back to every customer, then a click on 张三's row.
            QTest::keyClick(d->ComboBox2, Qt::Key_Up);
            QTest::keyClick(d->ComboBox2, Qt::Key_Up);
            // Row order after the filter is cleared isn't fixed, so the row is picked by its name
            // column.
            clickRow(d->DBGrid1->model()->index(0, 1).data().toString() == QStringLiteral("张三") ? 0 : 1);
            shown << name->text();
            clickButton(d, "Button4");
            // A list without rows empties the details, and printing does nothing.
            d->dataset()->reopen(QStringLiteral("select * from customer where qenid = -1"));
            // Name and qenid are joined by "|", so the expected "|" shows both details empty.
            shown << name->text() + QStringLiteral("|") +
                         qobject_cast<QLineEdit *>(d->detail(QStringLiteral("qenid")))->text();
            clickButton(d, "Button4");
            clickButton(d, "Button3");
        });
        clickButton(m_window.get(), "Button1");
        // Three prints were asked for but only two files are expected: the print with no current
        // row writes nothing.
        QCOMPARE(shown, (QStringList{QStringLiteral("张三"), QStringLiteral("O'Brien"), QStringLiteral("张三"),
                                     QStringLiteral("|")}));
        QStringList printed;
        for (const QString &file : outputFiles())
            printed << DocxFixture::readerParagraphs(m_output->filePath(file));
        // Sorted because the order of file names in the output folder is not what is checked.
        printed.sort();
        QCOMPARE(printed, (QStringList{QStringLiteral("O'Brien 购买 Q_gmcp × Q_gmsl"),
                                       QStringLiteral("张三 购买 打印机 × 2")}));
    }

    void printsAProduct()
    {
        // Makes the second Temp row, the 产品资料 template, current, which opens the product chooser.
        m_window->Temp->setRecNo(2);
        whenModal<TForm4>([&](TForm4 *d) {
            clickButton(d, "Button4");
            QTest::keyClick(d, Qt::Key_Escape);
        });
        triggerChange(m_window.get(), "Button1", m_window->DBGrid1, 1, QStringLiteral("button"));
        QCOMPARE(outputFiles().size(), 1);
        // Q_cpmc and Q_cpjs come from the only product, keeping its line break, and Q_xsgmr names
        // its buyer from the purchase row.
        QCOMPARE(DocxFixture::readerParagraphs(m_output->filePath(outputFiles().first())),
                 (QStringList{QStringLiteral("打印机：第一行\n第二行"), QStringLiteral("买家 张三")}));
    }

    void otherCategoryOpensNothing()
    {
        m_window->Temp->setRecNo(3);
        // The 其他 row must open no modal dialog at all.
        QVERIFY(!opensModal([this] { clickButton(m_window.get(), "Button1"); }));
    }

    void printingWithNoCurrentRowDoesNothing()
    {
        whenModal<TForm3>([&](TForm3 *d) {
            d->dataset()->reopen(QStringLiteral("select * from customer where qenid = -1"));
            clickButton(d, "Button4");
            clickButton(d, "Button3");
        });
        clickButton(m_window.get(), "Button1");
        QVERIFY(outputFiles().isEmpty());
        QVERIFY(m_boxes->boxes().isEmpty());
        QVERIFY(m_opened.isEmpty());
    }

    void templateOutsideItsFolderIsNotRead()
    {
        // The fourth Temp row's path climbs out of the template folder through "..", so one error
        // box and no file are expected.
        m_window->Temp->setRecNo(4);
        whenModal<TForm3>([&](TForm3 *d) {
            clickButton(d, "Button4");
            clickButton(d, "Button3");
        });
        clickButton(m_window.get(), "Button1");
        QVERIFY(outputFiles().isEmpty());
        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(m_boxes->boxes().first().kind, MessageBoxes::Kind::Error);
        QVERIFY(m_opened.isEmpty());
    }

    // A stored name is used as stored, and only a file that ends inside the template folder,
    // every link followed, is printed from.
    void storedNamesLeadingElsewhereAreNotPrinted_data()
    {
        QTest::addColumn<QString>("dir");
        // b.docx links to outside.docx in the program folder, and chain.docx links to b.docx, so
        // only following every link shows the file lies outside.
        QTest::newRow("chain of links out") << QStringLiteral("template/chain.docx");
        QTest::newRow("link out") << QStringLiteral("template/b.docx");
        // The blank and tab rows name the real letter with extra whitespace, which must not be
        // trimmed away to reach it.
        QTest::newRow("leading blank") << QStringLiteral(" template/信函.docx");
        QTest::newRow("trailing blank") << QStringLiteral("template/信函.docx ");
        QTest::newRow("trailing tab") << QStringLiteral("template/信函.docx\t");
    }
    void storedNamesLeadingElsewhereAreNotPrinted()
    {
        QFETCH(QString, dir);
        const QString outside = m_folder->file(QStringLiteral("outside.docx"));
        DocxFixture::write(outside, DocxFixture::para(QStringLiteral("外面的文件 Q_khxm")));
        // The links are made afresh each run; init gives every run a new folder, so they never
        // exist already.
        QVERIFY(QFile::link(outside, m_folder->file(QStringLiteral("template/b.docx"))));
        QVERIFY(QFile::link(m_folder->file(QStringLiteral("template/b.docx")), m_folder->file(QStringLiteral("template/chain.docx"))));
        // The letter row's path is replaced with the row's value, and reopen reloads Temp so the
        // window sees it.
        m_window->Temp->connection()->exec(QStringLiteral("update Temp set dir = ? where Fname = '信函'"), {dir});
        m_window->Temp->reopen();
        whenModal<TForm3>([&](TForm3 *d) {
            clickButton(d, "Button4");
            clickButton(d, "Button3");
        });
        clickButton(m_window.get(), "Button1");
        QVERIFY(outputFiles().isEmpty());
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(m_boxes->boxes().first().kind, MessageBoxes::Kind::Error);
    }

    // A filled copy that cannot be written says why, naming the copy the user asked for and
    // never the temporary file it was written as.
    void aFillThatCannotBeWrittenSaysWhy_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("cause");
        QTest::newRow("disk full") << true << QStringLiteral("磁盘空间已满");
        QTest::newRow("read-only mount") << false << QStringLiteral("是只读的");
    }
    void aFillThatCannotBeWrittenSaysWhy()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, cause);
        // A 1 << 20 byte scratch mount; the test is skipped when one cannot be made here.
        ScratchMount mount(1 << 20);
        if (!mount.ok())
            QSKIP(mount.skipReason());
        // Filled copies now go to the mount, which is then either filled or made read-only before
        // printing.
        templates::FilledCopy::setOutputFolder(mount.path());
        if (diskFull)
            mount.fill();
        else
            QVERIFY(mount.makeReadOnly());
        whenModal<TForm3>([&](TForm3 *d) {
            clickButton(d, "Button4");
            clickButton(d, "Button3");
        });
        clickButton(m_window.get(), "Button1");
        QCOMPARE(m_boxes->boxes().size(), 1);
        const QString text = m_boxes->boxes().first().text;
        // The message must give the cause and a copy path made of the mount, the template's name
        // 信函 followed by "_", and the .docx suffix.
        QVERIFY2(text.contains(cause) && text.contains(mount.path() + QStringLiteral("/信函_")) && text.contains(QStringLiteral(".docx")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("unfinished")) && !text.contains(QStringLiteral(".part")), qPrintable(text));
        QVERIFY(m_opened.isEmpty());
    }

    void aMissingTemplateFileIsReported()
    {
        QFile::remove(m_folder->file(QStringLiteral("template/信函.docx")));
        whenModal<TForm3>([&](TForm3 *d) {
            clickButton(d, "Button4");
            clickButton(d, "Button3");
        });
        clickButton(m_window.get(), "Button1");
        QVERIFY(outputFiles().isEmpty());
        // The message names the template by file name alone, not by its full path.
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("找不到模板文件“信函.docx”")});
    }

    void customerSearch_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("messages");
        // Rows without a field or without text leave both customers listed and raise one prompt.
        QTest::newRow("no field") << QStringLiteral("请选择") << QString() << QStringList{QStringLiteral("张三"), QStringLiteral("O'Brien")}
                                  << QStringList{QStringLiteral("请选择查找条件")};
        QTest::newRow("empty text") << QStringLiteral("客户姓名") << QString() << QStringList{QStringLiteral("张三"), QStringLiteral("O'Brien")}
                                    << QStringList{QStringLiteral("请输入查找内容")};
        // Lower-case "o'b" still finds O'Brien, so the search ignores case and takes a quote in
        // the text.
        QTest::newRow("name with a quote") << QStringLiteral("客户姓名") << QStringLiteral("o'b") << QStringList{QStringLiteral("O'Brien")} << QStringList{};
        // 620123 is part of 张三's home phone 6201234; 6201 matches his home phone and O'Brien's
        // office phone 6201299 alike.
        QTest::newRow("phone at home") << QStringLiteral("电话") << QStringLiteral("620123") << QStringList{QStringLiteral("张三")} << QStringList{};
        QTest::newRow("phone at the office") << QStringLiteral("电话") << QStringLiteral("6201299") << QStringList{QStringLiteral("O'Brien")} << QStringList{};
        QTest::newRow("both phones") << QStringLiteral("电话") << QStringLiteral("6201") << QStringList{QStringLiteral("张三"), QStringLiteral("O'Brien")} << QStringList{};
        QTest::newRow("mobile") << QStringLiteral("手机") << QStringLiteral("138") << QStringList{QStringLiteral("O'Brien")} << QStringList{};
        // A search that finds nothing raises one message and lists every customer again.
        QTest::newRow("nothing found shows all") << QStringLiteral("客户姓名") << QStringLiteral("无此人")
                                                 << QStringList{QStringLiteral("张三"), QStringLiteral("O'Brien")}
                                                 << QStringList{QStringLiteral("没有找到合符条件的记录")};
    }
    void customerSearch()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(QStringList, messages);
        Form3->ComboBox1->setCurrentText(field);
        QVERIFY(Form3->Edit1->text().isEmpty() || field == QStringLiteral("请选择"));
        Form3->Edit1->setText(text);
        Form3->goClick();
        QStringList found;
        // Names are read row by row from the window's customer dataset, so the expected lists also
        // fix the order.
        for (int r = 0; r < m_window->custom->recordCount(); ++r)
            found << m_window->custom->text(r, m_window->custom->columnIndex(QStringLiteral("name")));
        QCOMPARE(found, names);
        QCOMPARE(m_boxes->texts(), messages);
    }

    // A search that walks a large table runs beside the chooser: it repaints, the cursor waits
    // and a busy box shows; then the rows found are listed.
    void aLongSearchKeepsTheChooserPainting()
    {
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        auto *grid = Form3->findChild<DataGrid *>("DBGrid1");
        // The held read is attached to the grid's viewport to observe the wait cursor, the busy
        // box and repaints while the search reads.
        qen::test::HeldRead read(grid->viewport(), {});
        Form3->ComboBox1->setCurrentText(QStringLiteral("客户姓名"));
        Form3->Edit1->setText(QStringLiteral("张"));
        clickButton(Form3, "go");
        QVERIFY(read.waitCursor());
        QVERIFY(read.boxShown());
        QCOMPARE(read.boxTitle(), QStringLiteral("请稍候"));
        QVERIFY2(read.paintsWhileReading() > 0, qPrintable(QString::number(read.paintsWhileReading())));
        // Only 张三's name contains 张, so exactly his row is listed afterwards.
        QCOMPARE(m_window->custom->recordCount(), 1);
        QCOMPARE(m_window->custom->fieldText(QStringLiteral("name")), QStringLiteral("张三"));
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // A search that cannot read says why; the list stays as it was.
    void aFailedSearchTellsItsCause()
    {
        const QString file = m_folder->file(QStringLiteral("data/qendata.mdb"));
        // Moving the database file away makes the search's read fail; it is moved back right after
        // the click.
        QVERIFY(QFile::rename(file, file + QStringLiteral(".moved")));
        Form3->ComboBox1->setCurrentText(QStringLiteral("客户姓名"));
        Form3->Edit1->setText(QStringLiteral("张"));
        clickButton(Form3, "go");
        QVERIFY(QFile::rename(file + QStringLiteral(".moved"), file));
        QCOMPARE(m_boxes->boxes().size(), 1);
        QVERIFY2(m_boxes->texts().first().contains(QStringLiteral("找不到数据库文件")), qPrintable(m_boxes->texts().first()));
        // Both customers are still listed, so the failed search left the list untouched.
        QCOMPARE(m_window->custom->recordCount(), 2);
    }

    // A birth date that is no real date finds nothing under another day: the search is refused by
    // the field's name and the list stays as it was.
    void anImpossibleBirthDateIsRefused()
    {
        Form3->show();
        // The chooser must be active for the typed keys to reach the date field.
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        Form3->ComboBox1->setCurrentText(QStringLiteral("出生日期"));
        clickAndTypeDate(Form3->data, QStringLiteral("1990-12-25"));
        clickButton(Form3, "go");
        // The first, real date lists only O'Brien, born 1990-12-25.
        QCOMPARE(m_window->custom->recordCount(), 1);
        // The 30th of February is no real date, so the search must be refused rather than moved to
        // another day.
        clickAndTypeDate(Form3->data, QStringLiteral("1980-2-30"));
        clickButton(Form3, "go");
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("出生日期不是正确的日期，请重新输入")});
        QCOMPARE(m_window->custom->recordCount(), 1);
        QCOMPARE(m_window->custom->fieldText(QStringLiteral("qenid")), QStringLiteral("2"));
        // Focus returns to the date field with the typed text kept, so the user can correct it.
        QVERIFY(Form3->data->hasFocus());
        QCOMPARE(Form3->data->findChild<QLineEdit *>()->text(), QStringLiteral("1980-2-30"));
    }

    void birthDateSearchesTheDateText()
    {
        Form3->ComboBox1->setCurrentText(QStringLiteral("出生日期"));
        // Choosing the birth-date field swaps the text edit for the date edit; choosing 手机 swaps
        // them back.
        QVERIFY(!Form3->data->isHidden());
        QVERIFY(Form3->Edit1->isHidden());
        Form3->data->setDate(QDate(1990, 12, 25));
        Form3->goClick();
        QCOMPARE(m_window->custom->recordCount(), 1);
        QCOMPARE(m_window->custom->fieldText(QStringLiteral("qenid")), QStringLiteral("2"));
        Form3->ComboBox1->setCurrentText(QStringLiteral("手机"));
        QVERIFY(Form3->data->isHidden());
        QVERIFY(!Form3->Edit1->isHidden());
    }

    void dealFilter_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("count");
        // sfcj '1' marks only 张三 and '0' only O'Brien, so either filter lists one customer and
        // item 0 lists both.
        QTest::newRow("已成交客户") << 1 << 1;
        QTest::newRow("未成交客户") << 2 << 1;
        QTest::newRow("全部客户") << 0 << 2;
    }
    void dealFilter()
    {
        QFETCH(int, item);
        QFETCH(int, count);
        // Setting another item first makes the second call always change the index, so the combo
        // box reports a change even for a row whose item was already current.
        Form3->ComboBox2->setCurrentIndex(item == 0 ? 1 : 0);
        Form3->ComboBox2->setCurrentIndex(item);
        QCOMPARE(m_window->custom->recordCount(), count);
    }

    void productSearch()
    {
        Form4->ComboBox1->setCurrentText(QStringLiteral("请选择"));
        Form4->goClick();
        // Unlike the customer chooser, no field chosen raises no prompt here.
        QVERIFY(m_boxes->boxes().isEmpty());   // the product chooser stays silent
        Form4->ComboBox1->setCurrentText(QStringLiteral("产品编号"));
        // Lower-case "p-" matches product code P-1, so the product search also ignores case.
        Form4->Edit1->setText(QStringLiteral("p-"));
        Form4->goClick();
        QCOMPARE(m_window->cp->recordCount(), 1);
        Form4->Edit1->setText(QStringLiteral("Q"));
        Form4->goClick();
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("没有找到合符条件的记录")});
        // After a search that finds nothing, the product list still holds its one row.
        QCOMPARE(m_window->cp->recordCount(), 1);
    }

    void mainDatabaseIsReadOnly()
    {
        // A delete through AC1 must throw DbError, and the count afterwards shows both customers
        // are still there.
        QVERIFY_THROWS_EXCEPTION(DbError, m_window->AC1.exec(QStringLiteral("delete from Customer")));
        QCOMPARE(m_window->AC1.scalar(QStringLiteral("select count(*) from Customer")).toInt(), 2);
    }

    // Every grid lists its columns in order, wide enough for its usual content, and every
    // window carries exactly its caption.
    void gridsAndTitles()
    {
        QCOMPARE(captions(m_window->findChild<DataGrid *>("DBGrid1")), QStringList({"编号", "说明", "类别", "文件路径"}));
        auto *customers = Form3->findChild<DataGrid *>("DBGrid1");
        QCOMPARE(captions(customers), QStringList({"编号", "客戶姓名", "昵称", "公司名称", "公司电话", "宅电", "手机"}));
        auto *products = Form4->findChild<DataGrid *>("DBGrid1");
        QCOMPARE(captions(products), QStringList({"产品名称", "产品编号", "价格", "币种", "产品介绍"}));
        const QFontMetrics fm = customers->fontMetrics();
                customers->window()->show();
        // Column widths are measured only after the customer window is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(customers->window()));
        // Each measured column must be wider than a typical value for it: a company name, phone
        // numbers and a currency name.
        QVERIFY(customers->columnWidth(3) > fm.horizontalAdvance(QStringLiteral("杭州某某科技有限公司")));
        for (int phone : {4, 5, 6})
            QVERIFY(customers->columnWidth(phone) > fm.horizontalAdvance(QStringLiteral("0571-86001234")));
        QVERIFY(products->columnWidth(3) > fm.horizontalAdvance(QStringLiteral("人民币")));

        // Display name and application name are compared because Qt may append the display name to
        // window titles, and the exact captions follow.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("选择使用已有模板"));
        QCOMPARE(Form3->windowTitle(), QStringLiteral("选择需要打印的客户资料"));
        QCOMPARE(Form4->windowTitle(), QStringLiteral("选择需要打印的客户资料"));
    }

    // Header texts of every model column, in column order.
    static QStringList captions(QAbstractItemView *grid)
    {
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        return titles;
    }
};

QEN_TEST_MAIN(StenmuseTest)
#include "tst_Stenmuse.moc"

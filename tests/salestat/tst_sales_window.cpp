// The statistics window driven as a user drives it, beside a writer of the same database.
#include "ModalDriving.h"
#include "HeldRead.h"
#include "TestKit.h"

#include "MainDatabase.h"
#include "TForm1.h"
#include "export/gui/DealExport.h"
#include "gui/DataGrid.h"
#include "gui/BusyRead.h"
#include "gui/DesktopOpener.h"
#include "store/WorkerRead.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using qen::test::child;

namespace {
QString ymd(int y, int m, int d) { return QStringLiteral("%1-%2-%3").arg(y).arg(m).arg(d); }
}

class SalesWindowTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<qen::test::TempProgramFolder> m_folder;
    std::unique_ptr<qen::Connection> m_writer;
    int m_year = QDate::currentDate().year();

    // Every deal has the unit price 1: "销售总额" adds up the deal prices, not the unit prices.
    void deal(const QString &product, const QString &date, const QString &total, const QString &quantity,
              const QString &note = QString())
    {
        m_writer->exec(QStringLiteral("insert into gmcp (name, gmcp, cjdate, zjg, sl, cjjg, cjbz, fjxx, cid) values ('赵六', ?, ?, ?, ?, '1', '人民币', ?, '1')"),
                       {product, date, total, quantity, note});
    }

    QStringList listedDates(qen::TForm1 &form)
    {
        qen::Dataset *ds = form.gmcpDataset();
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->text(r, ds->columnIndex(QStringLiteral("cjdate")));
        out.sort();
        return out;
    }

    QStringList totals(qen::TForm1 &form)
    {
        return {child<QLineEdit>(&form, "Edit4")->text(), child<QLineEdit>(&form, "Edit1")->text()};
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<qen::test::TempProgramFolder>();
        m_writer = std::make_unique<qen::Connection>();
        m_writer->open(qen::MainDatabase::path());
        for (const char *p : {"茶杯", "O'Brien's 茶", "坏价"})
            m_writer->exec(QStringLiteral("insert into cp (cpname) values (?)"), {QString::fromUtf8(p)});
        // This year's first and last day, the days just outside it, last year and a leap day.
        deal(QStringLiteral("茶杯"), ymd(m_year, 1, 1), QStringLiteral("100"), QStringLiteral("2"));
        deal(QStringLiteral("茶杯"), ymd(m_year, 12, 31), QStringLiteral("2.5"), QString());
        deal(QStringLiteral("O'Brien's 茶"), ymd(m_year, 6, 15), QStringLiteral("250"), QStringLiteral("1"), QStringLiteral("=1+1"));
        deal(QStringLiteral("茶杯"), ymd(m_year - 1, 12, 31), QStringLiteral("7"), QStringLiteral("3"));
        deal(QStringLiteral("茶杯"), ymd(m_year - 1, 1, 1), QStringLiteral("1"), QStringLiteral("1"));
        deal(QStringLiteral("茶杯"), ymd(m_year + 1, 1, 1), QStringLiteral("1000"), QStringLiteral("1000"));
        deal(QStringLiteral("茶杯"), QStringLiteral("2024-2-29"), QStringLiteral("9"), QStringLiteral("9"));
    }
    void cleanup()
    {
        m_writer.reset();
        m_folder.reset();
        qen::DesktopOpener::setOpenHook({});
        qen::DealExport::setExportFolder(QString());
        qen::WorkerRead::setBeforeReadHook({});
    }

    void theWindowAndItsControls()
    {
        qen::TForm1 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("销售统计"));
        QCOMPARE(form.size(), QSize(678, 461));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        const QList<QPair<const char *, const char *>> captions = {
            {"Button3", "全部"}, {"Button7", "今年统计"}, {"Button8", "去年统计"}, {"Button1", "Exce导出"},
        };
        for (const auto &[name, text] : captions)
            QCOMPARE(child<QPushButton>(&form, name)->text(), QString::fromUtf8(text));
        QCOMPARE(child<QToolButton>(&form, "SpeedButton1")->text(), QStringLiteral("Go"));
        QCOMPARE(child<QLabel>(&form, "Label1")->text().trimmed(), QStringLiteral("销售总额"));
        QCOMPARE(child<QLabel>(&form, "Label5")->text().trimmed(), QStringLiteral("套产品"));
        QVERIFY(child<QLineEdit>(&form, "Edit4")->isReadOnly());
        form.show();
        QVERIFY(!child<QPushButton>(&form, "Button9")->isVisible());
        QVERIFY(!child<QPushButton>(&form, "Button10")->isVisible());
        auto *grid = child<qen::DataGrid>(&form, "DBGridEh1");
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"购买人", "购买产品", "数量", "单价", "成交价格", "币种", "成交时间", "附加信息"}));
        // A whole date, a currency name and a price show uncut.
        const QFontMetrics fm = grid->fontMetrics();
        QVERIFY(grid->columnWidth(6) > fm.horizontalAdvance(QStringLiteral("2024-12-31")));
        QVERIFY(grid->columnWidth(5) > fm.horizontalAdvance(QStringLiteral("人民币")));
        QVERIFY(grid->columnWidth(3) > fm.horizontalAdvance(QStringLiteral("12345.67")));
        // Its only window and its boxes show exactly their own titles.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    }

    // Showing the window lists every deal, newest first, with both totals; the current row is
    // the last deal.
    void showListsAllProducts()
    {
        qen::test::BoxRecorder boxes;
        qen::TForm1 form;
        form.show();
        auto *salecp = child<QComboBox>(&form, "salecp");
        QStringList items;
        for (int i = 0; i < salecp->count(); ++i)
            items << salecp->itemText(i);
        QCOMPARE(items, QStringList({"全部产品", "茶杯", "O'Brien's 茶", "坏价"}));
        QCOMPARE(child<QDateEdit>(&form, "datet1")->date(), QDate::currentDate());
        QCOMPARE(child<QDateEdit>(&form, "datet2")->date(), QDate::currentDate());
        qen::Dataset *ds = form.gmcpDataset();
        QCOMPARE(ds->recordCount(), 7);
        QCOMPARE(ds->text(0, ds->columnIndex(QStringLiteral("cjdate"))), ymd(m_year + 1, 1, 1));
        QCOMPARE(ds->recNo(), 7);
        QCOMPARE(ds->fieldText(QStringLiteral("cjdate")), QStringLiteral("2024-2-29"));
        QCOMPARE(totals(form), QStringList({"1369.5", "1016"}));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The window reads the deals once as it shows, not also as it is made; while a listing
    // reads, the cursor says so, and it is back once the figures are in.
    void showReadsTheDealsOnceUnderAWaitCursor()
    {
        qen::TForm1 form;
        QVERIFY(!form.gmcpDataset()->isActive());   // made, nothing read yet
        int opens = 0;
        QList<bool> busyWhileReading;
        QObject::connect(form.gmcpDataset(), &qen::Dataset::opened, &form, [&] {
            ++opens;
            const QCursor *cursor = QApplication::overrideCursor();
            busyWhileReading << (cursor && cursor->shape() == Qt::WaitCursor);
        });
        form.show();
        QCOMPARE(opens, 1);
        QCOMPARE(form.gmcpDataset()->recordCount(), 7);
        QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
        QCOMPARE(opens, 2);
        QCOMPARE(busyWhileReading, QList<bool>({true, true}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(totals(form), QStringList({"1369.5", "1016"}));
    }

    // 今年统计 and 去年统计 take whole calendar years, whatever month it is today.
    void yearButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("yearOffset");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("this year") << "Button7" << 0 << 3 << QStringList{"352.5", "3"};
        QTest::newRow("last year") << "Button8" << -1 << 2 << QStringList{"8", "4"};
    }
    void yearButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, yearOffset);
        QFETCH(int, count);
        QFETCH(QStringList, figures);
        qen::TForm1 form;
        form.show();
        QTest::mouseClick(child<QPushButton>(&form, button), Qt::LeftButton);
        const int year = m_year + yearOffset;
        QCOMPARE(child<QDateEdit>(&form, "datet1")->date(), QDate(year, 1, 1));
        QCOMPARE(child<QDateEdit>(&form, "datet2")->date(), QDate(year, 12, 31));
        QCOMPARE(form.gmcpDataset()->recordCount(), count);
        for (const QString &d : listedDates(form))
            QVERIFY2(d.startsWith(QString::number(year) + u'-'), qPrintable(d));
        QCOMPARE(totals(form), figures);
    }

    // A date that is no real one: "Go" refuses it by the field's name and lists nothing, so the
    // rows and totals stay those of the last listing, never a range up to a day typed on the way.
    // "今年统计" puts real dates in both fields and lists again.
    void goRefusesAnImpossibleDate_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString year = QString::number(m_year);
        QTest::newRow("first date, 30 February") << "datet1" << QString::number(m_year - 1) + "-2-30"
                                                << "开始日期不是正确的日期，请重新输入";
        QTest::newRow("last date, 32 December") << "datet2" << year + "-12-32" << "结束日期不是正确的日期，请重新输入";
        QTest::newRow("last date, digits only") << "datet2" << year + "1232" << "结束日期不是正确的日期，请重新输入";
        QTest::newRow("first date, a letter") << "datet1" << year + "-1-1x" << "开始日期不是正确的日期，请重新输入";
    }
    void goRefusesAnImpossibleDate()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        qen::test::BoxRecorder boxes;
        qen::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(child<QPushButton>(&form, "Button7"), Qt::LeftButton);
        const QStringList thisYear = listedDates(form);
        QCOMPARE(thisYear.size(), 3);
        auto *date = child<QDateEdit>(&form, field);
        qen::test::clickAndTypeDate(date, typed);
        QTest::mouseClick(child<QToolButton>(&form, "SpeedButton1"), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(listedDates(form), thisYear);
        QCOMPARE(totals(form), QStringList({"352.5", "3"}));
        QVERIFY(date->hasFocus());

        boxes.clear();
        QTest::mouseClick(child<QPushButton>(&form, "Button7"), Qt::LeftButton);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(listedDates(form), thisYear);
        QCOMPARE(date->findChild<QLineEdit *>()->text(), ymd(m_year, field == "datet1" ? 1 : 12, field == "datet1" ? 1 : 31));
    }

    // A product picked from the list, then "Go" over a range of that product, then "全部".
    void productAndRange()
    {
        qen::test::BoxRecorder boxes;
        qen::TForm1 form;
        form.show();
        auto *salecp = child<QComboBox>(&form, "salecp");
        salecp->setFocus();
        QTest::keyClick(salecp, Qt::Key_Down);   // 茶杯
        QCOMPARE(salecp->currentText(), QStringLiteral("茶杯"));
        QCOMPARE(form.gmcpDataset()->recordCount(), 6);
        QCOMPARE(totals(form), QStringList({"1119.5", "1015"}));
        QTest::keyClick(salecp, Qt::Key_Down);   // O'Brien's 茶
        QCOMPARE(listedDates(form), QStringList({ymd(m_year, 6, 15)}));
        QCOMPARE(totals(form), QStringList({"250", "1"}));

        QTest::keyClick(salecp, Qt::Key_Up);
        child<QDateEdit>(&form, "datet1")->setDate(QDate(2024, 2, 29));
        child<QDateEdit>(&form, "datet2")->setDate(QDate(2024, 2, 29));
        QTest::mouseClick(child<QToolButton>(&form, "SpeedButton1"), Qt::LeftButton);
        QCOMPARE(listedDates(form), QStringList({"2024-2-29"}));
        QCOMPARE(totals(form), QStringList({"9", "9"}));

        // "全部" drops the product and the dates.
        QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
        QCOMPARE(salecp->currentIndex(), 0);
        QCOMPARE(form.gmcpDataset()->recordCount(), 7);
        QVERIFY(boxes.boxes().isEmpty());
    }

    // A figure that is no number: one message, empty totals, never the previous listing's.
    void unreadableFigureEmptiesTheTotals()
    {
        deal(QStringLiteral("坏价"), ymd(m_year, 3, 3), QStringLiteral("面议"), QStringLiteral("1"));
        qen::test::BoxRecorder boxes;
        qen::TForm1 form;
        form.show();
        QCOMPARE(boxes.texts(), QStringList({"成交价格“面议”不是数字，无法合计。"}));
        QCOMPARE(totals(form), QStringList({"", ""}));
        QCOMPARE(form.gmcpDataset()->recordCount(), 8);   // the deals still show

        auto *salecp = child<QComboBox>(&form, "salecp");
        salecp->setFocus();
        QTest::keyClick(salecp, Qt::Key_Down);
        QCOMPARE(totals(form), QStringList({"1119.5", "1015"}));
        QTest::keyClick(salecp, Qt::Key_Down);
        QTest::keyClick(salecp, Qt::Key_Down);   // 坏价
        QCOMPARE(boxes.boxes().size(), 2);
        QCOMPARE(totals(form), QStringList({"", ""}));
    }

    // Every listing's figures are those of its statement read directly, as the window read them
    // before it read on a worker: the listing of each button and product, an empty one, and one
    // with a price that is no number.
    void totalsMatchTheDirectRead_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("badPrice");
        QTest::newRow("all products") << "show" << QString() << false;
        QTest::newRow("one product") << "pick" << "茶杯" << false;
        QTest::newRow("a quote in the name") << "pick" << "O'Brien's 茶" << false;
        QTest::newRow("no deals of the product") << "pick" << "坏价" << false;
        QTest::newRow("this year") << "Button7" << QString() << false;
        QTest::newRow("last year of one product") << "Button8" << "茶杯" << false;
        QTest::newRow("a price that is no number") << "show" << QString() << true;
        QTest::newRow("no number, other product") << "pick" << "茶杯" << true;
    }
    void totalsMatchTheDirectRead()
    {
        QFETCH(QString, action);
        QFETCH(QString, product);
        QFETCH(bool, badPrice);
        if (badPrice)
            deal(QStringLiteral("坏价"), ymd(m_year, 3, 3), QStringLiteral("面议"), QStringLiteral("1"));
        qen::test::BoxRecorder boxes;
        qen::TForm1 form;
        form.show();
        auto *salecp = child<QComboBox>(&form, "salecp");
        if (!product.isEmpty()) {
            salecp->setFocus();
            while (salecp->currentText() != product && salecp->currentIndex() + 1 < salecp->count())
                QTest::keyClick(salecp, Qt::Key_Down);
            QCOMPARE(salecp->currentText(), product);
        }
        if (action.startsWith(QLatin1String("Button")))
            QTest::mouseClick(child<QPushButton>(&form, action), Qt::LeftButton);

        qen::SalesQuery query = qen::SalesQuery::allProducts();
        const QString picked = salecp->currentIndex() <= 0 ? QString() : product;
        if (action.startsWith(QLatin1String("Button")))
            query = qen::SalesQuery::range(picked, child<QDateEdit>(&form, "datet1")->date(), child<QDateEdit>(&form, "datet2")->date());
        else if (!picked.isEmpty())
            query = qen::SalesQuery::product(picked);
        qen::Connection directConnection;
        qen::MainDatabase::openReadOnly(directConnection);
        QStringList expected;
        QString error;
        try {
            const qen::SalesQuery::Totals t = query.totals(directConnection);
            expected = {t.price, t.quantity};
        } catch (const qen::DbError &e) {
            expected = {QString(), QString()};
            error = e.message();
        }
        QCOMPARE(totals(form), expected);
        if (!error.isEmpty())
            QCOMPARE(boxes.texts().last(), error);
        qen::Dataset direct(&directConnection, QStringLiteral("gmcp"));
        direct.reopen(query.listingSql(), query.values());
        QStringList directRows, listed;
        qen::Dataset *ds = form.gmcpDataset();
        for (int r = 0; r < direct.recordCount(); ++r)
            directRows << direct.text(r, direct.columnIndex(QStringLiteral("qenid")));
        for (int r = 0; r < ds->recordCount(); ++r)
            listed << ds->text(r, ds->columnIndex(QStringLiteral("qenid")));
        QCOMPARE(listed, directRows);
        QCOMPARE(ds->recNo(), ds->recordCount());
    }

    // A long read runs beside the window: it repaints (as when uncovered), the cursor waits, a
    // modal box shows, and a click meanwhile does not reach the window; then the figures come.
    void aLongReadKeepsTheWindowPainting()
    {
        qen::test::BoxRecorder boxes;
        qen::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *grid = child<qen::DataGrid>(&form, "DBGridEh1");
        bool boxStayed = false;
        qen::test::HeldRead read(
            grid->viewport(),
            [](QWidget *box) {
                // Neither Esc nor the close box takes the box away in the middle of the read.
                QTest::keyClick(box, Qt::Key_Escape);
                box->close();
            },
            [&] {
                boxStayed = QApplication::activeModalWidget() && QApplication::activeModalWidget()->isVisible()
                            && QApplication::activeModalWidget()->objectName() == QLatin1String("busyReadBox");
                // Through the window system, as a person's click comes, so modality applies.
                auto *lastYear = child<QPushButton>(&form, "Button8");   // 去年统计
                QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, lastYear->mapTo(&form, lastYear->rect().center()));
            });
        QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
        QVERIFY(read.waitCursor());
        QVERIFY(read.boxShown());
        // Titled as a box of its own, not as the window it belongs to.
        QCOMPARE(read.boxTitle(), QStringLiteral("请稍候"));
        QVERIFY(boxStayed);
        QVERIFY2(read.paintsWhileReading() > 0, qPrintable(QString::number(read.paintsWhileReading())));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The click during the read was not taken: the dates are still today's, all deals listed.
        QCOMPARE(child<QDateEdit>(&form, "datet1")->date(), QDate::currentDate());
        QCOMPARE(form.gmcpDataset()->recordCount(), 7);
        QCOMPARE(totals(form), QStringList({"1369.5", "1016"}));
        QVERIFY(boxes.boxes().isEmpty());
        // The same click once the read is done is taken.
        auto *lastYear = child<QPushButton>(&form, "Button8");
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, lastYear->mapTo(&form, lastYear->rect().center()));
        QCOMPARE(child<QDateEdit>(&form, "datet1")->date(), QDate(m_year - 1, 1, 1));
    }

    // A read that fails tells its real cause in a box; the figures stay empty and the window
    // goes on listing once the cause is gone.
    void aFailedReadTellsItsCause()
    {
        qen::test::BoxRecorder boxes;
        qen::TForm1 form;
        form.show();
        const QString file = m_folder->file(qen::MainDatabase::path());
        QVERIFY(QFile::rename(file, file + QStringLiteral(".moved")));
        QTest::mouseClick(child<QPushButton>(&form, "Button7"), Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY2(boxes.texts().first().contains(QStringLiteral("找不到数据库文件")), qPrintable(boxes.texts().first()));
        QVERIFY(boxes.texts().first().contains(QDir::toNativeSeparators(file)) || boxes.texts().first().contains(file));
        QCOMPARE(totals(form), QStringList({"", ""}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(QFile::rename(file + QStringLiteral(".moved"), file));
        QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(totals(form), QStringList({"1369.5", "1016"}));
    }

    // "Exce导出" writes the listed deals, in the grid's order, and opens the workbook.
    void exportWritesTheListedDeals()
    {
        const QTemporaryDir out;
        qen::DealExport::setExportFolder(out.path());
        QList<QUrl> opened;
        qen::DesktopOpener::setOpenHook([&](const QUrl &u) { opened << u; });
        qen::test::BoxRecorder boxes;
        qen::TForm1 form;
        form.show();
        QTest::mouseClick(child<QPushButton>(&form, "Button7"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&form, "Button1"), Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        const QString path = opened.first().toLocalFile();
        QVERIFY(path.startsWith(out.path()));
        QVERIFY(boxes.texts().join(u'\n').contains(path));
        QVERIFY(form.gmcpDataset()->eof());

        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(READ_WORKBOOK), path});
        QVERIFY(p.waitForFinished(60000));
        const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).object().value("cells").toArray();
        QCOMPARE(rows.size(), 4);
        qen::Dataset *ds = form.gmcpDataset();
        for (int r = 0; r < 3; ++r) {
            const QJsonArray row = rows.at(r + 1).toArray();
            QCOMPARE(row.at(2).toObject().value("v").toString(), ds->text(r, ds->columnIndex(QStringLiteral("gmcp"))));
        }
        // The note "=1+1" stays text.
        bool sawNote = false;
        for (const QJsonValue &row : rows) {
            const QJsonObject note = row.toArray().at(6).toObject();
            if (note.value("v").toString() == QLatin1String("=1+1")) {
                QCOMPARE(note.value("t").toString(), QStringLiteral("s"));
                sawNote = true;
            }
        }
        QVERIFY(sawNote);
    }

    // The main program keeps writing while the statistics list and add up: no error, and the
    // figures catch up once the writer stops.
    void readsBesideAWriter()
    {
        qen::test::BoxRecorder boxes;
        qen::TForm1 form;
        form.show();
        const int rounds = 400;
        QProcess writer;
        writer.start(QStringLiteral(DEAL_WRITER), {m_folder->file(qen::MainDatabase::path()), QString::number(rounds)});
        QVERIFY(writer.waitForStarted());
        int listings = 0;
        while (writer.state() != QProcess::NotRunning) {
            QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
            ++listings;
            QTest::qWait(5);
        }
        writer.waitForFinished();
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
        QVERIFY(listings > 0);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
        QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
        QCOMPARE(form.gmcpDataset()->recordCount(), 7 + rounds);
        QCOMPARE(totals(form), QStringList({QString::number(1369.5 + 3 * rounds), QString::number(1016 + 2 * rounds)}));
    }
};

QEN_TEST_MAIN(SalesWindowTest)
#include "tst_sales_window.moc"

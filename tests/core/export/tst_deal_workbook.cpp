// The deal export read back by a real spreadsheet reader: header, rows, cell types, formats.
#include "TestKit.h"

#include "export/DealWorkbook.h"
#include "export/ExportFile.h"
#include "export/SheetCell.h"
#include "data/DateText.h"
#include "files/NewFile.h"
#include "export/gui/DealExport.h"
#include "gui/DesktopOpener.h"
#include "store/Dataset.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

using qen::test::readFile;

namespace {

// The fields follow the column order that insert binds. cjbz defaults to "人民币", so every row
// carries a currency that the export must leave out.
struct Deal {
    QString name, cjdate, gmcp, sl, cjjg, zjg, fjxx, cjbz = QStringLiteral("人民币");
};

// A file that cannot be opened, or a short write, stops the run with qFatal.
void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Runs the READ_WORKBOOK Python script on the file and parses its standard output as one JSON
// object. The checks read keys such as "cells", "maxRow", "maxCol" and "widths" from it. A reader
// that runs longer than 60 seconds or exits non-zero is fatal.
QJsonObject readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(READ_WORKBOOK), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("reader failed: %s", p.readAllStandardError().constData());
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonObject cell(const QJsonObject &book, int row, int col)   // 1-based, as the sheet counts
{
    // For example, cell(book, 2, 7) reads cells[1][6], which is the seventh column of the first
    // deal row.
    return book.value(QStringLiteral("cells")).toArray().at(row - 1).toArray().at(col - 1).toObject();
}

// Collects a cell's border styles in the order the reader lists them. kThin is the value for a
// cell lined thin on all four sides.
QStringList borders(const QJsonObject &c)
{
    QStringList out;
    for (const QJsonValue &v : c.value(QStringLiteral("border")).toArray())
        out << v.toString();
    return out;
}

const QStringList kThin = {QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin")};

} // namespace

class DealWorkbookTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<qen::test::TempProgramFolder> m_folder;
    // One connection and one deal dataset, created in initTestCase, serve every test. m_out is a
    // temporary directory that holds every workbook written.
    std::unique_ptr<qen::Connection> m_conn;
    std::unique_ptr<qen::Dataset> m_deals;
    QTemporaryDir m_out;

    // Every row goes through one prepared statement with cid fixed to '1', inside a single
    // transaction that commits only after all rows are stepped.
    void insert(const QList<Deal> &deals)
    {
        // One statement for every row: the deal table's indexes make each statement slow to prepare.
        qen::Transaction tx(*m_conn);
        sqlite3_stmt *stmt = m_conn->prepare(
            QStringLiteral("insert into gmcp (name, cjdate, gmcp, sl, cjjg, zjg, fjxx, cjbz, cid) values (?,?,?,?,?,?,?,?,'1')"));
        for (const Deal &d : deals) {
            qen::Connection::bind(stmt, {d.name, d.cjdate, d.gmcp, d.sl, d.cjjg, d.zjg, d.fjxx, d.cjbz});
            // Each step must complete the insert. The reset clears the statement so the next row's
            // values can be bound.
            QCOMPARE(sqlite3_step(stmt), SQLITE_DONE);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        tx.commit();
    }

    // Reopens the deal list in the given order and writes it to the same deals.xlsx on every call,
    // replacing the previous file. It then returns what the reader makes of that file.
    QJsonObject exportAll(const QString &order = QStringLiteral("qenid"))
    {
        m_deals->reopen(QStringLiteral("select * from gmcp order by ") + order);
        const QString path = m_out.filePath(QStringLiteral("deals.xlsx"));
        qen::DealWorkbook::write(*m_deals, path);
        return readBack(path);
    }

private slots:
    void initTestCase()
    {
        m_folder = std::make_unique<qen::test::TempProgramFolder>();
        m_conn = std::make_unique<qen::Connection>();
        m_conn->open(QStringLiteral("data/qendata.mdb"));
        m_deals = std::make_unique<qen::Dataset>(m_conn.get(), QStringLiteral("gmcp"));
    }
    // Each test starts with the dataset closed and the deal table empty, and then reopens the
    // dataset with its own statement.
    void init()
    {
        m_deals->close();
        m_conn->exec(QStringLiteral("delete from gmcp"));
    }
    // The run-based tests install an open hook and an export folder, and both are reset here so
    // they do not carry into the next test.
    void cleanup()
    {
        qen::DesktopOpener::setOpenHook({});
        qen::DealExport::setExportFolder(QString());
    }

    // Header, the deals in the list's order without the currency, fonts, alignment, lines.
    void headerRowsAndFormats()
    {
        insert({{QStringLiteral("张三"), QStringLiteral("2024-5-1"), QStringLiteral("茶杯"), QStringLiteral("3"),
                 QStringLiteral("2.5"), QStringLiteral("7.5"), QStringLiteral("送货上门")},
                {QStringLiteral("李四"), QStringLiteral("2023-12-31"), QStringLiteral("茶壶"), QString(),
                 QStringLiteral("100"), QStringLiteral("100"), QString()}});
        // With "qenid desc", the second inserted deal (李四) comes first, which is what the row
        // checks below expect.
        const QJsonObject book = exportAll(QStringLiteral("qenid desc"));
        // Seven columns, because the currency is not exported, and three rows: the header plus two
        // deals.
        QCOMPARE(book.value("maxCol").toInt(), 7);
        QCOMPARE(book.value("maxRow").toInt(), 3);
        for (int c = 1; c <= 7; ++c) {
            const QJsonObject h = cell(book, 1, c);
            QCOMPARE(h.value("v").toString(), qen::DealWorkbook::headers().at(c - 1));
            QCOMPARE(h.value("font").toString(), QStringLiteral("宋体"));
            QCOMPARE(h.value("size").toDouble(), 9.0);
            QVERIFY(h.value("bold").toBool());
            QCOMPARE(h.value("h").toString(), QStringLiteral("center"));
            QCOMPARE(h.value("vert").toString(), QStringLiteral("center"));
            // Only the deal block is lined.
            QCOMPARE(borders(h), QStringList({QString(), QString(), QString(), QString()}));
        }
        // Newest row first, as the dataset listed them.
        QCOMPARE(cell(book, 2, 1).value("v").toString(), QStringLiteral("李四"));
        QCOMPARE(cell(book, 2, 2).value("v").toString(), QStringLiteral("2023-12-31"));
        QCOMPARE(cell(book, 2, 4).value("v").isNull(), true);   // empty quantity: blank
        QCOMPARE(cell(book, 3, 1).value("v").toString(), QStringLiteral("张三"));
        QCOMPARE(cell(book, 3, 3).value("v").toString(), QStringLiteral("茶杯"));
        QCOMPARE(cell(book, 3, 4).value("v").toDouble(), 3.0);
        QCOMPARE(cell(book, 3, 5).value("v").toDouble(), 2.5);
        QCOMPARE(cell(book, 3, 6).value("v").toDouble(), 7.5);
        QCOMPARE(cell(book, 3, 7).value("v").toString(), QStringLiteral("送货上门"));
        // The whole read-back JSON is searched, so the currency text must appear in no cell and no
        // other value.
        const QString all = QJsonDocument(book).toJson();
        QVERIFY(!all.contains(QStringLiteral("人民币")));
        for (int r = 2; r <= 3; ++r)
            for (int c = 1; c <= 7; ++c) {
                const QJsonObject d = cell(book, r, c);
                QCOMPARE(borders(d), kThin);
                QCOMPARE(d.value("font").toString(), QStringLiteral("宋体"));
                QCOMPARE(d.value("size").toDouble(), 9.0);
                QVERIFY(!d.value("bold").toBool());
            }
        // After the walk the list stands past its last deal.
        QVERIFY(m_deals->eof());
        // write walks the dataset to its end and leaves it there: eof is set with recNo at 2 for
        // the two deals.
        QCOMPARE(m_deals->recNo(), 2);
    }

    // Each stored text as the cell a spreadsheet would make of it; never a formula.
    void cellTypes_data()
    {
        // Digit strings, including leading zeros and exponents, become numbers. Real Gregorian
        // days from 1900 on become dates. Formulas, padded or grouped numbers, 17-digit numbers, a
        // lone dot, impossible days and days before 1900 all stay text.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("type");      // openpyxl: n number, d date, s string
        QTest::addColumn<QString>("shown");     // value as read back
        QTest::newRow("whole") << "3" << "n" << "3";
        QTest::newRow("decimal") << "2.5" << "n" << "2.5";
        QTest::newRow("negative") << "-4" << "n" << "-4";
        QTest::newRow("leading zeros") << "007" << "n" << "7";
        QTest::newRow("exponent") << "1e3" << "n" << "1000";
        QTest::newRow("date") << "2024-5-1" << "d" << "2024-05-01";
        QTest::newRow("padded date") << "2024-05-01" << "d" << "2024-05-01";
        QTest::newRow("leap day") << "2024-2-29" << "d" << "2024-02-29";
        QTest::newRow("no such day") << "2023-2-29" << "s" << "2023-2-29";
        QTest::newRow("before 1900") << "1899-12-31" << "s" << "1899-12-31";
        QTest::newRow("formula") << "=1+1" << "s" << "=1+1";
        QTest::newRow("hyperlink") << "=HYPERLINK(\"http://x\",\"y\")" << "s" << "=HYPERLINK(\"http://x\",\"y\")";
        QTest::newRow("word") << "面议" << "s" << "面议";
        QTest::newRow("spaces") << " 3" << "s" << " 3";
        QTest::newRow("thousands") << "1,000" << "s" << "1,000";
        QTest::newRow("too many digits") << "12345678901234567" << "s" << "12345678901234567";
        QTest::newRow("dot alone") << "." << "s" << ".";
    }
    // The stored text goes into fjxx, which is the seventh column of row 2. Numbers are compared
    // by value and everything else as text. A date must also carry the "yyyy-m-d" number format.
    void cellTypes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, type);
        QFETCH(QString, shown);
        insert({{QStringLiteral("王五"), QStringLiteral("2024-1-1"), QStringLiteral("笔"), QStringLiteral("1"),
                 QStringLiteral("1"), QStringLiteral("1"), stored}});
        const QJsonObject book = exportAll();
        const QJsonObject c = cell(book, 2, 7);
        QCOMPARE(c.value("t").toString(), type);
        if (type == QLatin1String("n"))
            QCOMPARE(c.value("v").toDouble(), shown.toDouble());
        else
            QCOMPARE(c.value("v").toString(), shown);
        if (type == QLatin1String("d"))
            QCOMPARE(c.value("fmt").toString(), QStringLiteral("yyyy-m-d"));
        QCOMPARE(borders(c), kThin);
    }

    // No deal: the header, and lined rows 1 and 2 as the block "A2:G1" covers.
    void emptyList()
    {
        // The header row is bold and lined. Row 2 is empty but still lined and set in 宋体, as the
        // block's range requires.
        const QJsonObject book = exportAll();
        QCOMPARE(book.value("maxRow").toInt(), 2);
        for (int c = 1; c <= 7; ++c) {
            QCOMPARE(cell(book, 1, c).value("v").toString(), qen::DealWorkbook::headers().at(c - 1));
            QVERIFY(cell(book, 1, c).value("bold").toBool());
            QCOMPARE(borders(cell(book, 1, c)), kThin);
            QCOMPARE(cell(book, 2, c).value("v").isNull(), true);
            QCOMPARE(borders(cell(book, 2, c)), kThin);
            QCOMPARE(cell(book, 2, c).value("font").toString(), QStringLiteral("宋体"));
        }
    }

    // Widths follow the longest text of each column; Chinese characters count double.
    void fittedWidths()
    {
        const QString longNote = QString(40, QChar(0x5B57));   // 40 CJK characters
        // The long name has 11 Chinese characters, which is 22 units when counted double. The note
        // has 40 characters, or 80 units. So G must be more than twice A and fall between 60 and
        // 80.
        insert({{QStringLiteral("A"), QStringLiteral("2024-5-1"), QStringLiteral("笔"), QStringLiteral("1"),
                 QStringLiteral("1"), QStringLiteral("1"), longNote},
                {QStringLiteral("一个名字很长很长的客户"), QStringLiteral("2024-5-1"), QStringLiteral("笔"), QStringLiteral("1"),
                 QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("x")}});
        const QJsonObject widths = exportAll().value("widths").toObject();
        const double a = widths.value("A").toDouble(), d = widths.value("D").toDouble(), g = widths.value("G").toDouble();
        QVERIFY2(g > 2 * a, qPrintable(QStringLiteral("A %1 G %2").arg(a).arg(g)));
        QVERIFY(a > d);
        QVERIFY(g >= 60 && g <= 80);
        // A header wider than its numbers sets the width ("数量" is four units).
        QVERIFY(d >= 4);
    }

    // write reports progress as (done, total). Every call must come on the test object's thread.
    // There must be at least three calls, done must never go down, and the last call must be
    // (2500, 2500). The file must then hold the header plus 2500 rows.
    void progressReachesTheEnd()
    {
        QList<Deal> many;
        for (int i = 0; i < 2500; ++i)
            many << Deal{QStringLiteral("客户%1").arg(i), QStringLiteral("2024-1-1"), QStringLiteral("笔"),
                         QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QString()};
        insert(many);
        m_deals->reopen(QStringLiteral("select * from gmcp"));
        QList<QPair<int, int>> calls;
        bool elsewhere = false;
        qen::DealWorkbook::write(*m_deals, m_out.filePath(QStringLiteral("p.xlsx")), [&](int done, int total) {
            calls << qMakePair(done, total);
            // thread() is the thread of the test object, so a call arriving from any other thread
            // sets the flag.
            elsewhere |= QThread::currentThread() != thread();
        });
        QVERIFY(!elsewhere);
        QVERIFY(calls.size() >= 3);
        QCOMPARE(calls.last(), qMakePair(2500, 2500));
        for (int i = 1; i < calls.size(); ++i)
            QVERIFY(calls[i].first >= calls[i - 1].first);
        QCOMPARE(readBack(m_out.filePath(QStringLiteral("p.xlsx"))).value("maxRow").toInt(), 2501);
    }

    // The target's parent folders do not exist. write must throw ExportError, and no file may be
    // left at the target path.
    void failedWriteLeavesNoFileAndSaysWhy()
    {
        m_deals->reopen(QStringLiteral("select * from gmcp"));
        const QString path = m_out.filePath(QStringLiteral("missing/folder/x.xlsx"));
        QVERIFY_THROWS_EXCEPTION(qen::ExportError, qen::DealWorkbook::write(*m_deals, path));
        QVERIFY(!QFile::exists(path));
    }

    void exportFilesAreNeverReused()
    {
        const QString folder = m_out.filePath(QStringLiteral("exports"));
        // Copies the export's file steps: create a NewFile, write the content to its temporary
        // path, then publish it under "成交记录" with today's date. It returns an empty string if
        // creating or writing fails.
        auto finished = [&](const QByteArray &content) {
            qen::NewFile file;
            if (!file.create(folder, QStringLiteral("成交记录"), QStringLiteral(".xlsx")))
                return QString();
            QFile out(file.temporaryPath());
            if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
                return QString();
            out.close();
            return qen::ExportFile::publish(file, QStringLiteral("成交记录"), QStringLiteral(".xlsx"));
        };
        const QString first = finished("first");
        const QString second = finished("second");
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("成交记录 %1.xlsx").arg(qen::DateText::today()));
        // The second publish finds the dated name taken and gets " (2)" instead, and each file
        // keeps its own content.
        QVERIFY(second.endsWith(QStringLiteral(" (2).xlsx")));
        QCOMPARE(readFile(first), QByteArray("first"));
        QCOMPARE(readFile(second), QByteArray("second"));
        // Only the two named files remain: no temporary file is left beside them.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);

        // A file that is never finished is never named and leaves nothing behind.
        {
            // abandoned goes out of scope without being published, so the folder must still hold
            // only the two files.
            qen::NewFile abandoned;
            QVERIFY(abandoned.create(folder, QStringLiteral("成交记录"), QStringLiteral(".xlsx")));
            // Written in the programs' hidden folder, never beside the user's files.
            QVERIFY(QFileInfo(QFileInfo(abandoned.temporaryPath()).absolutePath()).fileName().startsWith(QLatin1Char('.')));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // An export killed part way leaves no workbook under the name the user would open: killed
    // while writing rows, and killed by another process while the workbook is being packed.
    void killedExportLeavesNoBrokenWorkbook_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("killed while writing rows") << "rows";
        QTest::newRow("killed while packing the workbook") << "watch";
    }
    // 60000 rows keep the export running long enough to be killed. The EXPORT_KILLED helper runs
    // as a child process with the program folder, the export folder and the mode as arguments.
    void killedExportLeavesNoBrokenWorkbook()
    {
        QFETCH(QString, mode);
        QList<Deal> many;
        for (int i = 0; i < 60000; ++i)
            many << Deal{QStringLiteral("客户%1").arg(i), QStringLiteral("2024-1-1"), QStringLiteral("笔记本电脑"),
                         QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("2.5"), QStringLiteral("月底付款，送货上门%1").arg(i)};
        insert(many);
        const QString folder = m_out.filePath(QStringLiteral("killed-") + mode);
        QVERIFY(QDir().mkpath(folder));
        const QDir dir(folder);

        QProcess p;
        p.start(QStringLiteral(EXPORT_KILLED), {m_folder->path(), folder, mode});
        // The helper prints "ready" just before it starts the export, so the watching below begins
        // once the export is under way.
        QVERIFY(p.waitForReadyRead(60000));
        if (mode == QLatin1String("watch")) {
            // Kill as soon as any file in the folder has content: the workbook is being packed.
            QElapsedTimer clock;
            clock.start();
            bool writing = false;
            // Polls about every 200 microseconds for at most 120 seconds, and stops early if the
            // child exits on its own.
            while (!writing && p.state() == QProcess::Running && clock.elapsed() < 120000) {
                // The workbook is written in the programs' hidden folder beside the exports.
                for (const QFileInfo &f : QDir(dir.filePath(QStringLiteral(".quenvar-unfinished"))).entryInfoList(QDir::Files | QDir::Hidden))
                    writing = writing || f.size() > 0;
                if (!writing)
                    QThread::usleep(200);
            }
            QVERIFY(writing);
            p.kill();
        }
        QVERIFY(p.waitForFinished(120000));
        const QStringList named = dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        // A normal exit means the export won the race against the kill. In that case, exactly one
        // named workbook must exist and it must be complete: header plus 60000 rows.
        if (p.exitStatus() == QProcess::NormalExit) {
            // Finished before the kill arrived: then the one named file is whole.
            QCOMPARE(named.size(), 1);
            QCOMPARE(readBack(dir.filePath(named.first())).value("maxRow").toInt(), 60001);
        } else {
            QCOMPARE(named, QStringList());
        }

        const QDir unfinished(dir.filePath(QStringLiteral(".quenvar-unfinished")));
        const QStringList leftovers = unfinished.entryList(QDir::Files | QDir::Hidden);
        // A killed export must leave something in the unfinished folder. The next export is later
        // required to remove those files.
        if (p.exitStatus() != QProcess::NormalExit)
            QVERIFY(!leftovers.isEmpty());
        // The user's files stay whatever their names, also those named like a temporary file of
        // this or an older form, and so does the temporary file of an export still running (here
        // one this test holds).
        const QStringList others{QStringLiteral(".成交记录.abcdef.xlsx.part"), QStringLiteral(".成交记录.abcdef.xlsx"),
                                 QStringLiteral("abcdef.成交记录.xlsx"), QStringLiteral("成交记录.abcdef.xlsx.part")};
        for (const QString &name : others)
            writeText(dir.filePath(name), "the user's own");
        // A symlink named like a temporary file and pointing at a user's file. It must still be a
        // symlink after the cleanup.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral(".成交记录.abcdef.xlsx")), dir.filePath(QStringLiteral(".成交记录.linkxx.xlsx.part"))));
        // running keeps a temporary file of an export that has not finished. The cleanup must
        // leave that file in place.
        qen::NewFile running;
        QVERIFY(running.create(folder, QStringLiteral("成交记录"), QStringLiteral(".xlsx")));
        QVERIFY(QFileInfo::exists(running.temporaryPath()));

        // The next export into that folder takes the plain name, and clears what the killed
        // one left behind.
        m_deals->reopen(QStringLiteral("select * from gmcp order by qenid limit 3"));
        qen::DealExport::setExportFolder(folder);
        qen::DesktopOpener::setOpenHook([](const QUrl &) {});
        qen::test::BoxRecorder boxes;
        const QString next = qen::DealExport::run(nullptr, *m_deals);
        // Only when the killed export left no named file is the plain dated name free, so only
        // then is that name required.
        if (named.isEmpty())
            QCOMPARE(QFileInfo(next).fileName(), QStringLiteral("成交记录 %1.xlsx").arg(qen::DateText::today()));
        QCOMPARE(readBack(next).value("maxRow").toInt(), 4);
        // Every file the killed export left in the unfinished folder must be gone, while the
        // user's files and the running export's file remain.
        for (const QString &name : leftovers)
            QVERIFY2(!QFileInfo::exists(unfinished.filePath(name)), qPrintable(name));
        for (const QString &name : others)
            QVERIFY2(QFileInfo::exists(dir.filePath(name)), qPrintable(name));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral(".成交记录.linkxx.xlsx.part"))).isSymLink());
        QVERIFY(QFileInfo::exists(running.temporaryPath()));
    }

    // The user's road: a new file, its place told, the spreadsheet program asked to open it.
    void exportRunTellsAndOpens()
    {
        insert({{QStringLiteral("张三"), QStringLiteral("2024-5-1"), QStringLiteral("茶杯"), QStringLiteral("3"),
                 QStringLiteral("2.5"), QStringLiteral("7.5"), QString()}});
        m_deals->reopen(QStringLiteral("select * from gmcp"));
        qen::DealExport::setExportFolder(m_out.filePath(QStringLiteral("docs")));
        QList<QUrl> opened;
        qen::DesktopOpener::setOpenHook([&](const QUrl &u) { opened << u; });
        qen::test::BoxRecorder boxes;
        // Two runs must give two different files. Each file goes to the open hook in turn, and
        // each run shows one box. The first box is titled "提示信息" and contains the file's path.
        const QString first = qen::DealExport::run(nullptr, *m_deals);
        const QString second = qen::DealExport::run(nullptr, *m_deals);
        QVERIFY(!first.isEmpty() && first != second);
        QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
        QCOMPARE(boxes.boxes().size(), 2);
        QCOMPARE(boxes.boxes().at(0).title, QStringLiteral("提示信息"));
        QVERIFY(boxes.texts().at(0).contains(first));
        QCOMPARE(cell(readBack(first), 2, 1).value("v").toString(), QStringLiteral("张三"));
    }

    // A long list shows a progress bar that runs to the end, and the windows keep painting.
    void exportRunShowsProgressOnALongList()
    {
        QList<Deal> many;
        for (int i = 0; i < 100000; ++i)
            many << Deal{QStringLiteral("客户%1").arg(i), QStringLiteral("2024-1-1"), QStringLiteral("笔记本电脑"),
                         QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("2.5"), QStringLiteral("月底付款，送货上门")};
        insert(many);
        m_deals->reopen(QStringLiteral("select * from gmcp"));
        qen::DealExport::setExportFolder(m_out.filePath(QStringLiteral("long")));
        qen::DesktopOpener::setOpenHook([](const QUrl &) {});
        qen::test::BoxRecorder boxes;
        int maximum = -1, seenValue = -1;
        // Paints of the bar once every row is written, while the file is packed; a timer asks
        // for them as a window uncovered would.
        struct PaintsAtTheEnd : QObject {
            int paints = 0;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                // The filter is installed only on the progress dialog, so the cast holds.
                auto *bar = static_cast<QProgressDialog *>(o);
                paints += e->type() == QEvent::Paint && bar->value() == bar->maximum();
                return false;
            }
        } atTheEnd;
        QTimer asker;
        // Runs when the progress dialog appears and records its maximum and current value at that
        // moment. It then starts a 10 ms timer that calls update on the bar, to ask for paints.
        qen::test::whenModal<QProgressDialog>([&](QProgressDialog *bar) {
            maximum = bar->maximum();
            seenValue = bar->value();
            bar->installEventFilter(&atTheEnd);
            QObject::connect(&asker, &QTimer::timeout, bar, [bar] { bar->update(); });
            asker.start(10);
        }, 30000);
        qen::DealExport::setProgressDelay(0);   // how soon is not what this checks
        const QString written = qen::DealExport::run(nullptr, *m_deals);
        // The delay is put back to 400 for the tests that follow.
        qen::DealExport::setProgressDelay(400);
        QVERIFY(!written.isEmpty());
        QCOMPARE(maximum, 100000);
        // A value strictly between 0 and 100000 shows the bar was up while rows were still being
        // written.
        QVERIFY(seenValue > 0 && seenValue < 100000);
        QVERIFY2(atTheEnd.paints >= 3, qPrintable(QString::number(atTheEnd.paints)));
        QCOMPARE(boxes.boxes().size(), 1);
        // Drops the modal watchers so the one set above does not act in a later test.
        qen::test::cancelModalWatchers();
    }

    // No program for the file's type: one box names the file and says nothing can open it.
    void exportRunWithoutSpreadsheetProgramSaysWhereTheFileIs()
    {
        m_deals->reopen(QStringLiteral("select * from gmcp"));
        qen::DealExport::setExportFolder(m_out.filePath(QStringLiteral("none")));
        bool opened = false;
        QString askedType;
        qen::DesktopOpener::setOpenHook([&](const QUrl &) { opened = true; });
        // The query reports that no program handles the type. The export must still write the
        // file, must not call the open hook, and must ask about the xlsx MIME type.
        qen::DesktopOpener::setApplicationQuery([&](const QString &type) {
            askedType = type;
            return false;
        });
        qen::test::BoxRecorder boxes;
        const QString written = qen::DealExport::run(nullptr, *m_deals);
        // The default query is restored right after the run so later runs do not inherit the stub.
        qen::DesktopOpener::setApplicationQuery({});
        QVERIFY(QFile::exists(written));
        QVERIFY(!opened);
        QCOMPARE(askedType, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.texts().first().contains(written));
        // Exactly one box appears, and it contains both the written path and the "no spreadsheet
        // program" message.
        QVERIFY(boxes.texts().first().contains(QStringLiteral("没有找到能打开这个文件的电子表格程序")));
    }

    void exportRunReportsAFolderThatTakesNoFile()
    {
        m_deals->reopen(QStringLiteral("select * from gmcp"));
        // A file where the folder should be.
        const QString blocker = m_out.filePath(QStringLiteral("blocker"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The export folder is set to a path that already holds a plain file.
        qen::DealExport::setExportFolder(blocker);
        bool opened = false;
        qen::DesktopOpener::setOpenHook([&](const QUrl &) { opened = true; });
        qen::test::BoxRecorder boxes;
        QVERIFY(qen::DealExport::run(nullptr, *m_deals).isEmpty());
        // The cause is the file in the folder's place, not the data.
        QCOMPARE(boxes.texts().size(), 1);
        const QString text = boxes.texts().first();
        // The single box must name the blocking path with native separators and say it is not a
        // folder. It must not show the message about checking the data.
        QVERIFY2(text.contains(QStringLiteral("不是文件夹")) && text.contains(QDir::toNativeSeparators(blocker))
                     && !text.contains(QStringLiteral("检查需要导出的数据")),
                 qPrintable(text));
        QVERIFY(!opened);
    }
};

QEN_TEST_MAIN(DealWorkbookTest)
#include "tst_deal_workbook.moc"

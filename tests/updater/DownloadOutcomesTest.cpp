// How one download ends for each kind of server answer, against a scripted loopback server.
#include "Downloader.h"
#include "PartialDownloadRecord.h"
#include "ScriptedServer.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

using qen::test::ScriptedAnswer;
using qen::test::ScriptedServer;
using namespace qen::updater;

// Registered so that a whole scripted server, which is a function, can sit in a QTest data column.
Q_DECLARE_METATYPE(ScriptedServer::Script)

namespace {
// The version handed to every download and written into stored records; a record naming any other
// version marks the stored bytes as belonging to another file.
const QString kVersion = QStringLiteral("2026-12-1 10:00:00");

// Makes repeatable pseudo-random bytes: each step is a linear congruential update that wraps
// modulo 2^32, and only its top 8 bits become a byte. The same seed always gives the same bytes,
// so C.left(4000) equals content(4000), while seed 99 gives a different 4000-byte file of the same
// length.
QByteArray content(int size, int seed = 7)
{
    QByteArray b(size, Qt::Uninitialized);
    quint32 x = quint32(seed);
    for (int i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        b[i] = char(x >> 24);
    }
    return b;
}

// C is the server's file; P, its first 4000 bytes, is the stored part that a resuming download
// continues with bytes=4000-.
const QByteArray C = content(10000);
// The expected content of an empty file on the server.
const QByteArray kEmpty("");
const QByteArray P = C.left(4000);

// Encodes a body in HTTP/1.1 chunked form: each piece is prefixed by its size in hex, and a
// zero-size chunk ends it. For example, C in pieces of 3000 gives chunks sized bb8, bb8, bb8 and
// 3e8 (1000), then "0\r\n\r\n".
QByteArray chunked(const QByteArray &body, int piece)
{
    QByteArray out;
    for (int at = 0; at < body.size(); at += piece) {
        const QByteArray part = body.mid(at, piece);
        out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Answers HEAD like a range-honouring server and every GET with `get`.
ScriptedServer::Script headThen(std::function<ScriptedAnswer(const QByteArray &)> get, bool headLength = true)
{
    // HEAD goes through rangeAnswer over C, with headLength passed on; rows named for a HEAD
    // without length set it false.
    return [get, headLength](const QByteArray &request) {
        if (ScriptedServer::method(request) == "HEAD")
            return ScriptedAnswer{ScriptedServer::rangeAnswer(request, C, headLength)};
        return get(request);
    };
}

// Every GET gets the same bytes whatever Range it asked for, which is how the rows script servers
// that ignore the range or answer with contradictions.
ScriptedServer::Script fixedGet(const QByteArray &answer, bool headLength = true)
{
    return headThen([answer](const QByteArray &) { return ScriptedAnswer{answer}; }, headLength);
}

// Both HEAD and GET go through rangeAnswer over `file`, so the requested range is honoured.
ScriptedServer::Script serving(const QByteArray &file, bool headLength = true)
{
    return [file, headLength](const QByteArray &request) {
        return ScriptedAnswer{ScriptedServer::rangeAnswer(request, file, headLength)};
    };
}

ScriptedServer::Script honouring(bool headLength = true)
{
    return serving(C, headLength);
}

// What one download leaves behind: its result, every log line, and the raw requests the server
// saw.
struct Run {
    bool done = false;
    QStringList log;
    QList<QByteArray> requests;
};

// stopRequested reads *stop on each call, so a test can raise the flag while the transfer runs.
// Each wait is bounded at 2 s so a wrong wait still ends the test; single tests shorten one wait
// to 300 ms.
TransferSettings quickWaiting(bool *stop)
{
    TransferSettings w;
    w.stopRequested = [stop] { return *stop; };
    w.connectMs = 2000;
    w.headerMs = 2000;
    w.blockMs = 2000;
    return w;
}
} // namespace

class DownloadOutcomesTest : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole test object; store() clears the files before each row so rows do
    // not see each other's leftovers.
    QTemporaryDir m_dir;
    QString target() const { return m_dir.filePath(QStringLiteral("app.bin")); }
    QString part() const { return PartialDownloadRecord::partPathFor(target()); }

    // `record`: "version|total"; with "final:" in front the bytes sit under the file's own name
    // (complete, or kept there by an earlier version of the program), otherwise in the part.
    void store(const QByteArray &bytes, QString record)
    {
        // Both the finished name and the part lose their files and records first, so the row
        // starts only from what it states.
        for (const QString &f : {target(), part()}) {
            QFile::remove(f);
            QFile::remove(PartialDownloadRecord::pathFor(f));
        }
        const bool underFinal = record.startsWith(QLatin1String("final:"));
        record.remove(QLatin1String("final:"));
        const QString path = underFinal ? target() : part();
        // A null array writes no file at all.
        if (!bytes.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // An empty record string leaves the bytes without any record.
        if (!record.isEmpty()) {
            const QStringList parts = record.split(QLatin1Char('|'));
            // A record with no "|total" gets -1. For example, "final:" + kVersion + "|10000"
            // writes the bytes under target() with version kVersion and total 10000.
            const PartialDownloadRecord r{parts[0], parts.size() > 1 ? parts[1].toLongLong() : -1};
            QVERIFY(r.write(path));
        }
    }

    // A missing file reads as an empty array, so the size and content checks against an empty
    // `after` also cover "no file".
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray stored() const { return readAll(target()); }
    QByteArray partial() const { return readAll(part()); }

    // Prefix match, so an expected line can leave out trailing text such as the server's own
    // status words.
    static bool hasLineStarting(const QStringList &log, const QString &start)
    {
        for (const QString &line : log)
            if (line.startsWith(start))
                return true;
        return false;
    }

    // The URL is the folder "files/" with app.bin added, so every request goes to /files/app.bin.
    // The requests are read only after downloadFile returns, so they include every retry and
    // redirect made on this server.
    Run download(ScriptedServer &server, TransferSettings waiting, bool *stop,
                 std::function<void(qint64, qint64)> progress = {})
    {
        Run run;
        Downloader d(waiting, stop, {[&run](const QString &t) { run.log << t; }, progress});
        const auto url = ServerUrl::parse(QStringLiteral("http://127.0.0.1:%1/files/").arg(server.port()));
        run.done = d.downloadFile(url->withFile(QStringLiteral("app.bin")), target(), kVersion);
        run.requests = server.requests();
        return run;
    }

private slots:
    // The columns are: the stored bytes and record before the download; the server script; the
    // expected result; the expected content afterwards (of the finished file when done, otherwise
    // of the part); a prefix of an expected log line with %PORT% in it; and the Range header of
    // the first GET.
    void outcomeByAnswer_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("record");
        QTest::addColumn<ScriptedServer::Script>("script");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QByteArray>("firstRange");

        const QByteArray total = "/10000";
        const QByteArray html = "<html><body>oops</body></html>";
        // An HTML error body whose own Content-Type and Content-Length are appended to the fields
        // the row gives.
        auto page = [&](const QByteArray &status, QList<QByteArray> fields) {
            fields << "Content-Type: text/html" << "Content-Length: " + QByteArray::number(html.size());
            return ScriptedServer::response(status, fields, html);
        };
        // whole200 plays a server that ignores the range and sends the whole file.
        const QByteArray whole200 = ScriptedServer::response("200 OK", {"Content-Length: 10000"}, C);
        // full206 always claims bytes 0-9999, whatever was asked for.
        const QByteArray full206 = ScriptedServer::response(
            "206 Partial Content", {"Content-Range: bytes 0-9999" + total, "Content-Length: 10000"}, C);
        const QString done = QStringLiteral("文件下载完成");
        const QString failed = QStringLiteral("files/app.bin服务器连接失败，取消下载");

        QTest::newRow("new file, 206") << QByteArray() << QString() << honouring() << true << C << done << QByteArray("bytes=0-");
        QTest::newRow("resume, 206") << P << kVersion << honouring() << true << C << done << QByteArray("bytes=4000-");
        QTest::newRow("range ignored, 200 gives the whole file")
            << P << kVersion << fixedGet(whole200) << true << C << done << QByteArray("bytes=4000-");
        // The complete file is under its own name with total 10000, so the first GET asks from
        // 10000 onward.
        QTest::newRow("already complete, 416")
            << C << QStringLiteral("final:") + kVersion + QStringLiteral("|10000") << honouring() << true << C << done
            << QByteArray("bytes=10000-");
        // The stored complete file has 9000 bytes, but the server now has 10000; the row expects
        // the GET to ask from 9000 and the result to be the whole of C.
        QTest::newRow("complete file, but the server's file grew: fetched again whole")
            << C.left(9000) << QStringLiteral("final:") + kVersion + QStringLiteral("|9000") << honouring() << true << C
            << done << QByteArray("bytes=9000-");
        QTest::newRow("part kept under the file's own name is resumed")
            << P << QStringLiteral("final:") + kVersion << honouring() << true << C << done << QByteArray("bytes=4000-");
        QTest::newRow("empty file on the server, 416 */0")
            << QByteArray() << QString() << serving(kEmpty) << true << kEmpty << done << QByteArray("bytes=0-");
        QTest::newRow("empty file on the server, 200 of length 0")
            << QByteArray() << QString() << fixedGet(ScriptedServer::response("200 OK", {"Content-Length: 0"}), false) << true
            << kEmpty << done << QByteArray("bytes=0-");
        // C plus the 5 bytes of "stale" is 10005 bytes. With no HEAD length the GET still asks
        // bytes=10005-; with HEAD's 10000 the next row asks from 0 straight away. Both must end
        // with exactly C.
        QTest::newRow("stored part longer, 416 restarts from zero")
            << C + "stale" << kVersion << honouring(false) << true << C
            << QStringLiteral("files/app.bin当前长度大于服务器标识长度，跳过下载") << QByteArray("bytes=10005-");
        QTest::newRow("stored part longer than HEAD length")
            << C + "stale" << kVersion << honouring() << true << C
            << QStringLiteral("files/app.bin当前长度大于服务器标识长度，跳过下载") << QByteArray("bytes=0-");
        QTest::newRow("HEAD without length, 206 gives the total")
            << QByteArray() << QString() << honouring(false) << true << C << done << QByteArray("bytes=0-");
        // Without any length the bytes are kept in the part (after is C), but the download is
        // never reported done.
        QTest::newRow("no length anywhere is never done")
            << QByteArray() << QString() << fixedGet(ScriptedServer::response("200 OK", {}, C), false) << false << C
            << failed << QByteArray("bytes=0-");
        QTest::newRow("chunked 200")
            << QByteArray() << QString()
            << fixedGet(ScriptedServer::response("200 OK", {"Transfer-Encoding: chunked"}, chunked(C, 3000)), false)
            << true << C << done << QByteArray("bytes=0-");
        QTest::newRow("chunked 206 resume")
            << P << kVersion
            << fixedGet(ScriptedServer::response("206 Partial Content",
                                                 {"Content-Range: bytes 4000-9999" + total, "Transfer-Encoding: chunked"},
                                                 chunked(C.mid(4000), 1500)))
            << true << C << done << QByteArray("bytes=4000-");
        // Status failures name the server and say the status in Chinese, the server's own words
        // after it: "…（127.0.0.1:<port>：服务器上没有这个文件（HTTP 404 Not Found））…".
        const QString status = QStringLiteral("files/app.bin服务器应答错误（127.0.0.1:%PORT%：");
        // An error status leaves the stored part untouched; none of the error page is appended to
        // it.
        QTest::newRow("404") << P << kVersion << fixedGet(page("404 Not Found", {})) << false << P
                             << status + QStringLiteral("服务器上没有这个文件（HTTP 404 Not Found）），取消下载") << QByteArray("bytes=4000-");
        // A Content-Range on an error status must not turn the error page into resumed bytes.
        QTest::newRow("404 with Content-Range")
            << P << kVersion << fixedGet(page("404 Not Found", {"Content-Range: bytes 4000-4029" + total})) << false << P
            << status + QStringLiteral("服务器上没有这个文件（HTTP 404") << QByteArray("bytes=4000-");
        QTest::newRow("500") << QByteArray() << QString() << fixedGet(page("500 Internal Server Error", {})) << false
                             << QByteArray("") << status + QStringLiteral("服务器内部出错（HTTP 500 Internal Server Error") << QByteArray("bytes=0-");
        QTest::newRow("500 with Content-Range")
            << P << kVersion << fixedGet(page("500 Internal Server Error", {"Content-Range: bytes 4000-4029" + total}))
            << false << P << status + QStringLiteral("服务器内部出错（HTTP 500") << QByteArray("bytes=4000-");
        // A 206 with no Content-Range, carrying an HTML page, is refused.
        QTest::newRow("error page sent as 206")
            << P << kVersion << fixedGet(page("206 Partial Content", {})) << false << P << status + QStringLiteral("服务器的应答无法使用（HTTP 206")
            << QByteArray("bytes=4000-");
        QTest::newRow("two different lengths")
            << P << kVersion
            << fixedGet(ScriptedServer::response("206 Partial Content",
                                                 {"Content-Range: bytes 4000-9999" + total, "Content-Length: 6000", "Content-Length: 5"},
                                                 C.mid(4000)))
            << false << P << QStringLiteral("files/app.bin服务器连接失败，取消下载（127.0.0.1:%PORT%：应答的长度字段互相矛盾）")
            << QByteArray("bytes=4000-");
        // The part has 4000 bytes but full206 starts at 0, so its bytes cannot follow the part.
        QTest::newRow("Content-Range starts elsewhere")
            << P << kVersion << fixedGet(full206) << false << P
            << QStringLiteral("files/app.bin服务器返回的续传位置与本地长度不符，取消下载") << QByteArray("bytes=4000-");
        // Appended after the stored part, these bytes would make a file of the right length and
        // the wrong contents.
        QTest::newRow("Content-Range of the right length starts elsewhere")
            << P << kVersion
            << fixedGet(ScriptedServer::response("206 Partial Content", {"Content-Range: bytes 3000-8999" + total, "Content-Length: 6000"},
                                                 C.mid(3000, 6000)))
            << false << P << QStringLiteral("files/app.bin服务器返回的续传位置与本地长度不符，取消下载") << QByteArray("bytes=4000-");
        // The range 4000-9999 is 6000 bytes, but Content-Length says 3000.
        QTest::newRow("Content-Length shorter than the 206 range")
            << P << kVersion
            << fixedGet(ScriptedServer::response("206 Partial Content", {"Content-Range: bytes 4000-9999" + total, "Content-Length: 3000"},
                                                 C.mid(4000, 3000)))
            << false << P << failed + QStringLiteral("（127.0.0.1:%PORT%：应答长度小于续传范围）") << QByteArray("bytes=4000-");
        // The reason names the host and port the redirect pointed to, not the first server.
        QTest::newRow("redirect to a closed port: followed, and the reason names it")
            << QByteArray() << QString()
            << fixedGet(ScriptedServer::response("302 Found", {"Location: http://127.0.0.1:1/app.bin", "Content-Length: 0"}))
            << false << QByteArray("") << QStringLiteral("files/app.bin服务器连接失败，取消下载（127.0.0.1:1：连接被拒绝）")
            << QByteArray("bytes=0-");
        // The answer is cut 5000 bytes short of its end, so of the 10000 body bytes exactly the
        // first 5000 arrive, as `after` expects.
        QTest::newRow("cut in mid-body keeps what arrived")
            << QByteArray() << QString()
            << headThen([full206](const QByteArray &) {
                   ScriptedAnswer a{full206};
                   a.dropAt = full206.size() - 5000;
                   return a;
               })
            << false << C.left(5000) << failed + QStringLiteral("（127.0.0.1:%PORT%：服务器提前关闭了连接）")
            << QByteArray("bytes=0-");
        // A part recorded for another version is dropped, so the GET asks from 0.
        QTest::newRow("part of another version starts over")
            << content(4000, 99) << QStringLiteral("2026-11-1 9:00:00") << honouring() << true << C << done
            << QByteArray("bytes=0-");
        QTest::newRow("part without a record starts over")
            << content(4000, 99) << QString() << honouring() << true << C << done << QByteArray("bytes=0-");
        // The record's total (12000) differs from the server's 10000 under the same version; the
        // row still expects a resume from 4000 and the whole C.
        QTest::newRow("server file changed under the same date")
            << P << kVersion + QStringLiteral("|12000") << honouring() << true << C << done << QByteArray("bytes=4000-");
        // Header names in lower and upper case, with no space or extra spaces around the value,
        // must still be read.
        QTest::newRow("header names in any case and spacing")
            << P << kVersion
            << fixedGet("HTTP/1.1 206 Partial Content\r\ncontent-range:bytes 4000-9999/10000\r\nCONTENT-LENGTH:   6000  \r\n\r\n"
                        + C.mid(4000))
            << true << C << done << QByteArray("bytes=4000-");
        // Lines ended by LF alone instead of CRLF must still be read.
        QTest::newRow("bare LF line ends")
            << P << kVersion
            << fixedGet("HTTP/1.1 206 Partial Content\nContent-Range: bytes 4000-9999/10000\nContent-Length: 6000\n\n" + C.mid(4000))
            << true << C << done << QByteArray("bytes=4000-");
    }

    void outcomeByAnswer()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, record);
        QFETCH(ScriptedServer::Script, script);
        QFETCH(bool, done);
        QFETCH(QByteArray, after);
        QFETCH(QString, logged);
        QFETCH(QByteArray, firstRange);

        store(before, record);
        ScriptedServer server(script);
        bool stop = false;
        const Run run = download(server, quickWaiting(&stop), &stop);
        // The port is known only once the server exists, so it is substituted into the expected
        // line here.
        logged.replace(QLatin1String("%PORT%"), QString::number(server.port()));

        // What is stored first: a check that only changes the log line is no check.
        QCOMPARE(run.done, done);
        // On success the finished name holds exactly `after`, no part is left, and the record
        // counts the file as complete for kVersion.
        if (done) {
            // Only a complete file carries the name; no part is left behind.
            QCOMPARE(stored().size(), after.size());
            QVERIFY(stored() == after);
            QVERIFY(QFile::exists(target()));
            QVERIFY(!QFile::exists(part()));
            QVERIFY(PartialDownloadRecord::isComplete(target(), kVersion));
        } else {
            // On failure the finished name must not exist, and the part holds exactly what was
            // kept.
            QVERIFY(!run.log.contains(QStringLiteral("文件下载完成")));
            QVERIFY(!QFile::exists(target()));
            QCOMPARE(partial().size(), after.size());
            QVERIFY(partial() == after);
        }
        QVERIFY2(hasLineStarting(run.log, logged), qPrintable(run.log.join(QLatin1Char('|'))));

        // There is always a HEAD, then the first GET; any later requests are retries or redirects
        // on this server.
        QVERIFY(run.requests.size() >= 2);
        const QByteArray hostLine = "Host: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n";
        QVERIFY(run.requests[0].startsWith("HEAD /files/app.bin HTTP/1.1\r\n"));
        QVERIFY(run.requests[1].startsWith("GET /files/app.bin HTTP/1.1\r\n"));
        // Every request, not just the first, carries the Host line with the port.
        for (const QByteArray &r : run.requests)
            QVERIFY(r.contains(hostLine));
        QCOMPARE(ScriptedServer::header(run.requests[1], "range"), firstRange);
        // Ranges and lengths mean file bytes: no compression is offered.
        QCOMPARE(ScriptedServer::header(run.requests[1], "accept-encoding"), QByteArray("identity"));
    }

    // The first GET is cut 6000 bytes short; with a 10000-byte body that leaves 4000 bytes in the
    // part. Only that first GET is cut, so the second download must resume at 4000 and end with C.
    void cutTransferResumesToTheWholeFile()
    {
        store(QByteArray(), QString());
        std::atomic<int> gets{0};
        ScriptedServer server([&gets](const QByteArray &request) {
            ScriptedAnswer a{ScriptedServer::rangeAnswer(request, C)};
            if (ScriptedServer::method(request) == "GET" && gets++ == 0)
                a.dropAt = a.bytes.size() - 6000;
            return a;
        });
        bool stop = false;
        QVERIFY(!download(server, quickWaiting(&stop), &stop).done);
        QCOMPARE(partial().size(), 4000);
        QVERIFY(!QFile::exists(target()));
        const Run second = download(server, quickWaiting(&stop), &stop);
        QVERIFY(second.done);
        QVERIFY(stored() == C);
        QCOMPARE(ScriptedServer::header(second.requests.last(), "range"), QByteArray("bytes=4000-"));
    }

    // Whether the network layer notices the closed connection before or after the last bytes
    // is a matter of timing; the reason given must not be.
    void cutBodyGivesOneReasonWhateverTheTiming()
    {
        // The answer is built once for a GET from 0, so every GET gets the same full answer
        // whatever range it asked for, cut 5000 bytes short of its end.
        const QByteArray answer = ScriptedServer::rangeAnswer("GET / HTTP/1.1\r\nRange: bytes=0-\r\n\r\n", C);
        ScriptedServer server(headThen([answer](const QByteArray &) {
            ScriptedAnswer a{answer};
            a.dropAt = answer.size() - 5000;
            return a;
        }));
        bool stop = false;
        const QString expected = QStringLiteral("files/app.bin服务器连接失败，取消下载（127.0.0.1:%1：服务器提前关闭了连接）").arg(server.port());
        // 100 attempts with delays of 0, 1 and 2 ms; each must log exactly that one line, not
        // merely begin with it.
        for (int i = 0; i < 100; ++i) {
            store(QByteArray(), QString());
            // A program slow to take the bytes (i % 3 ms) shifts when the close is noticed.
            const Run run = download(server, quickWaiting(&stop), &stop, [i](qint64, qint64 received) {
                // Sleeps only when the reported received count is 0.
                if (received == 0)
                    QThread::msleep(i % 3);
            });
            QVERIFY(!run.done);
            QVERIFY2(run.log == QStringList{expected}, qPrintable(QStringLiteral("attempt %1: ").arg(i) + run.log.join(QLatin1Char('|'))));
            QVERIFY(partial() == C.left(5000));
        }
    }

    void silentServerEndsWithinTheTimeOut()
    {
        store(QByteArray(), QString());
        ScriptedServer server([](const QByteArray &request) {
            ScriptedAnswer a{ScriptedServer::rangeAnswer(request, C)};
            // The server holds back its answer for 20 s, far longer than the 300 ms header wait
            // set below.
            a.delayMs = 20000;
            return a;
        });
        bool stop = false;
        TransferSettings w = quickWaiting(&stop);
        w.headerMs = 300;
        int ticks = 0;
        // Ticks every 10 ms; they are counted only if the event loop keeps running while
        // downloadFile waits.
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(10);
        const Run run = download(server, w, &stop);
        // Ended by the wait for the header (the log says so), long before the server's answer.
        QVERIFY(!run.done);
        QVERIFY2(ticks > 3, "the program must take its events while the server is silent");
        QVERIFY2(hasLineStarting(run.log, QStringLiteral("files/app.bin服务器连接失败，取消下载（127.0.0.1:%1：服务器在 0.3 秒内没有应答）")
                                     .arg(server.port())),
                 qPrintable(run.log.join(QLatin1Char('|'))));
    }

    void slowBodyWithStalledBlockTimesOut()
    {
        store(QByteArray(), QString());
        ScriptedServer server([](const QByteArray &request) {
            ScriptedAnswer a{ScriptedServer::rangeAnswer(request, C)};
            // Everything but the last 3000 bytes is sent, then the server pauses for 20 s; with a
            // 10000-byte body, 7000 bytes reach the part before the 300 ms block wait ends the
            // download.
            a.splitAt = a.bytes.size() - 3000;
            a.pauseMs = 20000;
            return a;
        });
        bool stop = false;
        TransferSettings w = quickWaiting(&stop);
        w.blockMs = 300;
        const Run run = download(server, w, &stop);
        // Ended by the wait for a block (the log says so), before the rest ever came.
        QVERIFY(!run.done);
        QCOMPARE(partial().size(), 7000);
        QVERIFY(hasLineStarting(run.log, QStringLiteral("files/app.bin服务器连接失败，取消下载（127.0.0.1:%1：服务器 0.3 秒没有发送数据）")
                                    .arg(server.port())));
    }

    void stopEndsTheTransferAndKeepsThePart()
    {
        store(QByteArray(), QString());
        ScriptedServer server([](const QByteArray &request) {
            ScriptedAnswer a{ScriptedServer::rangeAnswer(request, C)};
            // The body comes in 1000-byte pieces 15 ms apart, so the stop raised at 3000 received
            // bytes lands well before the end.
            a.pieceSize = 1000;
            a.pieceMs = 15;
            return a;
        });
        bool stop = false;
        const Run first = download(server, quickWaiting(&stop), &stop, [&stop](qint64, qint64 received) {
            if (received >= 3000)
                stop = true;
        });
        QVERIFY(!first.done);
        QVERIFY(!first.log.contains(QStringLiteral("文件下载完成")));
        const qint64 kept = partial().size();
        // The part holds at least the 3000 bytes already reported, never the whole file, and it
        // must match the start of C byte for byte.
        QVERIFY(kept >= 3000 && kept < C.size());
        QVERIFY(partial() == C.left(kept));
        QVERIFY(!QFile::exists(target()));

        const Run second = download(server, quickWaiting(&stop), &stop);
        QVERIFY(second.done);
        QVERIFY(stored() == C);
        // The second download must ask from exactly the kept length.
        QCOMPARE(ScriptedServer::header(second.requests.last(), "range"), "bytes=" + QByteArray::number(kept) + "-");
    }

    // A local file that cannot be written blames no server: the line says the cause in Chinese and
    // names the file the user expects, never the hidden part.
    void localWriteFailuresNameTheirCause_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("cause");
        // A name of 252 characters, whose expected cause is the text 太长.
        QTest::newRow("name too long") << QString(252, QLatin1Char('n')) << QStringLiteral("太长");
        // "blocker" is created below as a plain file, so a path through it has a file where a
        // folder should be.
        QTest::newRow("folder is a file") << QStringLiteral("blocker/app.bin") << QStringLiteral("不是文件夹");
    }
    void localWriteFailuresNameTheirCause()
    {
        QFETCH(QString, local);
        QFETCH(QString, cause);
        // Created for every row and removed at the end.
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedServer server(honouring());
        bool stop = false;
        QStringList log;
        Downloader d(quickWaiting(&stop), &stop, {[&log](const QString &t) { log << t; }, {}});
        const auto url = ServerUrl::parse(QStringLiteral("http://127.0.0.1:%1/files/").arg(server.port()));
        const QString path = m_dir.filePath(local);
        QVERIFY(!d.downloadFile(url->withFile(QStringLiteral("app.bin")), path, kVersion));
        const QString line = log.join(QLatin1Char('|'));
        // The log must name the path the caller asked for, with native separators.
        QVERIFY2(line.contains(cause) && line.contains(QDir::toNativeSeparators(path)), qPrintable(line));
        // The line must use neither the server-failure wording nor the part's ".part" name.
        QVERIFY2(!line.contains(QStringLiteral("服务器连接失败")) && !line.contains(QStringLiteral(".part")), qPrintable(line));
        // The cause must not be the bare English system message.
        for (const char *english : {"File name too long", "Not a directory"})
            QVERIFY2(!line.startsWith(QString::fromLatin1(english)), qPrintable(line));
        QFile::remove(m_dir.filePath(QStringLiteral("blocker")));
    }

    void refusedConnectionFailsCleanly()
    {
        store(QByteArray(), QString());
        // The port of a server that is destroyed at the end of this block, so nothing listens
        // there when the download connects.
        quint16 port = 0;
        {
            ScriptedServer gone(honouring());
            port = gone.port();
        }
        bool stop = false;
        QStringList log;
        Downloader d(quickWaiting(&stop), &stop, {[&log](const QString &t) { log << t; }, {}});
        // The URL has no scheme and no folder, so the expected line names just app.bin.
        const auto url = ServerUrl::parse(QStringLiteral("127.0.0.1:%1/app.bin").arg(port));
        QVERIFY(!d.downloadFile(*url, target(), kVersion));
        // Exactly one line, and no file of either kind is created.
        QCOMPARE(log, QStringList{QStringLiteral("app.bin服务器连接失败，取消下载（127.0.0.1:%1：连接被拒绝）").arg(port)});
        QVERIFY(!QFile::exists(target()));
        QVERIFY(!QFile::exists(part()));
    }
};

QTEST_GUILESS_MAIN(DownloadOutcomesTest)
#include "DownloadOutcomesTest.moc"

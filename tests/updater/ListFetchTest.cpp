// The update list is taken only from a whole 2xx answer: an error page, an endless redirect or
// a cut body never becomes the list, and the failure says why.
#include "ScriptedServer.h"
#include "ListFetch.h"

#include <QTest>

using qen::test::ScriptedAnswer;
using qen::test::ScriptedServer;
using namespace qen::updater;

// Registered so a ScriptedAnswer can be a QTest data column.
Q_DECLARE_METATYPE(ScriptedAnswer)

namespace {
// A small list body of 42 bytes: a 13-byte first line and a 29-byte second line.
const QByteArray kList = "[setup.bin]\r\ndatetime=2026-12-1 10:00:00\r\n";
}

class ListFetchTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeAnswersOnly_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("why");

        const QByteArray length = "Content-Length: " + QByteArray::number(kList.size());
        QTest::newRow("200 with length") << ScriptedAnswer{ScriptedServer::response("200 OK", {length}, kList)} << true << kList << QString();
        QTest::newRow("200 until close") << ScriptedAnswer{ScriptedServer::response("200 OK", {}, kList)} << true << kList << QString();
        // The first chunk, 0xd = 13 bytes, is the first line; the second is sized 42 - 13 = 29,
        // written in hex as 1d.
        QTest::newRow("200 chunked")
            << ScriptedAnswer{ScriptedServer::response("200 OK", {"Transfer-Encoding: chunked"},
                                                       "d\r\n" + kList.left(13) + "\r\n" + QByteArray::number(kList.size() - 13, 16)
                                                           + "\r\n" + kList.mid(13) + "\r\n0\r\n\r\n")}
            << true << kList << QString();
        ScriptedAnswer cut{ScriptedServer::response("200 OK", {length}, kList)};
        // Cut 10 bytes before the end of the answer, so the body arrives short of its
        // Content-Length.
        cut.dropAt = cut.bytes.size() - 10;
        QTest::newRow("200 cut short") << cut << false << QByteArray() << "服务器提前关闭了连接";
        // The chunk header claims 0x40 = 64 bytes, but only 42 follow, with no terminating chunk.
        ScriptedAnswer cutChunk{ScriptedServer::response("200 OK", {"Transfer-Encoding: chunked"}, "40\r\n" + kList)};
        QTest::newRow("chunk cut short") << cutChunk << false << QByteArray() << "服务器提前关闭了连接";
        // The same answer comes back for every request, so the redirect never ends; `why` is
        // empty, so only the server prefix is checked.
        QTest::newRow("302 to itself") << ScriptedAnswer{ScriptedServer::response("302 Found", {"Location: /elsewhere/Mzsf.htm", "Connection: close", length}, kList)}
                             << false << QByteArray() << "";
        QTest::newRow("404 page") << ScriptedAnswer{ScriptedServer::response("404 Not Found", {length}, kList)} << false << QByteArray()
                                  << "服务器上没有这个文件（HTTP 404 Not Found）";
        QTest::newRow("500 page") << ScriptedAnswer{ScriptedServer::response("500 Oops", {length}, kList)} << false << QByteArray()
                                  << "服务器内部出错（HTTP 500 Oops）";
        QTest::newRow("not HTTP") << ScriptedAnswer{QByteArray("hello\r\n\r\n")} << false << QByteArray() << "";
        QTest::newRow("two different lengths")
            << ScriptedAnswer{ScriptedServer::response("200 OK", {length, "Content-Length: 3"}, kList)} << false << QByteArray() << "";
        // The interim 100 answer comes before the real 200, which must still be taken as the list.
        QTest::newRow("100 Continue first")
            << ScriptedAnswer{"HTTP/1.1 100 Continue\r\n\r\n" + ScriptedServer::response("200 OK", {length}, kList)} << true << kList
            << QString();
    }

    void wholeAnswersOnly()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(bool, ok);
        QFETCH(QByteArray, body);
        QFETCH(QString, why);
        ScriptedServer server([answer](const QByteArray &) { return answer; });
        TransferSettings w;
        w.headerMs = 2000;
        w.blockMs = 2000;
        const auto url = ServerUrl::parse(QStringLiteral("http://127.0.0.1:%1/up/").arg(server.port()));
        // The Accept and User-Agent values given here must reach the server unchanged, as checked
        // below.
        const FetchResult r = fetchWhole(url->withFile(QStringLiteral("Mzsf.htm")),
                                         {{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}}, w);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.body, body);
        // A plain http URL never counts as HTTPS.
        QVERIFY(!r.overHttps);
        // Every failure names the server and says why.
        if (!ok) {
            // Each failure starts with host:port and a full-width colon, then gives its reason.
            QVERIFY2(r.error.startsWith(QStringLiteral("127.0.0.1:%1：").arg(server.port())), qPrintable(r.error));
            QVERIFY2(r.error.contains(why), qPrintable(r.error));
        }
        // value(0) yields an empty array if no request arrived, so the check below fails instead
        // of indexing past the end.
        const QByteArray request = server.requests().value(0);
        QVERIFY(request.startsWith("GET /up/Mzsf.htm HTTP/1.1\r\n"));
        QCOMPARE(ScriptedServer::header(request, "accept"), QByteArray("text/html, */*"));
        QCOMPARE(ScriptedServer::header(request, "user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(ScriptedServer::header(request, "host"), "127.0.0.1:" + QByteArray::number(server.port()));
    }
};

QTEST_GUILESS_MAIN(ListFetchTest)
#include "ListFetchTest.moc"

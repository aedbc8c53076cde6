// Downloads from a real web server: an interrupted transfer resumed to the exact source bytes,
// a finished file settled without transferring it again, and the list fetched whole or not at all.
#include "Downloader.h"
#include "NginxServer.h"
#include "PartialDownloadRecord.h"
#include "ListFetch.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using qen::test::NginxServer;
using namespace qen::updater;

namespace {
// The version recorded for a download and checked by isComplete. It matches the datetime line of
// the list written in initTestCase.
const QString kVersion = QStringLiteral("2026-12-1 10:00:00");

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class NginxResumeTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tree;
    QTemporaryDir m_local;
    QByteArray m_source;
    std::unique_ptr<NginxServer> m_nginx;
    // Shared stop flag: stopRequested reads it, each Downloader gets its address, and the progress
    // hook in the resume case sets it.
    bool m_stop = false;

    // Three-second limits, so a stalled transfer fails the case quickly instead of hanging it.
    TransferSettings waiting()
    {
        TransferSettings w;
        w.stopRequested = [this] { return m_stop; };
        w.connectMs = 3000;
        w.headerMs = 3000;
        w.blockMs = 3000;
        return w;
    }

    ServerUrl url(const QString &name) const
    {
        return ServerUrl::parse(m_nginx->baseUrl() + QStringLiteral("pub/"))->withFile(name);
    }

private slots:
    void initTestCase()
    {
        QDir(m_tree.path()).mkpath(QStringLiteral("pub/子目录"));
        // 3 MiB plus 123 bytes, so the stop after 1 MiB lands partway through. fillRange writes
        // size()/4 whole words, which leaves the last 3 bytes as resize left them. The fixed seed
        // makes the filled content the same on every run.
        m_source.resize(3 * 1024 * 1024 + 123);
        QRandomGenerator gen(17);
        gen.fillRange(reinterpret_cast<quint32 *>(m_source.data()), m_source.size() / 4);
        QFile f(m_tree.filePath(QStringLiteral("pub/子目录/setup 1.bin")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_source);
        f.close();
        QFile list(m_tree.filePath(QStringLiteral("pub/Mzsf.htm")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("[子目录/setup 1.bin]\r\ndatetime=2026-12-1 10:00:00\r\n");
        list.close();
        m_nginx = std::make_unique<NginxServer>(m_tree.path());
        QVERIFY2(m_nginx->isRunning(), qPrintable(m_nginx->failure()));
    }

    // The first download is stopped once at least 1 MiB has arrived. The target must then be
    // absent and the part file must hold an exact prefix of the source. The second download must
    // resume from that size, and the third must find the file already complete.
    void interruptedTransferResumesToTheSourceBytes()
    {
        const QString local = m_local.filePath(QStringLiteral("setup.bin"));
        QStringList log;
        const Downloader::Hooks hooks{[&log](const QString &t) { log << t; }, [this](qint64, qint64 received) {
                                          // Sets the stop flag from the progress hook once the
                                          // received count passes 1 MiB.
                                          if (received >= 1024 * 1024)
                                              m_stop = true;
                                      }};
        Downloader first(waiting(), &m_stop, hooks);
        QVERIFY(!first.downloadFile(url(QStringLiteral("子目录/setup 1.bin")), local, kVersion));
        QVERIFY(!QFile::exists(local));
        const QByteArray part = readAll(PartialDownloadRecord::partPathFor(local));
        QVERIFY(part.size() >= 1024 * 1024 && part.size() < m_source.size());
        QVERIFY(part == m_source.left(part.size()));

        Downloader second(waiting(), &m_stop, {[&log](const QString &t) { log << t; }, {}});
        QVERIFY(second.downloadFile(url(QStringLiteral("子目录/setup 1.bin")), local, kVersion));
        // received counts only the bytes of this run. A part of exactly 1 MiB would leave 3 MiB +
        // 123 − 1 MiB, that is 2 MiB + 123 bytes.
        QCOMPARE(second.startOffset(), qint64(part.size()));
        QCOMPARE(second.received(), qint64(m_source.size() - part.size()));
        QVERIFY(readAll(local) == m_source);
        QVERIFY(!QFile::exists(PartialDownloadRecord::partPathFor(local)));
        QVERIFY(PartialDownloadRecord::isComplete(local, kVersion));
        QCOMPARE(log.last(), QStringLiteral("文件下载完成"));

        // Run again: the server answers the range past the end, nothing is transferred.
        Downloader third(waiting(), &m_stop, {});
        QVERIFY(third.downloadFile(url(QStringLiteral("子目录/setup 1.bin")), local, kVersion));
        // The third run must succeed, report canRec, receive no bytes and leave the finished file
        // unchanged.
        QVERIFY(third.canRec());
        QCOMPARE(third.received(), qint64(0));
        QVERIFY(readAll(local) == m_source);
    }

    // A 404 must leave neither the target nor a part file. It must log exactly one line naming the
    // path, the host and port, and the server's status.
    void missingFileWritesNothing()
    {
        const QString local = m_local.filePath(QStringLiteral("missing.bin"));
        QStringList log;
        Downloader d(waiting(), &m_stop, {[&log](const QString &t) { log << t; }, {}});
        QVERIFY(!d.downloadFile(url(QStringLiteral("missing.bin")), local, kVersion));
        QVERIFY(!QFile::exists(local));
        QVERIFY(!QFile::exists(PartialDownloadRecord::partPathFor(local)));
        QCOMPARE(log, QStringList{QStringLiteral("pub/missing.bin服务器应答错误（127.0.0.1:%1：服务器上没有这个文件（HTTP 404 Not Found）），取消下载")
                                      .arg(m_nginx->port())});
    }

    // The list must be fetched byte for byte on success. A 404, or a redirect that ends in a 403,
    // must fail with that status.
    void listIsFetchedWholeOrNotAtAll()
    {
        const FetchResult ok = fetchWhole(url(QStringLiteral("Mzsf.htm")), {}, waiting());
        QVERIFY2(ok.ok, qPrintable(ok.error));
        QCOMPARE(ok.body, readAll(m_tree.filePath(QStringLiteral("pub/Mzsf.htm"))));

        const FetchResult missing = fetchWhole(url(QStringLiteral("nothing.htm")), {}, waiting());
        QVERIFY(!missing.ok);
        QCOMPARE(missing.status, 404);

        // A folder without its slash is redirected by the server to the folder, which lists nothing.
        const FetchResult moved = fetchWhole(*ServerUrl::parse(m_nginx->baseUrl() + QStringLiteral("pub")), {}, waiting());
        QVERIFY(!moved.ok);
        QCOMPARE(moved.status, 403);
        QCOMPARE(moved.error, QStringLiteral("127.0.0.1:%1：服务器拒绝了访问（HTTP 403 Forbidden）").arg(m_nginx->port()));
    }
};

QTEST_GUILESS_MAIN(NginxResumeTest)
#include "NginxResumeTest.moc"

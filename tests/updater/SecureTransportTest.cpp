// Transfers over https with the certificate checks on, through redirects and a proxy, and to a
// host name that does not exist; and which installers the wizard starts without asking.
#include "Downloader.h"
#include "InstallerStart.h"
#include "ListFetch.h"
#include "NginxServer.h"
#include "PartialDownloadRecord.h"
#include "ScriptedServer.h"
#include "TForm_Update.h"
#include "TestCertificates.h"
#include "TestKit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

using namespace qen::test;
using namespace qen::updater;

// Declares std::function<QString()> as a metatype so that it can be held in a QVariant.
Q_DECLARE_METATYPE(std::function<QString()>)

namespace {
const QString kVersion = QStringLiteral("2026-12-1 10:00:00");

// Five-second limits for connecting, for headers and between blocks, so a failing case ends
// quickly.
TransferSettings quick()
{
    TransferSettings s;
    s.connectMs = 5000;
    s.headerMs = 5000;
    s.blockMs = 5000;
    return s;
}

// The result of one download: whether downloadFile succeeded, and every line it logged.
struct Download {
    bool done = false;
    QStringList log;
};
} // namespace

class SecureTransportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tree;
    QTemporaryDir m_local;
    TestCertificates m_certs;
    QByteArray m_setup;
    // A plain-http server that the trusted server's /down/ location redirects to. It answers
    // anything with a fixed four-byte body, and its request list must stay empty.
    std::unique_ptr<ScriptedServer> m_plain;
    std::unique_ptr<NginxServer> m_trusted;
    std::unique_ptr<NginxServer> m_selfSigned;
    std::unique_ptr<NginxServer> m_otherHost;

    QString local(const char *name) const { return m_local.filePath(QString::fromLatin1(name)); }

    // Each call builds its own Downloader with a stop flag that is never set and collects its log.
    // An address that does not parse counts as not done, and no download is tried.
    Download download(const QString &address, const QString &target)
    {
        Download d;
        bool stop = false;
        TransferSettings settings = quick();
        settings.stopRequested = [&stop] { return stop; };
        Downloader downloader(settings, &stop, {[&d](const QString &t) { d.log << t; }, {}});
        const auto url = ServerUrl::parse(address);
        d.done = url && downloader.downloadFile(*url, target, kVersion);
        return d;
    }

    // The parse result is dereferenced without a check, so callers pass only addresses that parse.
    static FetchResult fetch(const QString &address)
    {
        return fetchWhole(*ServerUrl::parse(address), {}, quick());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_certs.isReady(), qPrintable(m_certs.failure()));
        m_setup = QByteArray("#!/bin/sh\necho installing\n") + QByteArray(300000, 'y');
        writeFile(m_tree.filePath(QStringLiteral("pub/setup.bin")), m_setup);
        // Anything asked of this plain server after an https redirect would be a fault.
        m_plain = std::make_unique<ScriptedServer>([](const QByteArray &) {
            return ScriptedAnswer{ScriptedServer::response("200 OK", {"Content-Length: 4"}, "evil")};
        });
        // The trusted server gets one extra location: any request under /down/ is answered with a
        // 302 to setup.bin on the plain server.
        m_trusted = std::make_unique<NginxServer>(
            m_tree.path(), NginxServer::Options{m_certs.serverCertificate(), m_certs.serverKey(),
                                                QStringLiteral("    location /down/ { return 302 http://127.0.0.1:%1/pub/setup.bin; }\n")
                                                    .arg(m_plain->port())});
        m_selfSigned = std::make_unique<NginxServer>(m_tree.path(), NginxServer::Options{m_certs.selfSignedCertificate(), m_certs.selfSignedKey(), {}});
        m_otherHost = std::make_unique<NginxServer>(m_tree.path(), NginxServer::Options{m_certs.otherHostCertificate(), m_certs.otherHostKey(), {}});
        // All three servers must be running; otherwise the case fails with nginx's own reason.
        for (const auto *n : {m_trusted.get(), m_selfSigned.get(), m_otherHost.get()})
            QVERIFY2(n->isRunning(), qPrintable(n->failure()));

        // The program trusts the test CA beside the system's; its checks stay as they are.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificates(QSslCertificate::fromPath(m_certs.caCertificate()));
        QSslConfiguration::setDefaultConfiguration(conf);
        // Starting an installer is replaced with a hook that does nothing, so no case runs a
        // downloaded file.
        InstallerStart::setStartHook([](const QString &, const QString &) {});
    }

    void certificateFaultsAreRefusedWithTheirReason_data()
    {
        // server 0 picks the self-signed server and 1 the server whose certificate is for another
        // host. reason is the text that each error must end with.
        QTest::addColumn<int>("server");
        QTest::addColumn<QString>("reason");
        QTest::newRow("self-signed") << 0 << QStringLiteral("证书是自签名的，不受信任");
        QTest::newRow("made for another host name") << 1 << QStringLiteral("证书与主机名不符");
    }

    // The fetch and the download must both fail, naming the same host, port and reason. The fetch
    // must return an empty body, the download's log must wrap the reason in its own sentence, and
    // neither a target nor a part file may remain.
    void certificateFaultsAreRefusedWithTheirReason()
    {
        QFETCH(int, server);
        QFETCH(QString, reason);
        const NginxServer &n = server == 0 ? *m_selfSigned : *m_otherHost;
        const QString host = QStringLiteral("127.0.0.1:%1").arg(n.port());

        const FetchResult list = fetch(n.baseUrl() + QStringLiteral("pub/setup.bin"));
        QVERIFY(!list.ok);
        QVERIFY(list.body.isEmpty());
        QCOMPARE(list.error, host + QStringLiteral("：") + reason);

        const QString target = local("refused.bin");
        const Download d = download(n.baseUrl() + QStringLiteral("pub/setup.bin"), target);
        QVERIFY(!d.done);
        QCOMPARE(d.log, QStringList{QStringLiteral("pub/setup.bin服务器连接失败，取消下载（%1：%2）").arg(host, reason)});
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(PartialDownloadRecord::partPathFor(target)));
    }

    // With the test CA added in initTestCase, the trusted server's certificate passes. Both the
    // fetch result and the download's part record must then mark the transfer as https.
    void trustedCertificateDownloadsAndIsRecordedAsHttps()
    {
        const FetchResult list = fetch(m_trusted->baseUrl() + QStringLiteral("pub/setup.bin"));
        QVERIFY2(list.ok, qPrintable(list.error));
        QVERIFY(list.overHttps);

        const QString target = local("trusted.bin");
        const Download d = download(m_trusted->baseUrl() + QStringLiteral("pub/setup.bin"), target);
        QVERIFY2(d.done, qPrintable(d.log.join(QLatin1Char('|'))));
        QVERIFY(readFile(target) == m_setup);
        QVERIFY(PartialDownloadRecord::isComplete(target, kVersion));
        QVERIFY(PartialDownloadRecord::read(target).overHttps);
    }

    // This scripted server answers every request with a 301 to the same target on the https
    // server. Following it must still deliver the whole file, but neither the fetch nor the record
    // may count it as https.
    void plainHttpMovedToHttpsIsFollowedButNotCountedAsHttps()
    {
        const quint16 securePort = m_trusted->port();
        ScriptedServer moving([securePort](const QByteArray &request) {
            const QByteArray to = "https://127.0.0.1:" + QByteArray::number(securePort) + ScriptedServer::target(request);
            return ScriptedAnswer{ScriptedServer::response("301 Moved Permanently", {"Location: " + to, "Content-Length: 0"})};
        });
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(moving.port());
        const FetchResult list = fetch(base + QStringLiteral("pub/setup.bin"));
        QVERIFY2(list.ok, qPrintable(list.error));
        QVERIFY(!list.overHttps);

        const QString target = local("moved.bin");
        const Download d = download(base + QStringLiteral("pub/setup.bin"), target);
        QVERIFY2(d.done, qPrintable(d.log.join(QLatin1Char('|'))));
        QVERIFY(readFile(target) == m_setup);
        // Whoever answered the plain request chose where the bytes came from.
        QVERIFY(!PartialDownloadRecord::read(target).overHttps);
    }

    // The trusted server's /down/ location redirects to plain http. The fetch must fail with an
    // error that names that address. The download must fail without the plain server seeing a
    // single request.
    void httpsMovedToHttpIsRefused()
    {
        const FetchResult list = fetch(m_trusted->baseUrl() + QStringLiteral("down/Mzsf.htm"));
        QVERIFY(!list.ok);
        QCOMPARE(list.error, QStringLiteral("127.0.0.1:%1：服务器要求重定向到不安全的地址 http://127.0.0.1:%2/pub/setup.bin，已拒绝")
                                 .arg(m_trusted->port())
                                 .arg(m_plain->port()));
        const Download d = download(m_trusted->baseUrl() + QStringLiteral("down/setup.bin"), local("down.bin"));
        QVERIFY(!d.done);
        QVERIFY(!QFile::exists(local("down.bin")));
        QVERIFY(m_plain->requests().isEmpty());
    }

    // A 1 ms timer counts ticks during the fetch; no ticks would mean the name lookup blocked the
    // event loop. The https download to the same host must also fail with the lookup reason.
    void unknownHostNameFailsWithItsReason()
    {
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(1);
        // Names under .invalid are reserved and never resolve.
        const FetchResult list = fetch(QStringLiteral("http://nonexistent.invalid/up/Mzsf.htm"));
        QVERIFY(!list.ok);
        QCOMPARE(list.error, QStringLiteral("nonexistent.invalid：找不到该主机"));
        QVERIFY2(ticks > 0, "the program must take its events while the name is looked up");

        const Download d = download(QStringLiteral("https://nonexistent.invalid/up/setup.bin"), local("nohost.bin"));
        QVERIFY(!d.done);
        QCOMPARE(d.log, QStringList{QStringLiteral("up/setup.bin服务器连接失败，取消下载（nonexistent.invalid：找不到该主机）")});
    }

    // With http_proxy set, the fetch for a host that does not exist must reach the scripted proxy
    // as one request with an absolute URL. Once the variable is gone, the same fetch must fail,
    // and the proxy must see no second request.
    void environmentProxyCarriesTheRequests()
    {
        const QByteArray list = "[setup.bin]\r\ndatetime=2026-12-1 10:00:00\r\n";
        ScriptedServer proxy([list](const QByteArray &) {
            return ScriptedAnswer{ScriptedServer::response("200 OK", {"Content-Length: " + QByteArray::number(list.size())}, list)};
        });
        // Unset right after the fetch. The later direct fetch shows that the setting is no longer
        // used.
        qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()).toUtf8());
        const FetchResult viaProxy = fetch(QStringLiteral("http://update.invalid/up/Mzsf.htm"));
        qunsetenv("http_proxy");
        QVERIFY2(viaProxy.ok, qPrintable(viaProxy.error));
        QCOMPARE(viaProxy.body, list);
        QCOMPARE(proxy.requests().size(), 1);
        QVERIFY(proxy.requests().first().startsWith("GET http://update.invalid/up/Mzsf.htm HTTP/1.1\r\n"));

        // Without the setting the name is looked up directly again, and does not exist.
        const FetchResult direct = fetch(QStringLiteral("http://update.invalid/up/Mzsf.htm"));
        QVERIFY(!direct.ok);
        QCOMPARE(proxy.requests().size(), 1);
    }

    // Two lists for the same installer: one carries the hex SHA-256 of its bytes, the other has no
    // digest. In both, the wizard must start the installer without showing a message box.
    void wizardStartsAnInstallerFromHttpsWithoutAsking_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::newRow("digest in a list fetched over https")
            << "sha256=" + QCryptographicHash::hash(m_setup, QCryptographicHash::Sha256).toHex() + "\r\n";
        QTest::newRow("no digest, the file itself came over https") << QByteArray();
    }

    void wizardStartsAnInstallerFromHttpsWithoutAsking()
    {
        QFETCH(QByteArray, extra);
        // The list on the trusted server names setup.bin with the shared version time, followed by
        // the row's extra line.
        writeFile(m_tree.filePath(QStringLiteral("pub/Mzsf.htm")), "[setup.bin]\r\ndatetime=2026-12-1 10:00:00\r\n" + extra);
        TempProgramFolder folder;
        BoxRecorder boxes;
        // The program folder's chis.ini points the wizard at the trusted server's pub/ folder,
        // under the key as written.
        writeFile(folder.file(QStringLiteral("chis.ini")), ("[update]\r\n安全=" + m_trusted->baseUrl() + "pub/\r\n").toUtf8());
        QStringList started;
        InstallerStart::setStartHook([&started](const QString &program, const QString &) { started << program; });
        {
            TForm_Update w;
            w.show();
            // After the first click the button must read "完成升级", and the second click must hide
            // the window.
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btn_next")), Qt::LeftButton);
            QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("btn_next"))->text(), QStringLiteral("完成升级"));
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btn_next")), Qt::LeftButton);
            QVERIFY(!w.isVisible());
        }
        // The do-nothing hook goes back in before the checks below, so a failing check does not
        // leave the recording hook in place.
        InstallerStart::setStartHook([](const QString &, const QString &) {});
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
        // Exactly one start is expected: the absolute path of setup.bin in the program folder's
        // update folder.
        QCOMPARE(started, QStringList{QFileInfo(folder.file(QStringLiteral("update/setup.bin"))).absoluteFilePath()});
    }
};

QEN_TEST_MAIN(SecureTransportTest)
#include "SecureTransportTest.moc"

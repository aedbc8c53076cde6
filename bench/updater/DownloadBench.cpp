// Throughput of the updater's download beside curl on the same 200 MB file from nginx on
// loopback, over http and over https, and how much a resume after an interrupted transfer
// fetches.
#include "BenchStats.h"
#include "Downloader.h"
#include "NginxServer.h"
#include "PartialDownloadRecord.h"
#include "TForm_Update.h"
#include "TestCertificates.h"
#include "gui/SuiteApplication.h"
#include "settings/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

using namespace qen::updater;

namespace {
// Every timed run must produce exactly this many bytes, or it counts as failed (-1). It is also 25
// of the 8 MiB blocks the source is generated from.
constexpr qint64 kSize = 200LL * 1024 * 1024;
// Each round times, once each, curl over http, the updater over http, the wizard, curl over https
// and the updater over https.
constexpr int kRounds = 5;
// The same datetime the list file gives big.bin, passed to downloadFile as the version.
const QString kVersion = QStringLiteral("2026-12-1 10:00:00");

double seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

double mbps(qint64 bytes, double s)
{
    // In MiB per second: 200 MiB in 0.5 s gives 400.
    return double(bytes) / (1024.0 * 1024.0) / s;
}

QByteArray digest(const QString &path)
{
    // An unopenable file gives an empty array, not a hash.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

void removeAll(const QString &path)
{
    // Deletes the target, its part file and the record file of each, so no run can resume from an
    // earlier run's leftovers.
    for (const QString &f : {path, PartialDownloadRecord::partPathFor(path)}) {
        QFile::remove(f);
        QFile::remove(PartialDownloadRecord::pathFor(f));
    }
}

// Every timed run starts with the earlier runs' 200 MB on disk, so none of them pays for
// another's write-back.
void settleDisk()
{
    ::sync();
}

double curlOnce(const QString &curl, const QString &url, const QString &out, const QString &ca)
{
    // A leftover curl.bin from the previous run could otherwise pass the size check after a failed
    // transfer.
    QFile::remove(out);
    QStringList args{QStringLiteral("-s"), QStringLiteral("-o"), out, url};
    if (!ca.isEmpty())
        args << QStringLiteral("--cacert") << ca;
    settleDisk();
    QElapsedTimer t;
    t.start();
    QProcess p;
    // The timer covers the process's whole life, start-up and TLS setup included, measured
    // wall-clock.
    p.start(curl, args);
    // -1 waits with no timeout.
    p.waitForFinished(-1);
    const double s = seconds(t);
    // A non-zero exit or a short file gives -1, which printRatio treats as a failed run.
    return p.exitCode() == 0 && QFileInfo(out).size() == kSize ? s : -1;
}

double clientOnce(const QString &url, const QString &out)
{
    removeAll(out);
    // stop stays false throughout, so the stopRequested hook never asks the transfer to end.
    bool stop = false;
    TransferSettings settings;
    settings.stopRequested = [&stop] { return stop; };
    Downloader d(settings, &stop, {});
    settleDisk();
    // The timer starts only after construction and the sync, so only the transfer itself is
    // measured.
    QElapsedTimer t;
    t.start();
    const bool done = d.downloadFile(*ServerUrl::parse(url), out, kVersion);
    const double s = seconds(t);
    return done && QFileInfo(out).size() == kSize ? s : -1;
}

// The whole wizard: list, HEAD and ranged GET, with its window taking events offscreen.
double wizardOnce(const QString &programDir, const QString &base)
{
    // Clears the wizard's target in the update folder so each round downloads afresh.
    removeAll(programDir + QStringLiteral("/update/big.bin"));
    QFile chis(programDir + QStringLiteral("/chis.ini"));
    chis.open(QIODevice::WriteOnly);
    // Points the [update] section at the loopback server under the key bench, written with CRLF
    // line endings.
    chis.write(("[update]\r\nbench=" + base + "\r\n").toUtf8());
    chis.close();
    TForm_Update w;
    w.show();
    settleDisk();
    QElapsedTimer t;
    t.start();
    // The time is read right after click() returns, so the number counts only if the click runs
    // the whole list, HEAD and download before returning.
    w.findChild<QPushButton *>(QStringLiteral("btn_next"))->click();
    const double s = seconds(t);
    // Success needs the finishing text on the button as well as the full-size file.
    const bool ok = w.findChild<QPushButton *>(QStringLiteral("btn_next"))->text() == QStringLiteral("完成升级");
    return ok && QFileInfo(programDir + QStringLiteral("/update/big.bin")).size() == kSize ? s : -1;
}

// curl's time over the updater's per round (above 1: the updater is faster), as median and
// spread over every round, the first one included.
void printRatio(const char *what, const std::vector<double> &curl, const std::vector<double> &updater)
{
    std::vector<double> ratios;
    std::vector<double> ours;
    bool failed = false;
    for (size_t i = 0; i < curl.size(); ++i) {
        // One failed round on either side flags the output, while its pair is left out of the
        // statistics.
        failed = failed || curl[i] <= 0 || updater[i] <= 0;
        if (curl[i] > 0 && updater[i] > 0) {
            // curl taking 2.0 s against the updater's 1.6 s gives a ratio of 1.25.
            ratios.push_back(curl[i] / updater[i]);
            ours.push_back(updater[i]);
        }
    }
    // If every round failed on one side or the other, there is nothing to summarise.
    if (ratios.empty()) {
        std::printf("  %-24s FAILED\n", what);
        return;
    }
    const auto r = qen::bench::fromSamples(ratios);
    const auto s = qen::bench::fromSamples(ours);
    // The goal of 0.90 lets the updater's median take up to about 11 % longer than curl's.
    std::printf("  %-24s %7.3f s (%.3f-%.3f)  %7.1f MB/s  ratio vs curl %.2f (%.2f-%.2f)  goal >= 0.90 %s%s\n", what,
                s.median, s.low, s.high, mbps(kSize, s.median), r.median, r.low, r.high, r.median >= 0.9 ? "ok" : "MISSED",
                failed ? "  (SOME RUNS FAILED)" : "");
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when the application is constructed, so the variable has to be
    // set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qen::SuiteApplication app(argc, argv);
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        std::printf("curl is not installed\n");
        return 1;
    }
    qen::test::TestCertificates certs;
    if (!certs.isReady()) {
        std::printf("certificates: %s\n", qPrintable(certs.failure()));
        return 1;
    }
    // Adds the test CA to the default configuration so the updater's Qt connections accept the
    // https server; curl gets the same CA through --cacert.
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.addCaCertificates(QSslCertificate::fromPath(certs.caCertificate()));
    QSslConfiguration::setDefaultConfiguration(conf);

    // tree is the document root nginx serves; local holds the downloaded copies and the program
    // folder.
    QTemporaryDir tree;
    QTemporaryDir local;
    {
        QFile f(tree.filePath(QStringLiteral("big.bin")));
        f.open(QIODevice::WriteOnly);
        // One 8 MiB buffer is refilled 25 times; the fixed seed 5 gives the same content on every
        // run.
        QByteArray block(8 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator gen(5);
        for (qint64 at = 0; at < kSize; at += block.size()) {
            // fillRange counts 32-bit words, hence size / 4.
            gen.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
            f.write(block);
        }
        QFile list(tree.filePath(QStringLiteral("Mzsf.htm")));
        list.open(QIODevice::WriteOnly);
        list.write("[big.bin]\r\ndatetime=2026-12-1 10:00:00\r\n");
    }
    // The inner block closed both files before either server starts serving them.
    qen::test::NginxServer nginx(tree.path());
    // The second server serves the same tree over https with the test certificate and key.
    qen::test::NginxServer secure(tree.path(), {certs.serverCertificate(), certs.serverKey(), {}});
    if (!nginx.isRunning() || !secure.isRunning()) {
        std::printf("nginx did not start: %s%s\n", qPrintable(nginx.failure()), qPrintable(secure.failure()));
        return 1;
    }
    const QString url = nginx.baseUrl() + QStringLiteral("big.bin");
    const QString secureUrl = secure.baseUrl() + QStringLiteral("big.bin");
    const QString out = local.filePath(QStringLiteral("big.bin"));
    const QString curlOut = local.filePath(QStringLiteral("curl.bin"));
    // The wizard's download goes to update/big.bin under the program folder, so that path has to
    // exist beforehand.
    QDir(local.path()).mkpath(QStringLiteral("program/update"));
    const QString programDir = local.filePath(QStringLiteral("program"));
    // Sets the program folder the wizard uses, where chis.ini was written.
    qen::ProgramFolder::setPath(programDir);

    // Each round runs curl and the updater back to back, so a busy machine slows both alike;
    // who goes first alternates.
    std::vector<double> curlPlain, ourPlain, curlSecure, ourSecure, ourWizard;
    // Only the updater's copies are hashed against the source; curl's are checked by size alone.
    bool same = true;
    const QString source = tree.filePath(QStringLiteral("big.bin"));
    for (int round = 0; round < kRounds; ++round) {
        // Even rounds run curl first and odd ones run the updater first.
        const bool curlFirst = round % 2 == 0;
        if (curlFirst)
            curlPlain.push_back(curlOnce(curl, url, curlOut, {}));
        ourPlain.push_back(clientOnce(url, out));
        same = same && digest(out) == digest(source);
        // The wizard runs only over http and is compared against the plain curl times.
        ourWizard.push_back(wizardOnce(programDir, nginx.baseUrl()));
        if (!curlFirst)
            curlPlain.push_back(curlOnce(curl, url, curlOut, {}));
        if (curlFirst)
            curlSecure.push_back(curlOnce(curl, secureUrl, curlOut, certs.caCertificate()));
        ourSecure.push_back(clientOnce(secureUrl, out));
        same = same && digest(out) == digest(source);
        if (!curlFirst)
            curlSecure.push_back(curlOnce(curl, secureUrl, curlOut, certs.caCertificate()));
    }
    // Frees the 200 MB curl copy; the updater's copy is still needed for the resume test below.
    QFile::remove(curlOut);

    std::printf("200 MB from nginx on loopback, %d rounds (median, low-high; the first round included)%s\n", kRounds,
                same ? "" : "  (FILE DIFFERS)");
    // Baselines only, with no ratio; the updater lines that follow are compared against them round
    // by round.
    const auto c = qen::bench::fromSamples(curlPlain);
    const auto cs = qen::bench::fromSamples(curlSecure);
    std::printf("  %-24s %7.3f s (%.3f-%.3f)  %7.1f MB/s\n", "curl http (baseline)", c.median, c.low, c.high, mbps(kSize, c.median));
    printRatio("updater http download", curlPlain, ourPlain);
    printRatio("updater http wizard run", curlPlain, ourWizard);
    std::printf("  %-24s %7.3f s (%.3f-%.3f)  %7.1f MB/s\n", "curl https (baseline)", cs.median, cs.low, cs.high,
                mbps(kSize, cs.median));
    printRatio("updater https download", curlSecure, ourSecure);

    // Resume: interrupt at about 40 %, then run again; the second call must fetch only the rest.
    removeAll(out);
    bool stop = false;
    TransferSettings settings;
    settings.stopRequested = [&stop] { return stop; };
    // The progress hook sets stop once 2/5 of the file has arrived (83,886,080 bytes), and
    // stopRequested then reports true.
    Downloader first(settings, &stop, {{}, [&stop](qint64, qint64 received) {
                                           if (received >= kSize * 2 / 5)
                                               stop = true;
                                       }});
    first.downloadFile(*ServerUrl::parse(url), out, kVersion);
    // What the interrupted transfer left in the part file is what the second call should not fetch
    // again.
    const qint64 kept = QFileInfo(PartialDownloadRecord::partPathFor(out)).size();
    // The second Downloader has no progress hook and reads the same settings and stop.
    Downloader second(settings, &stop, {});
    QElapsedTimer t;
    t.start();
    const bool done = second.downloadFile(*ServerUrl::parse(url), out, kVersion);
    const double resumeS = seconds(t);
    // The resumed file must hash the same as the source, so the kept part and the fetched rest
    // have to join correctly.
    const bool resumedSame = digest(out) == digest(tree.filePath(QStringLiteral("big.bin")));
    std::printf("resume after an interrupted transfer\n");
    // It passes only if the fetch covered exactly the rest: keeping 83,886,080 bytes leaves
    // 125,829,120 to fetch.
    std::printf("  kept %lld bytes; resume fetched %lld bytes (rest %lld) in %.3f s; %s\n", kept * 1LL,
                second.received() * 1LL, (kSize - kept) * 1LL, resumeS,
                done && resumedSame && second.received() == kSize - kept ? "only the rest, file identical" : "WRONG");
    // Temporary folders (the 200 MB source and copies) go away here.
    return 0;
}

// Throughput of the updater's download beside curl on the same 200 MB file from nginx on
// loopback, and how much a resume after an interrupted transfer fetches.
#include "Downloader.h"
#include "NginxServer.h"
#include "PartRecord.h"
#include "TForm_Update.h"
#include "gui/SuiteApplication.h"
#include "settings/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

using namespace qen::updater;

namespace {
constexpr qint64 kSize = 200LL * 1024 * 1024;
const QString kVersion = QStringLiteral("2026-12-1 10:00:00");

double seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

double mbps(qint64 bytes, double s)
{
    return double(bytes) / (1024.0 * 1024.0) / s;
}

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

Waiting waitingFor(const bool *stop)
{
    Waiting w;
    w.stopRequested = [stop] { return *stop; };
    // As the window does: take events between blocks, at most every 15 ms.
    auto since = std::make_shared<QElapsedTimer>();
    w.pump = [since] {
        if (!since->isValid() || since->elapsed() >= 15) {
            QCoreApplication::processEvents();
            since->start();
        }
    };
    return w;
}

double curlOnce(const QString &curl, const QString &url, const QString &out)
{
    QFile::remove(out);
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(curl, {QStringLiteral("-s"), QStringLiteral("-o"), out, url});
    p.waitForFinished(-1);
    const double s = seconds(t);
    return p.exitCode() == 0 && QFileInfo(out).size() == kSize ? s : -1;
}

double clientOnce(const QString &url, const QString &out)
{
    QFile::remove(out);
    QFile::remove(PartRecord::pathFor(out));
    bool stop = false;
    const Waiting w = waitingFor(&stop);
    Downloader d(w, &stop, {{}, [&w](qint64, qint64) { w.pump(); }});
    QElapsedTimer t;
    t.start();
    const bool done = d.downloadFile(*HttpUrl::parse(url), out, kVersion);
    const double s = seconds(t);
    return done && QFileInfo(out).size() == kSize ? s : -1;
}

// The whole wizard: list, HEAD and ranged GET, with its window taking events offscreen.
double wizardOnce(const QString &programDir, const QString &base)
{
    QFile::remove(programDir + QStringLiteral("/update/big.bin"));
    QFile::remove(PartRecord::pathFor(programDir + QStringLiteral("/update/big.bin")));
    QFile chis(programDir + QStringLiteral("/chis.ini"));
    chis.open(QIODevice::WriteOnly);
    chis.write(("[update]\r\nbench=" + base + "\r\n").toUtf8());
    chis.close();
    TForm_Update w;
    w.show();
    QElapsedTimer t;
    t.start();
    w.findChild<QPushButton *>(QStringLiteral("btn_next"))->click();
    const double s = seconds(t);
    const bool ok = w.findChild<QPushButton *>(QStringLiteral("btn_next"))->text() == QStringLiteral("完成升级");
    return ok && QFileInfo(programDir + QStringLiteral("/update/big.bin")).size() == kSize ? s : -1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qen::SuiteApplication app(argc, argv);
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        std::printf("curl is not installed\n");
        return 1;
    }
    QTemporaryDir tree;
    QTemporaryDir local;
    {
        QFile f(tree.filePath(QStringLiteral("big.bin")));
        f.open(QIODevice::WriteOnly);
        QByteArray block(8 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator gen(5);
        for (qint64 at = 0; at < kSize; at += block.size()) {
            gen.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
            f.write(block);
        }
        QFile list(tree.filePath(QStringLiteral("Mzsf.htm")));
        list.open(QIODevice::WriteOnly);
        list.write("[big.bin]\r\ndatetime=2026-12-1 10:00:00\r\n");
    }
    qen::test::NginxServer nginx(tree.path());
    if (!nginx.isRunning()) {
        std::printf("nginx did not start: %s\n", qPrintable(nginx.failure()));
        return 1;
    }
    const QString url = nginx.baseUrl() + QStringLiteral("big.bin");
    const QString out = local.filePath(QStringLiteral("big.bin"));
    const QString curlOut = local.filePath(QStringLiteral("curl.bin"));
    QDir(local.path()).mkpath(QStringLiteral("program/update"));
    const QString programDir = local.filePath(QStringLiteral("program"));
    qen::ProgramFolder::setPath(programDir);

    // Warm the page cache and both paths once, then take the best of five rounds, each round
    // running curl and the updater back to back so a busy machine slows both alike.
    curlOnce(curl, url, curlOut);
    clientOnce(url, out);
    double curlS = -1, clientS = -1, wizardS = -1;
    auto keepBest = [](double &bestSoFar, double s) {
        if (s > 0)
            bestSoFar = bestSoFar < 0 ? s : std::min(bestSoFar, s);
    };
    for (int round = 0; round < 5; ++round) {
        keepBest(curlS, curlOnce(curl, url, curlOut));
        keepBest(clientS, clientOnce(url, out));
        keepBest(wizardS, wizardOnce(programDir, nginx.baseUrl()));
    }
    const bool same = digest(out) == digest(tree.filePath(QStringLiteral("big.bin")));
    QFile::remove(curlOut);

    std::printf("200 MB from nginx on loopback (best of 5)\n");
    std::printf("  curl (baseline)       %7.3f s  %8.1f MB/s\n", curlS, mbps(kSize, curlS));
    std::printf("  updater download      %7.3f s  %8.1f MB/s  ratio %.2f%s\n", clientS, mbps(kSize, clientS),
                curlS / clientS, same ? "" : "  (FILE DIFFERS)");
    std::printf("  updater wizard run    %7.3f s  %8.1f MB/s  ratio %.2f\n", wizardS, mbps(kSize, wizardS), curlS / wizardS);

    // Resume: interrupt at about 40 %, then run again; the second call must fetch only the rest.
    QFile::remove(out);
    QFile::remove(PartRecord::pathFor(out));
    bool stop = false;
    const Waiting w = waitingFor(&stop);
    Downloader first(w, &stop, {{}, [&stop](qint64, qint64 received) {
                                    if (received >= kSize * 2 / 5)
                                        stop = true;
                                }});
    first.downloadFile(*HttpUrl::parse(url), out, kVersion);
    const qint64 kept = QFileInfo(out).size();
    Downloader second(w, &stop, {});
    QElapsedTimer t;
    t.start();
    const bool done = second.downloadFile(*HttpUrl::parse(url), out, kVersion);
    const double resumeS = seconds(t);
    const bool resumedSame = digest(out) == digest(tree.filePath(QStringLiteral("big.bin")));
    std::printf("resume after an interrupted transfer\n");
    std::printf("  kept %lld bytes; resume fetched %lld bytes (rest %lld) in %.3f s; %s\n", qint64(kept) * 1LL,
                second.received() * 1LL, (kSize - kept) * 1LL, resumeS,
                done && resumedSame && second.received() == kSize - kept ? "only the rest, file identical" : "WRONG");
    // Temporary folders (the 200 MB source and copies) go away here.
    return 0;
}

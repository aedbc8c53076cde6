// Start-up benchmark: the main program's way to its splash (application, data module, splash
// window shown) in fresh processes, once over empty databases and once over 100,000 customers,
// deals and visits. The empty start is the baseline: the goal is that the user's years of data
// cost next to nothing before the splash.
#include "BenchStats.h"
#include "Generate.h"

#include "data/TDATA1.h"
#include "gui/SuiteApplication.h"
#include "install/ProgramInstaller.h"
#include "settings/ProgramFolder.h"
#include "startup/TFrm_Slash.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

using namespace qen::bench;

namespace {

// The child: what the main program does up to its splash, then the resident memory.
int child(int argc, char **argv, const QString &folder)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qen::SuiteApplication app(argc, argv);
    qen::ProgramFolder::setPath(folder);
    new TDATA1();
    TFrm_Slash splash;
    splash.show();
    QCoreApplication::processEvents();
    std::printf("splash %.1f\n", residentMiB());
    std::fflush(stdout);
    _exit(0);   // the measurement is taken; tearing down would only add noise
}

struct Start {
    double ms;
    double rssMiB;
};

Start startOnce(const QString &folder)
{
    QElapsedTimer t;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), folder});
    QByteArray line;
    while (!line.contains('\n') && p.waitForReadyRead(60000))
        line += p.readAllStandardOutput();
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished();
    return {ms, line.trimmed().split(' ').value(1).toDouble()};
}

QString installFolder(QTemporaryDir &dir)
{
    qen::ProgramInstaller(QString(), QStringLiteral(QEN_STAGE_DIR)).installTo(dir.path());
    return dir.path();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;

    QTemporaryDir emptyDir, fullDir;
    const QString empty = installFolder(emptyDir);
    const QString full = installFolder(fullDir);
    {
        qen::ProgramFolder::setPath(full);
        qen::Connection main, tixing;
        main.open(QStringLiteral("data/qendata.mdb"));
        tixing.open(QStringLiteral("data/tixing.mdb"));
        generateCustomers(main, rows);
        generateDeals(main, rows, rows);
        generateVisits(tixing, rows, rows);
    }
    std::printf("program folders ready: empty, and %d customers, deals and visits\n", rows);

    std::vector<double> emptyMs, fullMs, emptyRss, fullRss;
    for (int i = 0; i < 5; ++i) {
        const Start e = startOnce(empty), f = startOnce(full);
        emptyMs.push_back(e.ms);
        fullMs.push_back(f.ms);
        emptyRss.push_back(e.rssMiB);
        fullRss.push_back(f.rssMiB);
    }
    printHeader();
    printRow("start to splash, years of data vs empty", fromSamples(fullMs), fromSamples(emptyMs), 1.2);
    printRow("resident MiB at the splash, data vs empty", fromSamples(fullRss), fromSamples(emptyRss), 1.3);
    return 0;
}

// Start-up benchmark: the main program as the user starts it, each run in a fresh process
// (offscreen): splash, login typed and confirmed, every start-up window created, the main
// window shown, then the home desktop's web views loaded (the web engine's start included).
// Once over the empty installed databases and once over 100,000 customers with every column
// filled, 100,000 deals, visits and 10,000 events. The empty start is the baseline: the user's
// years of data should cost little on the way in.
#include "BenchStats.h"
#include "Generate.h"

#include "quenvar/accounts/PasswordHash.h"
#include "gui/SuiteApplication.h"
#include "install/ProgramInstaller.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "settings/ProgramFolder.h"
#include "quenvar/startup/StartupSequence.h"
#include "quenvar/startup/Tlogo.h"
#include "store/Connection.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

using namespace qen::bench;

namespace {

const QString kUser = QStringLiteral("Admin");
const QString kPassword = QStringLiteral("bench");

// Waits until every web view that began to load has finished, or the time is up.
bool waitForWebViews(int timeoutMs)
{
    int started = 0, finished = 0;
    for (QWebEngineView *v : MainForm->findChildren<QWebEngineView *>()) {
        QObject::connect(v, &QWebEngineView::loadStarted, v, [&started] { ++started; });
        QObject::connect(v, &QWebEngineView::loadFinished, v, [&finished] { ++finished; });
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && (started == 0 || finished < started))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return started > 0 && finished >= started;
}

// The child: the main program from its start; prints "<login→shown ms> <login→web ms> <MiB>".
int child(int argc, char **argv, const QString &folder)
{
    qen::SuiteApplication app(argc, argv);
    qen::ProgramFolder::setPath(folder);
    QElapsedTimer clock;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *login = qobject_cast<Tlogo *>(QApplication::activeModalWidget());
        if (!login)
            return;
        poll.stop();
        login->Edit1->setText(kUser);
        login->Edit2->setText(kPassword);
        clock.start();   // the user presses the button
        login->Button1->click();
    });
    poll.start(1);
    qen::StartupSequence start;
    start.setSplashDelay(1);
    start.setEventLoop([&] {
        QCoreApplication::processEvents();   // the main window's first paint
        const double shown = clock.nsecsElapsed() / 1e6;
        const bool web = waitForWebViews(20000);
        const double loaded = clock.nsecsElapsed() / 1e6;
        std::printf("%.2f %.2f %.1f\n", shown, web ? loaded : -1.0, residentMiB());
        std::fflush(stdout);
        _exit(0);   // measured; tearing down would only add noise
        return 0;
    });
    start.run();
    std::printf("no main window\n");
    return 1;
}

struct Start {
    double shownMs = -1;
    double webMs = -1;
    double rssMiB = 0;
};

Start startOnce(const QString &folder)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), folder});
    p.waitForFinished(120000);
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (parts.size() != 3) {
        std::printf("a start failed: %s\n", p.readAllStandardError().left(400).constData());
        return {};
    }
    return {parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()};
}

QString installFolder(QTemporaryDir &dir)
{
    qen::ProgramInstaller(QString(), QStringLiteral(QEN_STAGE_DIR)).installTo(dir.path());
    qen::ProgramFolder::setPath(dir.path());
    qen::Connection main;
    main.open(QStringLiteral("data/qendata.mdb"));
    main.exec(QStringLiteral("insert into mm (user, password) values (?, ?)"),
              {kUser, qen::PasswordHash::hash(kPassword)});
    return dir.path();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    DataSizes sizes;
    if (argc > 1)
        sizes.customers = sizes.deals = sizes.visits = std::atoi(argv[1]);

    QTemporaryDir emptyDir, fullDir;
    qen::bench::keepFoldersWhenAsked(emptyDir, fullDir);
    const QString empty = installFolder(emptyDir);
    const QString full = installFolder(fullDir);
    QElapsedTimer gen;
    gen.start();
    const double mb = fillProgramFolder(full, sizes);
    std::printf("start-up: empty program folder, and one with %d customers (every column), %d deals, %d visits, "
                "%d events: main file %.0f MB, generated in %.1f s\n",
                sizes.customers, sizes.deals, sizes.visits, sizes.events, mb, gen.elapsed() / 1000.0);

    // Alternating, so a slow moment of the shared machine hits both sides alike.
    std::vector<double> emptyShown, fullShown, emptyWeb, fullWeb, emptyRss, fullRss;
    for (int i = 0; i < 5; ++i) {
        const Start e = startOnce(empty), f = startOnce(full);
        emptyShown.push_back(e.shownMs);
        fullShown.push_back(f.shownMs);
        emptyWeb.push_back(e.webMs);
        fullWeb.push_back(f.webMs);
        emptyRss.push_back(e.rssMiB);
        fullRss.push_back(f.rssMiB);
    }
    printHeader();
    printBaseline("the same start over the empty installed databases, each run a fresh process");
    printRow("login -> main window shown, every window", fromSamples(fullShown), fromSamples(emptyShown), 1.3);
    printRow("login -> home desktop's web views loaded", fromSamples(fullWeb), fromSamples(emptyWeb), 1.3);
    printRow("resident MiB, main window shown", fromSamples(fullRss), fromSamples(emptyRss), 1.3);
    return 0;
}

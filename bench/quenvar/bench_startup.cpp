// Start-up benchmark: the main program as the user starts it, each run in a fresh process
// (offscreen): splash, login typed and confirmed, every start-up window created, the main
// window painted, the home desktop's statistics line filled, then its web views loaded (the web
// engine's start included). The clock runs from the click on the login's OK to the first paint
// of the main window, as the user waits; the two program folders take turns going first.
// Once over the empty installed databases and once over the bench's generated folder (100,000
// customers with every column filled, as many deals and visits, a tenth as many events; a million
// in the large tier). The empty start is the baseline: the user's years of data should cost
// little on the way in.
#include "BenchStats.h"
#include "ColdCache.h"
#include "Generate.h"
#include "MainProgramRun.h"

#include "gui/SuiteApplication.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "settings/ProgramFolder.h"
#include "quenvar/startup/StartupSequence.h"
#include "TForm1.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace qen::bench;

namespace {

constexpr int kColdStarts = 3;

// Notes the first paint of any part of the main window.
class FirstPaint final : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!painted && event->type() == QEvent::Paint && MainForm && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == MainForm)
            painted = true;
        return false;
    }
};

// Runs the event loop until `done` or the time is up; false when the time ran out.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The child: the main program from its start; prints
// "<login→painted ms> <login→statistics line ms> <login→web ms> <MiB> <start→login box ms>".
int child(int argc, char **argv, const QString &folder)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    qen::SuiteApplication app(argc, argv);
    qen::ProgramFolder::setPath(folder);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    QElapsedTimer clock;
    double toLogin = -1;
    QTimer poll;
    answerLoginWhenShown(poll, [&] {
        toLogin = sinceStart.nsecsElapsed() / 1e6;
        clock.start();   // the user presses the button
    });
    qen::StartupSequence start;
    start.setSplashDelay(1);
    start.setEventLoop([&] {
        WebViewLoads loads(MainForm);   // the desktop's pages may finish before the line is filled
        const bool painted = waitFor([&] { return firstPaint.painted; }, 20000);
        const double shown = clock.nsecsElapsed() / 1e6;
        const bool counted = waitFor([] { return Form1 && Form1->Label19->text().startsWith(QStringLiteral("总客户数")); }, 60000);
        const double filled = clock.nsecsElapsed() / 1e6;
        const bool web = loads.wait(20000);
        const double loaded = clock.nsecsElapsed() / 1e6;
        std::printf("%.2f %.2f %.2f %.1f %.2f\n", painted ? shown : -1.0, counted ? filled : -1.0, web ? loaded : -1.0,
                    residentMiB(), toLogin);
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
    double filledMs = -1;
    double webMs = -1;
    double rssMiB = 0;
    double loginBoxMs = -1;
};

Start startOnce(const QString &folder)
{
    const QList<QByteArray> parts = runFreshProcess({QStringLiteral("--child"), folder}, 5);
    if (parts.isEmpty())
        return {};
    return {parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble(), parts[4].toDouble()};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    const DataSizes sizes = DataSizes::forCustomers(argc > 1 ? std::atoi(argv[1]) : benchCustomers());

    QTemporaryDir emptyDir, fullDir;
    qen::bench::keepFoldersWhenAsked(emptyDir, fullDir);
    const QString empty = installFolderWithLogin(emptyDir);
    double generated = 0;
    const QString full = filledProgramFolder(fullDir, sizes, installWithLogin, &generated);
    const double mb = QFileInfo(full + QStringLiteral("/data/qendata.mdb")).size() / 1e6;
    std::printf("start-up: empty program folder, and one with %d customers (every column), %d deals, %d visits, "
                "%d events: main file %.0f MB, generated in %.1f s\n",
                sizes.customers, sizes.deals, sizes.visits, sizes.events, mb, generated);

    // Cold first: each folder's data files dropped from the page cache before each of its starts;
    // the figures are the children's own clocks (login to the first paint). A start's own spread
    // on a shared machine is wider than what the data adds, so the cold starts are several too,
    // the two folders taking turns going first.
    std::vector<double> coldFull, coldEmpty;
    double cachedBefore = -1;
    for (int i = 0; i < kColdStarts; ++i) {
        const auto fullCold = [&] {
            dropDataFiles(full);
            if (cachedBefore < 0)
                cachedBefore = cachedShare(full + QStringLiteral("/data/qendata.mdb"));
            coldFull.push_back(startOnce(full).shownMs);
        };
        const auto emptyCold = [&] {
            dropDataFiles(empty);
            coldEmpty.push_back(startOnce(empty).shownMs);
        };
        if (i % 2 == 0) {
            fullCold();
            emptyCold();
        } else {
            emptyCold();
            fullCold();
        }
    }
    // Alternating who goes first, so a slow moment of the shared machine or a warmer page cache
    // favours neither side.
    std::vector<Start> emptyRuns, fullRuns;
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0) {
            emptyRuns.push_back(startOnce(empty));
            fullRuns.push_back(startOnce(full));
        } else {
            fullRuns.push_back(startOnce(full));
            emptyRuns.push_back(startOnce(empty));
        }
    }
    const auto figure = [](const std::vector<Start> &runs, double Start::*field) {
        std::vector<double> v;
        for (const Start &r : runs)
            v.push_back(r.*field);
        return fromSamples(v);
    };
    printHeader();
    printBaseline("the same start over the empty installed databases, each run a fresh process");
    printRow("program start -> login box", figure(fullRuns, &Start::loginBoxMs), figure(emptyRuns, &Start::loginBoxMs), 0);
    printRow("login -> main window painted", figure(fullRuns, &Start::shownMs), figure(emptyRuns, &Start::shownMs), 1.15);
    printRow("login -> statistics line filled", figure(fullRuns, &Start::filledMs), figure(emptyRuns, &Start::filledMs), 0);
    printRow("login -> home desktop's web views loaded", figure(fullRuns, &Start::webMs), figure(emptyRuns, &Start::webMs), 1.3);
    printRow("resident MiB, main window shown", figure(fullRuns, &Start::rssMiB), figure(emptyRuns, &Start::rssMiB), 1.3);
    printBaseline("cold, three starts each: the data files dropped from the page cache before every start; the same "
                  "start over the empty installed databases");
    printRow("login -> main window painted, cold", fromSamples(coldFull), fromSamples(coldEmpty), 1.3);
    std::printf("    cold: %.1f%% of the main file cached when the first began\n", cachedBefore * 100);
    return 0;
}

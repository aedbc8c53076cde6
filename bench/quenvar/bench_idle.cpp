// Idle benchmark: the main program left alone at its home page should use next to no CPU. Each
// run is a fresh process on a real X server with a window manager (Xvfb and openbox, started
// here): the user logs in, the main window shows and its web views load, each file dialog (Excel
// import, photo, document) is opened on a folder and cancelled, a second passes, then the CPU
// time of the next 5 s is taken, of the program's own process and of the web engine's helper
// processes it started. The program folder is the tier's shared generated one (100,000
// customers, or QEN_BENCH_CUSTOMERS; `./setup.sh bench large` 1,000,000) with every column
// filled, deals, visits and events; the baseline is a bare Qt window with a filled table and a
// web view showing a page, measured the same way.
#include "BenchStats.h"
#include "Generate.h"
#include "MainProgramRun.h"
#include "RealXServer.h"

#include "TForm40.h"
#include "TFormCh_info.h"
#include "TFormch_file.h"
#include "gui/SuiteApplication.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "settings/ProgramFolder.h"
#include "quenvar/startup/StartupSequence.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QEventLoop>
#include <QMainWindow>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace qen::bench;

namespace {

constexpr int kIdleMs = 5000;

// CPU seconds a process has used so far (user and system), from /proc.
double processCpuSeconds(const QString &pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // The fields after the command name, which may hold blanks, start behind its ')'.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The processes started by `pid`, and theirs, down the tree.
QStringList descendants(const QString &pid)
{
    QStringList found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        entry.toInt(&numeric);
        if (!numeric)
            continue;
        QFile f(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && QString::fromLatin1(fields[1]) == pid)
            found << entry << descendants(entry);
    }
    return found;
}

double ownCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// After a second to settle, the CPU milliseconds of kIdleMs left alone, printed as
// "<own ms> <helpers ms>", and the process ends.
[[noreturn]] void measureIdleAndExit()
{
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const QString self = QString::number(getpid());
    const QStringList helpers = descendants(self);
    const auto helperSeconds = [&helpers] {
        double s = 0;
        for (const QString &p : helpers)
            s += processCpuSeconds(p);
        return s;
    };
    const double ownBefore = ownCpuSeconds(), helpersBefore = helperSeconds();
    QEventLoop idle;
    QTimer::singleShot(kIdleMs, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("%.1f %.1f\n", (ownCpuSeconds() - ownBefore) * 1000, (helperSeconds() - helpersBefore) * 1000);
    std::fflush(stdout);
    _exit(0);
}

// Opens each file dialog of the main program on `folder` and cancels it, as a user who looked
// for a file and changed their mind.
void openAndCancelFileDialogs(const QString &folder)
{
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&folder] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("benchSeen").toBool())
            return;
        dialog->setProperty("benchSeen", true);
        dialog->setDirectory(folder);
        // Once the folder is listed, as the user would see it.
        QTimer::singleShot(500, dialog, &QDialog::reject);
    });
    cancel.start(20);
    for (QPushButton *button : {Form40->Button1, FormCh_info->Button2, Formch_file->Button5})
        button->click();
}

// The main program from its start to its home page.
int mainProgram(int argc, char **argv, const QString &folder)
{
    qen::SuiteApplication app(argc, argv);
    qen::ProgramFolder::setPath(folder);
    QTimer poll;
    answerLoginWhenShown(poll);
    qen::StartupSequence start;
    start.setSplashDelay(1);
    start.setEventLoop([folder] {
        waitForWebViews(MainForm, 20000);
        openAndCancelFileDialogs(folder + QStringLiteral("/data"));
        measureIdleAndExit();
        return 0;
    });
    start.run();
    std::printf("no main window\n");
    return 1;
}

// The bare library: a window with a filled table beside a web view showing a page.
int bareWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *split = new QSplitter(&window);
    auto *model = new QStandardItemModel(200, 7, split);
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 7; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("客户资料%1-%2").arg(r).arg(c)));
    auto *table = new QTableView(split);
    table->setModel(model);
    auto *web = new QWebEngineView(split);
    web->setHtml(QStringLiteral("<html><body><h1>今日安排</h1><p>拜访三位客户，跟进两份报价。</p></body></html>"));
    window.setCentralWidget(split);
    window.resize(1024, 700);
    window.show();
    waitForWebViews(&window, 20000);
    measureIdleAndExit();
}

struct Idle {
    double ownMs = -1;
    double helpersMs = -1;
};

Idle runOnce(const QStringList &args)
{
    const QList<QByteArray> parts = runFreshProcess(args, 2, QStringLiteral("xcb"));
    if (parts.isEmpty())
        return {};
    return {parts[0].toDouble(), parts[1].toDouble()};
}

double percentOfACore(double cpuMs)
{
    return cpuMs / kIdleMs * 100;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--program")
        return mainProgram(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && QByteArray(argv[1]) == "--bare")
        return bareWindow(argc, argv);
    // The children connect to it; this process shows no window.
    if (!qen::test::RealXServer::start()) {
        std::printf("idle: no X server (%s)\n", qPrintable(qen::test::RealXServer::error()));
        return 1;
    }
    QCoreApplication app(argc, argv);
    const DataSizes sizes = DataSizes::forCustomers(argc > 1 ? std::atoi(argv[1]) : benchCustomers());

    QTemporaryDir dir;
    double generated = 0;
    const QString folder = filledProgramFolder(dir, sizes, installWithLogin, &generated);
    const double mb = QFileInfo(folder + QStringLiteral("/data/qendata.mdb")).size() / 1e6;
    std::printf("idle: the main program at its home page for %d s after login and each file dialog opened and "
                "cancelled, on %s with openbox; %d customers (every column), %d deals, %d visits, %d events "
                "(main file %.0f MB, generated in %.1f s)\n",
                kIdleMs / 1000, qPrintable(qen::test::RealXServer::display()), sizes.customers, sizes.deals,
                sizes.visits, sizes.events, mb, generated);

    // Alternating, so a busy moment of the shared machine falls on both sides alike.
    std::vector<double> own, helpers, bareOwn, bareHelpers;
    for (int i = 0; i < 5; ++i) {
        const Idle program = runOnce({QStringLiteral("--program"), folder});
        const Idle bare = runOnce({QStringLiteral("--bare")});
        own.push_back(program.ownMs);
        helpers.push_back(program.helpersMs);
        bareOwn.push_back(bare.ownMs);
        bareHelpers.push_back(bare.helpersMs);
    }
    printHeader();
    printBaseline("a bare Qt window with a filled table and a web view, left alone as long (CPU ms, not wall time)");
    printRow("idle CPU ms in 5 s, program's own process", fromSamples(own), fromSamples(bareOwn), 0);
    printRow("idle CPU ms in 5 s, web engine helpers", fromSamples(helpers), fromSamples(bareHelpers), 0);
    // The goal counts the helpers too: a web view kept busy burns its core there.
    const auto sums = [](const std::vector<double> &a, const std::vector<double> &b) {
        std::vector<double> s;
        for (size_t i = 0; i < a.size(); ++i)
            s.push_back(a[i] + b[i]);
        return s;
    };
    const std::vector<double> total = sums(own, helpers), bareTotal = sums(bareOwn, bareHelpers);
    printRow("idle CPU ms in 5 s, program and helpers", fromSamples(total), fromSamples(bareTotal), 0);
    const double ownPercent = percentOfACore(median(own));
    const double totalPercent = percentOfACore(median(total));
    std::printf("%-44s %21.2f%% %21.2f%% %7s %5.0f%% %s\n", "idle CPU, share of one core, own", ownPercent,
                percentOfACore(median(bareOwn)), "-", 1.0, ownPercent < 1.0 ? "ok" : "MISSED");
    std::printf("%-44s %21.2f%% %21.2f%% %7s %5.0f%% %s\n", "idle CPU, share of one core, with helpers",
                totalPercent, percentOfACore(median(bareTotal)), "-", 1.0, totalPercent < 1.0 ? "ok" : "MISSED");
    return 0;
}

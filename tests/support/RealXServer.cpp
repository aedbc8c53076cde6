/*
 * Starts Xvfb on the first free display and openbox on it as child processes, keeps their pids and
 * the display in file-level globals, and answers window-system questions by running xprop and
 * xdotool against that display and parsing their text. start() must come before the application
 * object: it sets DISPLAY and Qt's platform for it, and registers stopAll to end both children at
 * exit. The title-bar queries weigh the manager's _NET_WM_ALLOWED_ACTIONS against the window's
 * _MOTIF_WM_HINTS.
 */
#include "RealXServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTest>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qen::test {
namespace {

// Shared by start() and stopAll(); a pid of 0 means that child is not running, and a set g_server
// makes a second start() return at once.
QString g_error;
QString g_display;
pid_t g_server = 0;
pid_t g_manager = 0;

void stopAll()
{
    // The manager goes before the server, and waiting on each reaps it.
    for (pid_t pid : {g_manager, g_server})
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    g_manager = g_server = 0;
}

// Started as a child that ends with this process, even when this one is killed.
pid_t spawn(const QList<QByteArray> &argv)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Their chatter (openbox's missing menu file) is no part of a test's or benchmark's output.
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
        _exit(127);
    // execvp wants a null-terminated array of char pointers; they point into argv's buffers until
    // exec replaces the process.
    std::vector<char *> args;
    for (const QByteArray &a : argv)
        args.push_back(const_cast<char *>(a.constData()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp failed, such as when the program is not installed; _exit skips the
    // parent's atexit handlers in the child.
    _exit(127);
}

bool exited(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

// Polls `ready` for up to ten seconds while `pid` runs.
template<typename Ready>
bool waitFor(pid_t pid, Ready ready)
{
    // 200 rounds of 50 ms make the ten seconds; a child that exits ends the wait with false.
    for (int i = 0; i < 200; ++i) {
        if (ready())
            return true;
        if (exited(pid))
            return false;
        usleep(50 * 1000);
    }
    return false;
}

// What a tool prints, without an application object (the server starts before one exists).
QByteArray output(const QByteArray &command)
{
    QByteArray out;
    if (FILE *p = popen(command.constData(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, qsizetype(n));
        pclose(p);
    }
    return out;
}

} // namespace

bool RealXServer::start()
{
    if (g_server)
        return true;
    // Displays :90 to :189 are tried in turn, skipping any with a lock file; the loop stops at the
    // first one whose server creates its socket.
    for (int n = 90; n < 190 && !g_server; ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        const QByteArray display = ':' + QByteArray::number(n);
        const pid_t server = spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (server > 0 && waitFor(server, [&] { return QFile::exists(socket); })) {
            g_server = server;
            g_display = QString::fromLatin1(display);
        } else if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    if (!g_server) {
        g_error = QStringLiteral("Xvfb did not start (package xvfb)");
        return false;
    }
    // These are set before the application object exists, so Qt connects with xcb to this display;
    // the tools run later inherit DISPLAY.
    qputenv("DISPLAY", g_display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::atexit(stopAll);
    g_manager = spawn({"openbox", "--sm-disable"});
    // The manager announces itself on the root window once it manages windows.
    const bool managing = g_manager > 0 && waitFor(g_manager, [] {
        // The root property is set once openbox manages windows; xprop's errors are dropped while
        // it does not yet.
        return output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").contains("window id");
    });
    if (!managing) {
        g_error = QStringLiteral("openbox did not start (packages openbox, x11-utils)");
        stopAll();
        return false;
    }
    return true;
}

QString RealXServer::error()
{
    return g_error;
}

QString RealXServer::display()
{
    return g_display;
}

QString RealXServer::run(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    // A tool that does not finish within ten seconds gives an empty string, which the callers read
    // as nothing set.
    if (!p.waitForFinished(10000))
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString RealXServer::property(quintptr window, const QString &name)
{
    const QString line = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), name});
    return line.contains(QLatin1String("not found")) ? QString() : line;
}

quintptr RealXServer::transientFor(quintptr window)
{
    // From xprop's "WM_TRANSIENT_FOR(WINDOW): window id # 0x1a00004" the hex id 0x1a00004 is
    // returned; any other text gives 0.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)"))
                                          .match(property(window, QStringLiteral("WM_TRANSIENT_FOR")));
    return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 16) : 0;
}

QList<quintptr> RealXServer::stacking()
{
    QList<quintptr> windows;
    const QString line = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(line))
        windows << m.captured(0).toULongLong(nullptr, 16);
    return windows;
}

namespace {

// _MOTIF_WM_HINTS as flags, functions, decorations; empty when the window has none.
QList<uint> motifHints(quintptr window)
{
    QList<uint> values;
    const QString line = RealXServer::property(window, QStringLiteral("_MOTIF_WM_HINTS"));
    // xprop prints the values after "=", such as "= 0x3, 0x1, 0x0"; base 0 reads hex and decimal
    // alike.
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return values;
    for (const QString &v : line.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        values << v.trimmed().toUInt(nullptr, 0);
    return values;
}

// In the Motif hints, the first value marks which fields are valid, the second holds functions and
// the third holds decorations.
constexpr uint kHintsFunctions = 1, kHintsDecorations = 2;
constexpr uint kFunctionAll = 1, kFunctionMinimise = 8, kFunctionMaximise = 16, kFunctionClose = 32;
constexpr uint kDecorationAll = 1, kDecorationMaximise = 64;

// Whether the hints let a function be offered; without hints, everything is.
bool hintsAllow(const QList<uint> &hints, uint function)
{
    // There is no limit unless functions are marked valid and the all bit is clear. Example: {1,
    // 32} allows close (32) but not maximise (16); {0, 0} allows both.
    if (hints.size() < 2 || !(hints[0] & kHintsFunctions) || (hints[1] & kFunctionAll))
        return true;
    return hints[1] & function;
}

} // namespace

bool RealXServer::hintsOfferMaximise(quintptr window)
{
    const QList<uint> hints = motifHints(window);
    // Example: {3, 0, 0} marks both fields valid with nothing set, so neither part holds and the
    // result is false; {3, 0, 64} gives true through the maximise decoration.
    const bool decorated = hints.size() < 3 || !(hints[0] & kHintsDecorations)
                           || (hints[2] & (kDecorationAll | kDecorationMaximise));
    return hintsAllow(hints, kFunctionMaximise) || decorated;
}

QStringList RealXServer::titleBarFunctions(quintptr window)
{
    const QString allowed = property(window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    const QList<uint> hints = motifHints(window);
    QStringList functions;
    // Close and minimise need both the manager's action and the hints; maximise needs only one, so
    // the hints alone can list it.
    if (allowed.contains(QLatin1String("_NET_WM_ACTION_CLOSE")) && hintsAllow(hints, kFunctionClose))
        functions << QStringLiteral("close");
    if (allowed.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")) && hintsAllow(hints, kFunctionMinimise))
        functions << QStringLiteral("minimise");
    if (allowed.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")) || hintsOfferMaximise(window))
        functions << QStringLiteral("maximise");
    return functions;
}

QStringList RealXServer::titleBarFunctionsShown(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {QStringLiteral("not shown")};
    // Waits up to five seconds for the manager to publish the actions; if it never does, they are
    // read anyway.
    QTest::qWaitFor([window] { return !property(window->winId(), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")).isEmpty(); }, 5000);
    const QStringList functions = titleBarFunctions(window->winId());
    window->hide();
    return functions;
}

void RealXServer::click(QWidget *widget, const QPoint &at)
{
    const QPoint global = widget->mapToGlobal(at);
    // --sync has xdotool wait until the pointer arrives before it clicks.
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
    // The press and release come back to the program as events.
    QCoreApplication::processEvents();
}

} // namespace qen::test

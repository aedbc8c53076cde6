#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>

class QPoint;
class QWidget;

namespace qen::test {

// A virtual X server with a window manager (Xvfb and openbox), for what only a real window
// system shows: the hints a window manager reads, the stacking it keeps, clicks it routes.
// Started before the application object, it points DISPLAY and Qt's platform at itself and
// ends with the process.
class RealXServer final
{
public:
    // Starts the server and the window manager; false (with the reason in error()) when either
    // is missing or does not come up.
    static bool start();
    static QString error();
    static QString display();

    // The output of `tool args` run against this server (xprop, xdotool), trimmed.
    static QString run(const QString &tool, const QStringList &args);
    // A property of a window as xprop prints it ("" when it is not set).
    static QString property(quintptr window, const QString &name);
    // The window a window is transient for, 0 when it names none.
    static quintptr transientFor(quintptr window);
    // The managed windows from bottom to top, as the window manager stacks them.
    static QList<quintptr> stacking();
    // The title-bar functions a window offers under the window manager: "close", "minimise",
    // "maximise", each where both the window's own hints and the manager's allowed actions have it
    // (a window without hints of its own is taken to offer all).
    static QStringList titleBarFunctions(quintptr window);
    // The same for a window shown for it (and hidden again), once the manager has taken it on;
    // "not shown" when it never showed.
    static QStringList titleBarFunctionsShown(QWidget *window);
    // Whether the window's own hints ask any window manager for a maximise button or function;
    // readable before the window is shown.
    static bool hintsOfferMaximise(quintptr window);
    // A click through the window system at a point of a widget, which the window manager sees
    // (it raises and focuses what is clicked) before the program does.
    static void click(QWidget *widget, const QPoint &at);
};

} // namespace qen::test

// The main of a test that needs the real window system (TestKit.h's main otherwise). The server
// comes up before the application object, so Qt connects to it.
#define QEN_X11_TEST_MAIN(TestObject, prepare)                                                      \
    QEN_TEST_MAIN_WITH(TestObject, if (!qen::test::RealXServer::start()) {                         \
        std::fprintf(stderr, "no X server: %s\n", qPrintable(qen::test::RealXServer::error()));    \
        return 1;                                                                                  \
    } prepare)

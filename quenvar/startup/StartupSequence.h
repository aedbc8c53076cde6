#pragma once

#include "TFrm_Slash.h"

#include <functional>

namespace qen {

// The main program from start to end: data module, splash, login (or first use), the windows in
// their fixed order, the message loop, and freeing everything again.
class StartupSequence final
{
public:
    StartupSequence() = default;

    // Tests shorten the splash.
    void setSplashDelay(int ms) { m_splashDelayMs = ms; }
    // Tests may replace the message loop; by default it is the application's.
    void setEventLoop(std::function<int()> loop) { m_eventLoop = std::move(loop); }

    // Returns the program's exit code.
    int run();

    // The application title (taskbar, plain message boxes) of each stage.
    static QString splashTitle();
    static QString loginTitle();
    static QString mainTitle();
    static QString firstUseTitle();

private:
    bool openDataModule();
    bool showSplash();
    int showLogin();
    int runMainProgram();
    void runFirstUse();

    int m_splashDelayMs = TFrm_Slash::DefaultDelayMs;
    std::function<int()> m_eventLoop;
};

} // namespace qen

#pragma once

#include "StartupFixture.h"

#include "data/TDATA1.h"
#include "quenvar/startup/MainProgramWindows.h"

#include <memory>

namespace qen::test {

// The main program as a login leaves it: a fresh program folder with the start-up files, the
// data module open, message boxes recorded, "Admin" logged in and every window created in the
// program's own order. Freed in the reverse order, once no modal watcher is left waiting.
class MainProgramFixture final
{
public:
    // With a skin name, the windows are made under that skin (as the start-up sets it).
    explicit MainProgramFixture(const QString &sessionSkin = QString());
    ~MainProgramFixture();
    MainProgramFixture(const MainProgramFixture &) = delete;
    MainProgramFixture &operator=(const MainProgramFixture &) = delete;

    TempProgramFolder &folder() { return *m_folder; }
    TDATA1 &data() { return *m_data; }
    BoxRecorder &boxes() { return *m_boxes; }
    MainProgramWindows &windows() { return *m_windows; }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<TDATA1> m_data;
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<MainProgramWindows> m_windows;
};

} // namespace qen::test

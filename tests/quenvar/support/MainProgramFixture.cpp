/*
 * Builds, in its constructor, the program folder, data module, box recorder, session skin and user
 * and then all main-program windows, and frees them in the reverse order in its destructor.
 */
#include "MainProgramFixture.h"

#include "session/Session.h"

namespace qen::test {

MainProgramFixture::MainProgramFixture(const QString &sessionSkin)
{
    m_folder = std::make_unique<TempProgramFolder>();
    prepareStartupFiles(*m_folder);
    m_data = std::make_unique<TDATA1>();
    m_boxes = std::make_unique<BoxRecorder>();
    if (!sessionSkin.isEmpty())
        Session::setSkinName(sessionSkin);
    Session::setUser(1, QStringLiteral("Admin"));
    // The windows are made last, after the session skin and user have been set.
    m_windows = std::make_unique<MainProgramWindows>();
    m_windows->createAll();
}

MainProgramFixture::~MainProgramFixture()
{
    cancelModalWatchers();
    m_windows.reset();
    m_boxes.reset();
    m_data.reset();
    m_folder.reset();
}

} // namespace qen::test

#include "StartupSequence.h"

#include "MainProgramWindows.h"
#include "session/Session.h"
#include "TForm_USERPASS.h"
#include "Tlogo.h"
#include "data/TDATA1.h"
#include "gui/MessageBoxes.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "store/DbError.h"
#include "DesktopLinks.h"

#include <QApplication>
#include <QScreen>
#include <memory>

namespace qen {
namespace {
void setTitle(const QString &title)
{
    MessageBoxes::setApplicationTitle(title);
}
} // namespace

QString StartupSequence::splashTitle()
{
    return QStringLiteral("Quenvar 9.1");
}

QString StartupSequence::loginTitle()
{
    return QStringLiteral("Quenvar 9.1 登陆");
}

QString StartupSequence::mainTitle()
{
    return QStringLiteral("Quenvar 9.1 客情管理系统");
}

QString StartupSequence::firstUseTitle()
{
    return QStringLiteral("Quenvar 9.1 用户名及密码设置");
}

int StartupSequence::run()
{
    Session::clear();
    if (!openDataModule())
        return 1;
    // The data module lives until everything else is gone.
    std::unique_ptr<TDATA1> data(DATA1);

    setTitle(splashTitle());
    std::unique_ptr<TFrm_Slash> splash(new TFrm_Slash(m_splashDelayMs));
    Frm_Slash = splash.get();
    if (!showSplash())
        return 0;

    setTitle(loginTitle());
    const int login = showLogin();
    if (login == Tlogo::LoggedIn)
        return runMainProgram();
    if (login == Tlogo::FirstUse)
        runFirstUse();
    return 0;
}

bool StartupSequence::openDataModule()
{
    try {
        new TDATA1();
    } catch (const DbError &e) {
        // Without its databases the program cannot work: say why and end before the splash.
        DATA1 = nullptr;
        MessageBoxes::error(nullptr, e.message());
        return false;
    }
    return true;
}

bool StartupSequence::showSplash()
{
    return Frm_Slash->exec() == 1;
}

int StartupSequence::showLogin()
{
    std::unique_ptr<Tlogo> login(new Tlogo());
    logo = login.get();
    Frm_Slash->close();
    return login->exec();
}

int StartupSequence::runMainProgram()
{
    setTitle(mainTitle());
    // The skin folder name from skin.ini goes into every picture path: anything but a plain
    // name of an installed skin is not used.
    if (!desktop::isUsableSkinName(Session::skinName()))
        Session::setSkinName(QString());
    MainProgramWindows windows;
    windows.createAll();
    // Without a window manager nothing maximises; fill the screen anyway.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        MainForm->setGeometry(screen->availableGeometry());
    MainForm->showMaximized();
    const int code = m_eventLoop ? m_eventLoop() : QApplication::exec();
    windows.destroyAll();
    return code;
}

void StartupSequence::runFirstUse()
{
    setTitle(firstUseTitle());
    std::unique_ptr<TForm_USERPASS> firstUse(new TForm_USERPASS());
    Form_USERPASS = firstUse.get();
    firstUse->exec();
}

} // namespace qen

// What the main program's benchmarks share: an installed program folder with one account, the
// login answered as the user does, the wait for the web views, and a measured run in a fresh
// process whose last line of output carries its figures.
#pragma once

#include "quenvar/accounts/PasswordHash.h"
#include "install/ProgramInstaller.h"
#include "quenvar/startup/Tlogo.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace qen::bench {

inline const QString kBenchUser = QStringLiteral("Admin");
inline const QString kBenchPassword = QStringLiteral("bench");

// Installs (or brings up to date) the program in folder and gives it the account to log in
// with, once: a reused generated folder keeps the one it has.
inline void installWithLogin(const QString &folder)
{
    qen::ProgramInstaller(QString(), QStringLiteral(QEN_STAGE_DIR)).installTo(folder);
    const QString before = qen::ProgramFolder::path();
    qen::ProgramFolder::setPath(folder);
    {
        qen::Connection main;
        main.open(QStringLiteral("data/qendata.mdb"));
        main.exec(QStringLiteral("insert into mm (user, password) select ?, ? where not exists (select 1 from mm where user = ?)"),
                  {kBenchUser, qen::PasswordHash::hash(kBenchPassword), kBenchUser});
    }
    qen::ProgramFolder::setPath(before);
}

// Installs the program into dir with one account to log in with; returns the folder.
inline QString installFolderWithLogin(QTemporaryDir &dir)
{
    installWithLogin(dir.path());
    qen::ProgramFolder::setPath(dir.path());
    return dir.path();
}

// Types the account into the login box as soon as it shows and confirms it; beforeClick runs
// just before the click (to start a clock).
inline void answerLoginWhenShown(QTimer &poll, const std::function<void()> &beforeClick = {})
{
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, beforeClick] {
        auto *login = qobject_cast<Tlogo *>(QApplication::activeModalWidget());
        if (!login)
            return;
        poll.stop();
        login->Edit1->setText(kBenchUser);
        login->Edit2->setText(kBenchPassword);
        if (beforeClick)
            beforeClick();
        login->Button1->click();
    });
    poll.start(1);
}

// Counts the loads of a window's web views from when it is made, so a load that ends before the
// wait for it begins still counts: make it before the event loop runs.
class WebViewLoads final
{
public:
    explicit WebViewLoads(QWidget *window)
    {
        for (QWebEngineView *v : window->findChildren<QWebEngineView *>()) {
            m_connections << QObject::connect(v, &QWebEngineView::loadStarted, v, [this] { ++m_started; });
            m_connections << QObject::connect(v, &QWebEngineView::loadFinished, v, [this] { ++m_finished; });
        }
    }
    ~WebViewLoads()
    {
        for (const QMetaObject::Connection &c : m_connections)
            QObject::disconnect(c);
    }
    WebViewLoads(const WebViewLoads &) = delete;
    WebViewLoads &operator=(const WebViewLoads &) = delete;

    // Waits until every load that began has finished, or the time is up; false when it ran out.
    bool wait(int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs && (m_started == 0 || m_finished < m_started))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_started > 0 && m_finished >= m_started;
    }

private:
    int m_started = 0;
    int m_finished = 0;
    QList<QMetaObject::Connection> m_connections;
};

// Waits until every web view of window that begins to load from now on has finished, or the time
// is up; false when it ran out.
inline bool waitForWebViews(QWidget *window, int timeoutMs)
{
    return WebViewLoads(window).wait(timeoutMs);
}

// Runs this benchmark again as a fresh process with args, offscreen unless another Qt platform is
// named; the fields of its last line of output, or nothing (with the reason printed) when it did
// not give `fields` of them.
inline QList<QByteArray> runFreshProcess(const QStringList &args, int fields, const QString &platform = QStringLiteral("offscreen"))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(120000);
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (parts.size() != fields) {
        std::printf("a run failed: %s\n", p.readAllStandardError().right(400).constData());
        return {};
    }
    return parts;
}

} // namespace qen::bench

// The main program from its start: data module, splash, login or first use, the windows, the
// message loop and the end.
#include "gui/MessageBoxes.h"
#include "FileInPlace.h"
#include "LoginsTestMain.h"
#include "StartupFixture.h"

#include "quenvar/accounts/PasswordHash.h"
#include "quenvar/accounts/TForm_id.h"
#include "data/TDATA1.h"
#include "gui/TForm8.h"
#include "gui/TFormAbout.h"
#include "quenvar/lookups/TForm_chfl.h"
#include "quenvar/mainwindow/TFrmList_feedback.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "settings/IniFile.h"
#include "session/Session.h"
#include "quenvar/startup/StartupSequence.h"
#include "quenvar/startup/TForm_USERPASS.h"
#include "quenvar/startup/TFrm_Slash.h"
#include "quenvar/startup/Tlogo.h"
#include "store/Connection.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace qen;
using namespace qen::test;

// Runs StartupSequence::run from start to end, each test function in a new TempProgramFolder that
// init fills with the skin, pictures and emptied setup.ini keys. Each modal window (splash
// TFrm_Slash, login Tlogo, first-use TForm_USERPASS) is answered by a whenModal callback, and
// every message box is read back from BoxRecorder. Several tests swap the message loop through
// setEventLoop, either to inspect and close the main window or to see whether the loop was reached
// at all. The later first-use tests skip the start and build TForm_USERPASS directly over a data
// module from openData. cleanup first cancels watchers still waiting, then restores the working
// directory and frees the recorder and the folder.
class TestStartupSequence final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingDatabaseEndsBeforeSplash();
    void unknownVersionEndsBeforeSplash_data();
    void unknownVersionEndsBeforeSplash();
    void firstStartCreatesAccountAndEnds();
    void nextStartLogsInAndRunsUntilExit();
    void loginEndsWithoutWindows_data();
    void loginEndsWithoutWindows();
    void missingSkinPictureIsReportedAndStartGoesOn();

    void settingsPipesDoNotHoldTheStart_data();
    void settingsPipesDoNotHoldTheStart();
    void firstUseEndsWhenTheHintCannotBeKept();
    void firstUseChecks_data();
    void firstUseChecks();
    void firstUseRefusesTooLongNameAndRecovers();
    void firstUseKeepsNamesAsTyped_data();
    void firstUseKeepsNamesAsTyped();
    void firstUseIsTypedAndConfirmedWithEnter();

private:
    std::unique_ptr<TDATA1> openData();

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<BoxRecorder> m_boxes;
    QString m_startDir;
};

void TestStartupSequence::init()
{
    // Saved before anything else because the working directory is changed during a test:
    // nextStartLogsInAndRunsUntilExit moves elsewhere and then expects the start to be in the
    // program folder. cleanup puts it back.
    m_startDir = QDir::currentPath();
    m_folder = std::make_unique<TempProgramFolder>();
    // Uses the default skin "TestSkin" with 40-pixel-wide pictures, which
    // firstStartCreatesAccountAndEnds checks during the splash.
    prepareStartupFiles(*m_folder);
    // A new recorder per test, so counts such as boxes().size() == 1 cover only this test's boxes.
    m_boxes = std::make_unique<BoxRecorder>();
}

void TestStartupSequence::cleanup()
{
    // A watcher still waiting, such as the optional splash probe with its 1000 ms limit, is
    // cancelled before anything it could act on is freed.
    cancelModalWatchers();
    // The directory is restored before the folder is freed, so the process is not left inside a
    // folder that is being removed.
    QDir::setCurrent(m_startDir);
    m_boxes.reset();
    m_folder.reset();
}

// The caller keeps the data module alive for the whole test, because the direct dialog tests save
// through it and then read the account back through DATA1.
std::unique_ptr<TDATA1> TestStartupSequence::openData()
{
    return std::make_unique<TDATA1>();
}

// Removing the reminder database must end the start with a nonzero result and exactly one error
// box naming the file, before any splash and with no data module left.
void TestStartupSequence::missingDatabaseEndsBeforeSplash()
{
    // Wrapped in QVERIFY so that a missing fixture file fails here instead of letting the test
    // pass for the wrong reason.
    QVERIFY(QFile::remove(m_folder->file(QStringLiteral("data/tixing.mdb"))));
    bool splashSeen = false;
    // A probe: the splash must not come.
    whenModal<TFrm_Slash>([&](TFrm_Slash *s) { splashSeen = true; s->done(2); }, 1000, ModalWatch::Optional);
    StartupSequence start;
    start.setSplashDelay(10);
    QVERIFY(start.run() != 0);
    QCOMPARE(m_boxes->boxes().size(), 1);
    QCOMPARE(m_boxes->boxes().first().kind, MessageBoxes::Kind::Error);
    QVERIFY(m_boxes->boxes().first().text.contains(QStringLiteral("tixing.mdb")));
    // Gives a splash that was about to appear time to reach the probe before the flag is read.
    QTest::qWait(50);
    QVERIFY(!splashSeen);
    // A null DATA1 shows that the data module made during the start was freed again on this
    // failure path.
    QVERIFY(!DATA1);
}

// A database of a newer version, or one without a version, ends the start like a missing one:
// the message names the file and nothing is shown or written.
void TestStartupSequence::unknownVersionEndsBeforeSplash_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("version");
    QTest::newRow("customers without a version") << "data/qendata.mdb" << 0;
    QTest::newRow("customers of version 99") << "data/qendata.mdb" << 99;
    QTest::newRow("reminders of version 99") << "data/tixing.mdb" << 99;
}

// The same end as for a missing file, caused here by the database's stored version instead.
void TestStartupSequence::unknownVersionEndsBeforeSplash()
{
    QFETCH(QString, file);
    QFETCH(int, version);
    {
        // Scoped in a block so this connection is closed before the start opens the same file.
        qen::Connection c;
        c.open(file);
        // Sets SQLite's user_version header field: 0 stands for a file that was never given a
        // version, 99 for one newer than the program.
        c.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    bool splashSeen = false;
    // A probe: the splash must not come.
    whenModal<TFrm_Slash>([&](TFrm_Slash *s) { splashSeen = true; s->done(2); }, 1000, ModalWatch::Optional);
    StartupSequence start;
    start.setSplashDelay(10);
    QVERIFY(start.run() != 0);
    QCOMPARE(m_boxes->boxes().size(), 1);
    QCOMPARE(m_boxes->boxes().first().kind, MessageBoxes::Kind::Error);
    // Compared with the full path from m_folder->file, so the message must name the absolute path
    // and not only the file name. On failure the actual text is printed.
    QVERIFY2(m_boxes->boxes().first().text.contains(m_folder->file(file)), qPrintable(m_boxes->boxes().first().text));
    QTest::qWait(50);
    QVERIFY(!splashSeen);
    QVERIFY(!DATA1);
}

// With no account, the login turns into the first-use dialog. Filling it in stores one
// argon2id-hashed account and the hint, shows one plain success box, and returns 0 without making
// a main window.
void TestStartupSequence::firstStartCreatesAccountAndEnds()
{
    QCOMPARE(accountCount(), 0);
    QString splashSkin, loginTitle, firstUseTitle;
    bool splashPicture = false;
    whenModal<TFrm_Slash>([&](TFrm_Slash *s) {
        splashSkin = Session::skinName();
        // The 40-pixel width is the picture written by prepareStartupFiles, so this proves the
        // splash loaded the skin's own file.
        splashPicture = s->Image1->pixmap().width() == 40;
    });
    bool titleIsTheCaption = false;
    whenModal<Tlogo>([&](Tlogo *login) {
        loginTitle = qen::MessageBoxes::applicationTitle();
        // The stage title is not the display name, which the desktop would append to every title.
        titleIsTheCaption = QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName()
                            && login->windowTitle() == QStringLiteral("Quenvar 9.1 登陆");
        // Typing does not stop the login from turning into the first-use window.
    });
    whenModal<TForm_USERPASS>([&](TForm_USERPASS *f) {
        firstUseTitle = qen::MessageBoxes::applicationTitle();
        f->Edit1->setText(QStringLiteral("Admin"));
        f->Edit2->setText(QStringLiteral("pa'ss"));
        f->Edit3->setText(QStringLiteral("pa'ss"));
        f->Edit4->setText(QStringLiteral("生日"));
        QTest::mouseClick(f->Button1, Qt::LeftButton);
    });
    StartupSequence start;
    // This delay is longer than the 10–20 used elsewhere, to give the splash watcher time to act
    // while the splash is shown.
    start.setSplashDelay(300);
    QCOMPARE(start.run(), 0);

    QCOMPARE(splashSkin, QStringLiteral("TestSkin"));
    QVERIFY(splashPicture);
    QCOMPARE(loginTitle, StartupSequence::loginTitle());
    QVERIFY(titleIsTheCaption);
    QCOMPARE(firstUseTitle, StartupSequence::firstUseTitle());
    // The success message is the only box, so nothing else complained during the first start.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("用户名及密码设置成功，请重新登陆")});
    QCOMPARE(m_boxes->boxes().first().kind, MessageBoxes::Kind::Plain);
    QCOMPARE(m_boxes->boxes().first().title, StartupSequence::firstUseTitle());
    QCOMPARE(accountCount(), 1);
    TDATA1 data;
    data.logo->reopen(QStringLiteral("select * from mm"));
    QCOMPARE(data.logo->fieldText(QStringLiteral("user")), QStringLiteral("Admin"));
    const QString stored = data.logo->fieldText(QStringLiteral("password"));
    // The stored value is an encoded argon2id hash, not the clear text, and verify confirms that
    // it matches the typed password, apostrophe included.
    QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(PasswordHash::verify(stored, QStringLiteral("pa'ss")));
    // The hint from Edit4 lands under [setting] tx in setup.ini.
    QCOMPARE(m_folder->readIni(QStringLiteral("setup.ini"), QStringLiteral("setting"), QStringLiteral("tx")),
             QStringLiteral("生日"));
    // The program ended on the first-use road: no main window was ever made.
    QVERIFY(!MainForm);
    // The dialog globals are null again once the start is over.
    QVERIFY(!Form_USERPASS);
    QVERIFY(!logo);
}

// The account is stored as "Admin" but typed as "admin", so the login must match names without
// regard to letter case.
void TestStartupSequence::nextStartLogsInAndRunsUntilExit()
{
    addAccountRow(QStringLiteral("Admin"), PasswordHash::hash(QStringLiteral("pa'ss")));
    // Started from elsewhere: the databases are still found in the program folder.
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());

    QString dirAfterSplash, greeting, mainTitle;
    // othersHidden starts true and is only ever AND-ed, so any one visible or missing window turns
    // it false.
    bool othersHidden = true, feedbackExists = false, mainShown = false;
    QStringList shortOfWindows;
    whenModal<Tlogo>([&](Tlogo *l) {
        dirAfterSplash = QDir::currentPath();
        l->Edit1->setText(QStringLiteral("admin"));
        l->Edit2->setText(QStringLiteral("pa'ss"));
        QTest::mouseClick(l->Button1, Qt::LeftButton);
    });
    StartupSequence start;
    start.setSplashDelay(20);
    // The replaced loop checks the main window 50 ms after the loop starts and then exits through
    // the program's own menu action.
    start.setEventLoop([&]() {
        QTimer::singleShot(50, [&]() {
            mainShown = MainForm && MainForm->isVisible() && MainForm->isMaximized();
            greeting = MainForm->SBar1Panel0->text();
            mainTitle = qen::MessageBoxes::applicationTitle();
            feedbackExists = FrmList_feedback != nullptr;
            // A null window fails through the `w &&` test as well as through shortOfWindows below.
            for (QWidget *w : QList<QWidget *>{FrmList_feedback, FormAbout, Form8, Form_chfl, Form_id})
                othersHidden = othersHidden && w && !w->isVisible();
            if (!Form_chfl || !Form_id || !FormAbout)
                shortOfWindows << QStringLiteral("missing");
            // Leaving through the exit action exercises the program's own end path, whose freeing
            // is checked after run returns.
            MainForm->findChild<QAction *>(QStringLiteral("N24"))->trigger();   // 退出
        });
        QTimer::singleShot(20000, qApp, &QCoreApplication::quit);   // never hang the test
        return QApplication::exec();
    });
    QCOMPARE(start.run(), 0);

    // Both sides are canonicalised, so links in a temporary path do not make the same folder
    // compare unequal.
    QCOMPARE(QDir(dirAfterSplash).canonicalPath(), QDir(m_folder->path()).canonicalPath());
    QVERIFY(mainShown);
    // The greeting names the account as stored, not as typed.
    QCOMPARE(greeting, QStringLiteral("Admin，您好！欢迎使用Quenvar 9.1客情管理系统"));
    QCOMPARE(mainTitle, StartupSequence::mainTitle());
    QVERIFY(feedbackExists);
    QVERIFY(othersHidden);
    QVERIFY(shortOfWindows.isEmpty());
    // A normal start with a valid account shows no box at all.
    QVERIFY(m_boxes->boxes().isEmpty());
    // Everything is freed at the end.
    QVERIFY(!MainForm);
    QVERIFY(!FrmList_feedback);
    QVERIFY(!Form_chfl);
    QVERIFY(!DATA1);
}

// A settings file that is a pipe would keep a reader waiting for ever: the start reads around
// it, logs in and runs; a box that speaks of the file names what it is.
void TestStartupSequence::settingsPipesDoNotHoldTheStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("setup.ini") << "setup.ini";
    QTest::newRow("skin.ini") << "QenSkin/skin.ini";
}

// putInPlaceOfFile with "pipe" replaces the settings file by a pipe before the start reads it.
void TestStartupSequence::settingsPipesDoNotHoldTheStart()
{
    QFETCH(QString, file);
    addAccountRow(QStringLiteral("Admin"), PasswordHash::hash(QStringLiteral("x")));
    const QString path = m_folder->file(file);
    QVERIFY(putInPlaceOfFile(path, QStringLiteral("pipe")));
    whenModal<Tlogo>([](Tlogo *l) {
        l->Edit1->setText(QStringLiteral("Admin"));
        l->Edit2->setText(QStringLiteral("x"));
        QTest::mouseClick(l->Button1, Qt::LeftButton);
    });
    bool mainShown = false;
    StartupSequence start;
    start.setSplashDelay(10);
    start.setEventLoop([&]() {
        // This loop returns at once, so run ends right after the main window has been shown.
        mainShown = MainForm && MainForm->isVisible();
        return 0;
    });
    QCOMPARE(start.run(), 0);
    QVERIFY(mainShown);
    // Only boxes that mention the path are checked. Other boxes, or no box at all, also pass.
    for (const QString &text : m_boxes->texts())
        if (text.contains(path))
            QVERIFY2(text.contains(QStringLiteral("是一个管道")), qPrintable(text));
}

// The account is made before the hint is written: a hint that cannot be kept is told, and the
// window ends as after any first use instead of staying for a second, refused, try.
void TestStartupSequence::firstUseEndsWhenTheHintCannotBeKept()
{
    const QString path = m_folder->file(QStringLiteral("setup.ini"));
    QVERIFY(putInPlaceOfFile(path, QStringLiteral("folder")));
    whenModal<TForm_USERPASS>([](TForm_USERPASS *f) {
        f->Edit1->setText(QStringLiteral("Admin"));
        f->Edit2->setText(QStringLiteral("pw"));
        f->Edit3->setText(QStringLiteral("pw"));
        f->Edit4->setText(QStringLiteral("生日"));
        QTest::mouseClick(f->Button1, Qt::LeftButton);
    });
    StartupSequence start;
    start.setSplashDelay(10);
    QCOMPARE(start.run(), 0);
    QCOMPARE(accountCount(), 1);
    const QStringList texts = m_boxes->texts();
    // Two boxes in this order, the folder complaint and then the success message, show that the
    // account was stored before the hint write failed.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts.first().contains(path) && texts.first().contains(QStringLiteral("是一个文件夹")), qPrintable(texts.first()));
    QCOMPARE(texts.last(), QStringLiteral("用户名及密码设置成功，请重新登陆"));
    QVERIFY(!Form_USERPASS);
}

void TestStartupSequence::loginEndsWithoutWindows_data()
{
    // Covers both ways of leaving the login: the cancel button (Button2) and closing the window.
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("取消") << false;
    QTest::newRow("close box") << true;
}

void TestStartupSequence::loginEndsWithoutWindows()
{
    QFETCH(bool, byCloseBox);
    addAccountRow(QStringLiteral("Admin"), PasswordHash::hash(QStringLiteral("x")));
    bool loopRan = false;
    whenModal<Tlogo>([&](Tlogo *l) {
        if (byCloseBox)
            l->close();
        else
            QTest::mouseClick(l->Button2, Qt::LeftButton);
    });
    StartupSequence start;
    start.setSplashDelay(10);
    // loopRan stays false only if run returns before reaching the message loop.
    start.setEventLoop([&]() { loopRan = true; return 0; });
    QCOMPARE(start.run(), 0);
    QVERIFY(!loopRan);
    QVERIFY(!MainForm);
    QVERIFY(m_boxes->boxes().isEmpty());
}

void TestStartupSequence::missingSkinPictureIsReportedAndStartGoesOn()
{
    // Points skin.ini at a skin for which prepareStartupFiles made no folder, since it only made
    // the TestSkin pictures.
    IniFile(m_folder->file(QStringLiteral("QenSkin/skin.ini"))).write(QStringLiteral("setting"), QStringLiteral("action"),
                                                                       QStringLiteral("NoSuchSkin"));
    addAccountRow(QStringLiteral("Admin"), PasswordHash::hash(QStringLiteral("x")));
    bool loginShown = false;
    whenModal<Tlogo>([&](Tlogo *l) {
        loginShown = true;
        // Cancelling right away keeps the run short. The second picture box shows that the login
        // still came up after the splash's picture was missing.
        QTest::mouseClick(l->Button2, Qt::LeftButton);
    });
    StartupSequence start;
    start.setSplashDelay(10);
    QCOMPARE(start.run(), 0);
    QVERIFY(loginShown);
    // The splash's and the login's pictures, each reported once with its path.
    QCOMPARE(m_boxes->boxes().size(), 2);
    QVERIFY(m_boxes->boxes().at(0).text.contains(QStringLiteral("NoSuchSkin/red/LoadLogo.png")));
    QVERIFY(m_boxes->boxes().at(1).text.contains(QStringLiteral("NoSuchSkin/red/Quenvar.png")));
}

void TestStartupSequence::firstUseChecks_data()
{
    // Each row gives the expected box text and kind, or an empty text and 0 for no box at all, and
    // the edit that should have focus afterwards, or "" to leave focus unchecked.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("focus");
    // The kinds are passed as int so the data columns need only a built-in type.
    const int plain = int(MessageBoxes::Kind::Plain), info = int(MessageBoxes::Kind::Info);
    // An empty name gets a Plain box, while the other refusals get Info boxes.
    QTest::newRow("no name") << "" << "" << "" << "请输入首次使用，请设置登陆用户名及密码：" << plain << "Edit1";
    QTest::newRow("no password") << "a" << "" << "x" << "请输入新密码" << info << "Edit2";
    // A missing confirmation gets no box, only a focus move to Edit3.
    QTest::newRow("no confirmation") << "a" << "x" << "" << "" << 0 << "Edit3";
    QTest::newRow("confirmation differs") << "a" << "x" << "X" << "新密码与确认密码不一致" << info << "Edit2";
    // The account table gained a row meanwhile; names compare without regard to letter case.
    QTest::newRow("name taken") << "EXISTING" << "x" << "x" << "添加失败,用户名已存在" << info << "";
}

void TestStartupSequence::firstUseChecks()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(QString, focus);
    // Added before the dialog opens so that "EXISTING" collides with it. Every row must leave
    // exactly this one account and no hint written.
    addAccountRow(QStringLiteral("existing"), PasswordHash::hash(QStringLiteral("y")));
    auto data = openData();
    TForm_USERPASS dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.Edit1->setText(user);
    dlg.Edit2->setText(password);
    dlg.Edit3->setText(confirm);
    // Focus starts in Edit1, so any other focus afterwards was set by the dialog's check.
    dlg.Edit1->setFocus();
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY(m_boxes->boxes().isEmpty());
    } else {
        QCOMPARE(m_boxes->texts(), QStringList{message});
        QCOMPARE(int(m_boxes->boxes().first().kind), kind);
    }
    if (!focus.isEmpty())
        QCOMPARE(dlg.focusWidget()->objectName(), focus);
    // Every refusal keeps the dialog open for another try.
    QVERIFY(dlg.isVisible());
    QCOMPARE(accountCount(), 1);
    QVERIFY(m_folder->readIni(QStringLiteral("setup.ini"), QStringLiteral("setting"), QStringLiteral("tx")).isEmpty());
}

void TestStartupSequence::firstUseRefusesTooLongNameAndRecovers()
{
    // The name edit takes only what the account table stores, so no refusal comes after OK.
    auto data = openData();
    TForm_USERPASS dlg;
    dlg.show();
    dlg.Edit1->setFocus();
    // Types 51 keystrokes, and the next line expects the 51st to have been dropped.
    QTest::keyClicks(dlg.Edit1, QString(51, QLatin1Char('n')));
    QCOMPARE(dlg.Edit1->text().size(), 50);
    dlg.Edit2->setText(QStringLiteral("pw"));
    dlg.Edit3->setText(QStringLiteral("pw"));
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("用户名及密码设置成功，请重新登陆")});
    // There was no account before, so the saved one is the only row.
    QCOMPARE(accountCount(), 1);
}

void TestStartupSequence::firstUseKeepsNamesAsTyped_data()
{
    QTest::addColumn<QString>("user");
    // Names containing quote marks and statement text, plus fifty copies of one character, which
    // is the 50-character limit tested above. Each must be stored exactly as typed.
    QTest::newRow("apostrophe") << "O'Brien";
    QTest::newRow("statement-like") << "x' union select 'evil', 1, 'pw', 0 --";
    QTest::newRow("fifty characters") << QString(50, QChar(0x5F20));
}

void TestStartupSequence::firstUseKeepsNamesAsTyped()
{
    QFETCH(QString, user);
    auto data = openData();
    TForm_USERPASS dlg;
    dlg.show();
    dlg.Edit1->setText(user);
    dlg.Edit2->setText(QStringLiteral("pw"));
    dlg.Edit3->setText(QStringLiteral("pw"));
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);

    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("用户名及密码设置成功，请重新登陆")});
    // A result of 1 means the dialog was accepted.
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(accountCount(), 1);
    // Read back through the data module, so the comparison covers the stored value and not the
    // edit's text.
    QCOMPARE(DATA1->AC1.scalar(QStringLiteral("select user from mm")).toString(), user);
}

// The dialog opens in the name; the user tabs through the four edits and confirms with Enter.
void TestStartupSequence::firstUseIsTypedAndConfirmedWithEnter()
{
    auto data = openData();
    TForm_USERPASS dlg;
    dlg.show();
    // Waits until the dialog is active, so that focusWidget reports the real keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.Edit1);
    // Typed into whichever edit has focus, with a Tab after every value but the last, so the tab
    // order must run Edit1 to Edit4.
    for (const char *typed : {"wang", "pw", "pw", "hint"}) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
        if (QByteArray(typed) != "hint")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), dlg.Edit4);
    // Return in the last edit confirms the dialog just as the OK button would, as the success box
    // below shows.
    QTest::keyClick(dlg.Edit4, Qt::Key_Return);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("用户名及密码设置成功，请重新登陆")});
    QCOMPARE(DATA1->AC1.scalar(QStringLiteral("select user from mm")).toString(), QStringLiteral("wang"));
}

// Uses the logins entry point, which sets the lowest password-hashing cost before the tests run.
QEN_LOGINS_TEST_MAIN(TestStartupSequence)
#include "tst_StartupSequence.moc"

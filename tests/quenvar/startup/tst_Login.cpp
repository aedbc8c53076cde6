// The login window: one message for every failure, hashed passwords (old clear ones upgraded),
// the remembered login that never writes the password, Enter in the password edit, and names
// that are just names whatever quotes they hold.
#include "FileInPlace.h"
#include "LoginsTestMain.h"
#include "OrdinaryUser.h"
#include "StartupFixture.h"

#include "quenvar/accounts/PasswordHash.h"
#include "data/TDATA1.h"
#include "gui/DesktopOpener.h"
#include "settings/IniFile.h"
#include "quenvar/startup/RememberedLogin.h"
#include "session/Session.h"
#include "quenvar/accounts/TForm_pass.h"
#include "quenvar/startup/TForm_USERPASS.h"
#include "quenvar/startup/Tlogo.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

using namespace qen;
using namespace qen::test;

class TestLogin final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failuresLookAlike_data();
    void failuresLookAlike();
    void goodLoginsSucceed_data();
    void goodLoginsSucceed();
    void clearPasswordIsHashedAtLogin();
    void wrongPasswordLeavesClearPasswordAlone();
    void enterInPasswordEdit_data();
    void enterInPasswordEdit();
    void enterInAnyControlPressesOk_data();
    void enterInAnyControlPressesOk();
    void everyFailureCostsOneHash_data();
    void everyFailureCostsOneHash();
    void repeatedFailuresWaitLonger();

    void rememberedLoginNeverWritesPassword();
    void untickedLoginForgets();
    void editedStandInIsATypedPassword();
    void forgottenTokenNoLongerLogsIn();
    void tokenBelongsToItsAccount();
    void showFollowsKo_data();
    void showFollowsKo();

    void emptyTableTurnsIntoFirstUse();
    void timerLeavesExistingAccountsAlone();
    void hintLabel_data();
    void hintLabel();
    void pictureOpensOnlyWebAddress_data();
    void pictureOpensOnlyWebAddress();
    void passwordEditsMaskWithStars();
    void unwritableSettingsAreToldOnceAndTheLoginGoesOn_data();
    void unwritableSettingsAreToldOnceAndTheLoginGoesOn();

private:
    std::unique_ptr<Tlogo> showLogin();
    QString setupValue(const QString &key) const;
    int tokenRows(qint64 rmid) const;

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<TDATA1> m_data;
    std::unique_ptr<BoxRecorder> m_boxes;
};

// The folder and its startup files exist before the data module is made, and cleanup tears the
// three down in the reverse order.
void TestLogin::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    prepareStartupFiles(*m_folder);
    m_data = std::make_unique<TDATA1>();
    m_boxes = std::make_unique<BoxRecorder>();
    // Clears the logged-in user left by an earlier test, so checks of Session::userName() and
    // userId() see only this test's login.
    Session::clear();
    Session::setSkinName(QStringLiteral("TestSkin"));
}

void TestLogin::cleanup()
{
    // Puts back the retry delay unit that repeatedFailuresWaitLonger shortens to 20, and removes
    // any open hook a test installed, so neither carries into the next test.
    Tlogo::setRetryDelayUnit(1000);
    DesktopOpener::setOpenHook({});
    m_boxes.reset();
    m_data.reset();
    m_folder.reset();
}

std::unique_ptr<Tlogo> TestLogin::showLogin()
{
    // Waits until the window system exposes the login. A dialog that never appears only warns, and
    // the test goes on to fail at its own checks.
    auto dlg = std::make_unique<Tlogo>();
    dlg->show();
    if (!QTest::qWaitForWindowExposed(dlg.get()))
        qWarning("login not exposed");
    return dlg;
}

QString TestLogin::setupValue(const QString &key) const
{
    // Reads one key of the [setting] section of setup.ini in the temporary program folder.
    return m_folder->readIni(QStringLiteral("setup.ini"), QStringLiteral("setting"), key);
}

int TestLogin::tokenRows(qint64 rmid) const
{
    // Counts the remembered-login rows in mmtoken for one account id; the remembered-login tests
    // expect 0 or 1.
    return DATA1->AC1.scalar(QStringLiteral("select count(*) from mmtoken where rmid=?"), {rmid}).toInt();
}

void TestLogin::failuresLookAlike_data()
{
    // Each row is a name and password pair that must fail the same way, including names and
    // passwords shaped like statements.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "admin" << "secreT";
    QTest::newRow("unknown user") << "nobody" << "secret";
    QTest::newRow("both empty") << "" << "";
    QTest::newRow("quote trick") << "x' or '1'='1" << "x' or '1'='1";
    QTest::newRow("union trick") << "x' union select 'admin', 99, 'pw', 0 --" << "pw";
    // The stored hash string itself, typed as the password, must not match that hash.
    QTest::newRow("hash typed as password") << "admin" << PasswordHash::hash(QStringLiteral("secret"));
}

void TestLogin::failuresLookAlike()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    // The only account is admin, with "secret" stored as a hash.
    addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    auto dlg = showLogin();
    dlg->Edit1->setText(user);
    dlg->Edit2->setText(password);
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);

    // Exactly one box with the same text, kind and title for every row, so the answer does not
    // tell an unknown name from a wrong password.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("帐号或密码错误!")});
    QCOMPARE(m_boxes->boxes().first().kind, MessageBoxes::Kind::Info);
    QCOMPARE(m_boxes->boxes().first().title, QStringLiteral("提示信息"));
    // After a failure both edits are emptied, the focus is back in the name edit, and the dialog
    // stays open.
    QVERIFY(dlg->Edit1->text().isEmpty());
    QVERIFY(dlg->Edit2->text().isEmpty());
    QCOMPARE(dlg->focusWidget(), dlg->Edit1);
    QVERIFY(dlg->isVisible());
    // Still one account row and no userid written, so none of the statement-like inputs added rows
    // or saved the name.
    QCOMPARE(accountCount(), 1);
    QVERIFY(setupValue(QStringLiteral("userid")).isEmpty());
}

void TestLogin::goodLoginsSucceed_data()
{
    // "stored" is the name in the account row and "typed" what goes into the edit. The letter-case
    // row shows that names match whatever their case, while the session keeps the stored spelling.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("password");
    QTest::newRow("plain name") << "admin" << "admin" << "secret";
    QTest::newRow("other letter case") << "Admin" << "ADMIN" << "secret";
    QTest::newRow("apostrophes") << "O'Brien" << "O'Brien" << "it's mine";
    QTest::newRow("statement-like name") << "x' union select 1 --" << "x' union select 1 --" << "pw";
    QTest::newRow("chinese") << "张三" << "张三" << "密码";
}

void TestLogin::goodLoginsSucceed()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, password);
    // Another account with the same password hash, so the userId check shows that the row matched
    // by name, not by password alone.
    addAccountRow(QStringLiteral("someone else"), PasswordHash::hash(password));
    const qint64 rmid = addAccountRow(stored, PasswordHash::hash(password));
    auto dlg = showLogin();
    dlg->Edit1->setText(typed);
    dlg->Edit2->setText(password);
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);

    QVERIFY(m_boxes->boxes().isEmpty());
    QCOMPARE(dlg->result(), int(Tlogo::LoggedIn));
    QVERIFY(!dlg->isVisible());
    // The logged-in user is the account as stored, also in the data module's logo.
    QCOMPARE(Session::userName(), stored);
    QCOMPARE(Session::userId(), rmid);
    QCOMPARE(DATA1->logo->fieldText(QStringLiteral("user")), stored);
    // setup.ini keeps the name as typed: "ADMIN" for the row stored as "Admin".
    QCOMPARE(setupValue(QStringLiteral("userid")), typed);
    QCOMPARE(accountCount(), 2);
}

void TestLogin::clearPasswordIsHashedAtLogin()
{
    // The password column holds clear text with an apostrophe, like an account brought over with
    // its password as text.
    const qint64 rmid = addAccountRow(QStringLiteral("old"), QStringLiteral("abc'd"));
    auto dlg = showLogin();
    dlg->Edit1->setText(QStringLiteral("old"));
    dlg->Edit2->setText(QStringLiteral("abc'd"));
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);

    QCOMPARE(dlg->result(), int(Tlogo::LoggedIn));
    // After the login the row holds an argon2id string that verifies the exact password only; the
    // other letter case fails.
    const QString now = DATA1->AC1.scalar(QStringLiteral("select password from mm where rmid=?"), {rmid}).toString();
    QVERIFY(now.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(PasswordHash::verify(now, QStringLiteral("abc'd")));
    QVERIFY(!PasswordHash::verify(now, QStringLiteral("ABC'D")));
}

void TestLogin::wrongPasswordLeavesClearPasswordAlone()
{
    // A clear stored password is compared character for character, so "ABC" does not match "abc".
    const qint64 rmid = addAccountRow(QStringLiteral("old"), QStringLiteral("abc"));
    auto dlg = showLogin();
    dlg->Edit1->setText(QStringLiteral("old"));
    dlg->Edit2->setText(QStringLiteral("ABC"));   // clear passwords compare character for character
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);

    // The failure shows the usual message and leaves the clear text in the row unchanged.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("帐号或密码错误!")});
    QCOMPARE(DATA1->AC1.scalar(QStringLiteral("select password from mm where rmid=?"), {rmid}).toString(),
             QStringLiteral("abc"));
}

void TestLogin::enterInPasswordEdit_data()
{
    // Enter in the password edit tries the login as OK does; the wrong row checks what the failure
    // leaves behind.
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("right") << "secret" << true;
    QTest::newRow("wrong") << "nope" << false;
}

void TestLogin::enterInPasswordEdit()
{
    QFETCH(QString, password);
    QFETCH(bool, succeeds);
    addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    auto dlg = showLogin();
    dlg->Edit1->setText(QStringLiteral("admin"));
    dlg->Edit2->setFocus();
    // Real key events go into the edit, rather than setText, so Return reaches the same edit the
    // typing did.
    QTest::keyClicks(dlg->Edit2, password);
    QTest::keyClick(dlg->Edit2, Qt::Key_Return);

    if (succeeds) {
        QCOMPARE(dlg->result(), int(Tlogo::LoggedIn));
        QVERIFY(m_boxes->boxes().isEmpty());
    } else {
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("帐号或密码错误!")});
        QVERIFY(dlg->Edit1->text().isEmpty());
        QVERIFY(dlg->Edit2->text().isEmpty());
        // The OK handler puts the focus on the name; the key handler then on the password.
        QCOMPARE(dlg->focusWidget(), dlg->Edit2);
        QVERIFY(dlg->isVisible());
    }
}

void TestLogin::enterInAnyControlPressesOk_data()
{
    // "focus" names the child by object name, and "result" is the dialog result Enter must produce
    // there. Enter on Button2 cancels instead of pressing OK.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("result");
    QTest::newRow("name edit") << "Edit1" << int(Tlogo::LoggedIn);
    QTest::newRow("记住密码 ticked") << "ko1" << int(Tlogo::LoggedIn);
    QTest::newRow("确定 focused") << "Button1" << int(Tlogo::LoggedIn);
    QTest::newRow("取消 focused") << "Button2" << int(Tlogo::Cancelled);
}

void TestLogin::enterInAnyControlPressesOk()
{
    QFETCH(QString, focus);
    addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    auto dlg = showLogin();
    QTest::keyClicks(dlg->Edit1, QStringLiteral("admin"));
    QTest::keyClicks(dlg->Edit2, QStringLiteral("secret"));
    // Finds the control by its object name, taken from the row.
    auto *target = child<QWidget>(dlg.get(), focus);
    // ko1 is ticked by a mouse click rather than setChecked, which also moves the focus to it.
    if (target == dlg->ko1)
        QTest::mouseClick(dlg->ko1, Qt::LeftButton);   // ticking it puts the focus on it
    else
        target->setFocus();
    // Confirms the focus is on the control before Return is sent to it.
    QCOMPARE(dlg->focusWidget(), target);
    QTest::keyClick(target, Qt::Key_Return);
    QVERIFY(m_boxes->boxes().isEmpty());
    // Compares the dialog result with the row's "result" column.
    QTEST(dlg->result(), "result");
    // In the ticked row, the login that Enter starts also stores ko as "1".
    if (focus == QLatin1String("ko1"))
        QCOMPARE(setupValue(QStringLiteral("ko")), QStringLiteral("1"));
}

// An unknown name costs a password hash like a known one, so the time of the answer does not
// tell which account names exist.
void TestLogin::everyFailureCostsOneHash_data()
{
    // Each row pairs a failing input with how admin's password is stored. The test measures the
    // hashes one attempt computes.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("storedInClear");   // an account brought over with its password as text
    QTest::newRow("known name, wrong password") << "admin" << "wrong" << false;
    QTest::newRow("unknown name") << "nobody" << "wrong" << false;
    QTest::newRow("unknown name, empty password") << "nobody" << "" << false;
    QTest::newRow("empty name") << "" << "wrong" << false;
    QTest::newRow("clear password, wrong one") << "admin" << "wrong" << true;
    QTest::newRow("clear password, other letter case") << "admin" << "SECRET" << true;
    QTest::newRow("clear password, empty one") << "admin" << "" << true;
}

void TestLogin::everyFailureCostsOneHash()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, storedInClear);
    // The clear rows store "secret" as text; the others store its hash.
    addAccountRow(QStringLiteral("admin"),
                  storedInClear ? QStringLiteral("secret") : PasswordHash::hash(QStringLiteral("secret")));
    auto dlg = showLogin();
    dlg->Edit1->setText(user);
    dlg->Edit2->setText(password);
    // The counter is read after the edits are filled and just before the click, so it counts only
    // this attempt's hashes. Every row must cost exactly one, including an empty name or a clear
    // password.
    const int before = PasswordHash::hashesComputed();
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    QCOMPARE(PasswordHash::hashesComputed() - before, 1);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("帐号或密码错误!")});
}

// The first failure costs nothing more; from the second on, OK and Enter wait, twice as long
// after each further failure; then the right password logs in.
void TestLogin::repeatedFailuresWaitLonger()
{
    // With a 20 ms unit the waits are 20, 40, 80 ms and so on, so the test runs fast. cleanup
    // restores the unit.
    constexpr int unit = 20;
    Tlogo::setRetryDelayUnit(unit);
    addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    auto dlg = showLogin();
    // The wait runs on a child QTimer named retryTimer; the test fails if the login has none.
    auto *retry = dlg->findChild<QTimer *>(QStringLiteral("retryTimer"));
    QVERIFY(retry);
    // Each attempt fills both edits again because a failure empties them.
    auto fail = [&] {
        dlg->Edit1->setText(QStringLiteral("admin"));
        dlg->Edit2->setText(QStringLiteral("guess"));
        QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    };
    // First failure: OK stays enabled and no wait runs.
    fail();
    QVERIFY(dlg->Button1->isEnabled());
    QVERIFY(!retry->isActive());
    // Second failure: OK is disabled and the wait is one unit.
    fail();
    QVERIFY(!dlg->Button1->isEnabled());
    QCOMPARE(retry->interval(), unit);

    // While it waits, neither a click nor Enter tries the password. The wait is held while the
    // test clicks, so a slow machine cannot let it run out in between.
    retry->stop();
    // Right credentials, tried by click and by Enter while the timer is stopped and the wait still
    // holds.
    dlg->Edit1->setText(QStringLiteral("admin"));
    dlg->Edit2->setText(QStringLiteral("secret"));
    dlg->Edit2->setFocus();
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    QTest::keyClick(dlg->Edit2, Qt::Key_Return);
    QVERIFY(dlg->isVisible());
    // Result 0 means the dialog was neither accepted nor rejected. Still only the two failure
    // boxes: blocked attempts show none.
    QCOMPARE(dlg->result(), 0);
    QCOMPARE(m_boxes->boxes().size(), 2);
    // The wait resumes so OK can come back.
    retry->start();

    // QTRY polls for up to 5000 ms until the wait has run out and OK is enabled again.
    QTRY_VERIFY_WITH_TIMEOUT(dlg->Button1->isEnabled(), 5000);
    fail();
    // Third failure waits 2 units, fourth 4 units: each doubles the one before.
    QCOMPARE(retry->interval(), 2 * unit);
    QTRY_VERIFY_WITH_TIMEOUT(dlg->Button1->isEnabled(), 5000);
    fail();
    QCOMPARE(retry->interval(), 4 * unit);
    QTRY_VERIFY_WITH_TIMEOUT(dlg->Button1->isEnabled(), 5000);
    // Five more doublings from 4 units would give 8, 16, 32, 64 and 128; the check after the loop
    // shows the wait stops at 30 units.
    for (int i = 0; i < 5; ++i) {
        fail();
        // A longer timeout, since later waits are longer.
        QTRY_VERIFY_WITH_TIMEOUT(dlg->Button1->isEnabled(), 10000);
    }
    QCOMPARE(retry->interval(), 30 * unit);   // it grows no further

    // After the waits the right password still logs in; failures do not lock the account.
    dlg->Edit1->setText(QStringLiteral("admin"));
    dlg->Edit2->setText(QStringLiteral("secret"));
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    QCOMPARE(dlg->result(), int(Tlogo::LoggedIn));
}

void TestLogin::rememberedLoginNeverWritesPassword()
{
    // An apostrophe and mixed case, so the search of setup.ini below looks for the exact text.
    const QString password = QStringLiteral("Sup3r'secret");
    const qint64 rmid = addAccountRow(QStringLiteral("admin"), PasswordHash::hash(password));
    {
        auto dlg = showLogin();
        dlg->Edit1->setText(QStringLiteral("admin"));
        dlg->Edit2->setText(password);
        dlg->ko1->setChecked(true);
        QTest::mouseClick(dlg->Button1, Qt::LeftButton);
        QCOMPARE(dlg->result(), int(Tlogo::LoggedIn));
    }
    // psw holds a token, checked by its shape, and the whole file is searched for the password
    // text.
    const QString token = setupValue(QStringLiteral("psw"));
    QCOMPARE(setupValue(QStringLiteral("ko")), QStringLiteral("1"));
    QCOMPARE(setupValue(QStringLiteral("userid")), QStringLiteral("admin"));
    QVERIFY(RememberedLogin::looksLikeToken(token));
    QFile ini(m_folder->file(QStringLiteral("setup.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!QString::fromUtf8(ini.readAll()).contains(password));
    // The token is for its owner's eyes only.
    QCOMPARE(ini.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The database holds only the token's hash.
    QCOMPARE(tokenRows(rmid), 1);
    // mmtoken holds PasswordHash::tokenHash of the token written to setup.ini.
    QCOMPARE(DATA1->AC1.scalar(QStringLiteral("select tokenhash from mmtoken where rmid=?"), {rmid}).toString(),
             PasswordHash::tokenHash(token));

    // The next start offers the remembered login: OK alone logs in.
    Session::clear();
    // Session cleared as at a fresh start before the second login window.
    auto again = showLogin();
    QCOMPARE(again->Edit1->text(), QStringLiteral("admin"));
    QVERIFY(again->ko1->isChecked());
    QVERIFY(!again->Edit2->text().isEmpty());
    QVERIFY(!again->Edit2->text().contains(token));
    QCOMPARE(again->focusWidget(), again->Edit2);
    // OK alone, with nothing typed, logs in with the remembered login.
    QTest::mouseClick(again->Button1, Qt::LeftButton);
    QCOMPARE(again->result(), int(Tlogo::LoggedIn));
    QCOMPARE(Session::userName(), QStringLiteral("admin"));
    // Each remembered login gets a fresh token; the old one is worth nothing now.
    const QString fresh = setupValue(QStringLiteral("psw"));
    QVERIFY(RememberedLogin::looksLikeToken(fresh));
    QVERIFY(fresh != token);
    // The old token no longer matches the account, and the row count stays 1: the fresh token
    // replaced it.
    QVERIFY(!RememberedLogin::matches(DATA1->AC1, rmid, token));
    QCOMPARE(tokenRows(rmid), 1);
}

void TestLogin::untickedLoginForgets()
{
    // setup.ini prepared as a ticked remembered login would leave it: name, ko = 1, and a token
    // for admin.
    const qint64 rmid = addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    IniFile setup = IniFile::setup();
    setup.write(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("admin"));
    setup.write(QStringLiteral("setting"), QStringLiteral("ko"), QStringLiteral("1"));
    setup.write(QStringLiteral("setting"), QStringLiteral("psw"), RememberedLogin::remember(DATA1->AC1, rmid));
    // Another account remembered earlier on this computer, whose setup.ini may have been copied.
    const qint64 other = addAccountRow(QStringLiteral("sales"), PasswordHash::hash(QStringLiteral("other")));
    // A token for sales that is never written to setup.ini.
    RememberedLogin::remember(DATA1->AC1, other);

    auto dlg = showLogin();
    // The remembered login is offered, but the box is unticked before OK.
    dlg->ko1->setChecked(false);
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);   // the remembered login, unticked

    QCOMPARE(dlg->result(), int(Tlogo::LoggedIn));
    // ko becomes "0", psw is emptied, and the tokens of both accounts are gone, not only the one
    // setup.ini held.
    QCOMPARE(setupValue(QStringLiteral("ko")), QStringLiteral("0"));
    QVERIFY(setupValue(QStringLiteral("psw")).isEmpty());
    QCOMPARE(tokenRows(rmid), 0);
    QCOMPARE(tokenRows(other), 0);

    // The next start offers nothing: box unticked, password empty, focus in the name edit.
    auto again = showLogin();
    QVERIFY(!again->ko1->isChecked());
    QVERIFY(again->Edit2->text().isEmpty());
    QCOMPARE(again->focusWidget(), again->Edit1);
}

void TestLogin::editedStandInIsATypedPassword()
{
    // Same remembered-login setup as in untickedLoginForgets.
    const qint64 rmid = addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    IniFile setup = IniFile::setup();
    setup.write(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("admin"));
    setup.write(QStringLiteral("setting"), QStringLiteral("ko"), QStringLiteral("1"));
    setup.write(QStringLiteral("setting"), QStringLiteral("psw"), RememberedLogin::remember(DATA1->AC1, rmid));

    auto dlg = showLogin();
    QTest::keyClick(dlg->Edit2, Qt::Key_Backspace);
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("帐号或密码错误!")});

    // The failure emptied both edits; with the right name and password typed in, the login
    // succeeds.
    dlg->Edit1->setText(QStringLiteral("admin"));
    QTest::keyClicks(dlg->Edit2, QStringLiteral("secret"));
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    QCOMPARE(dlg->result(), int(Tlogo::LoggedIn));
}

void TestLogin::forgottenTokenNoLongerLogsIn()
{
    // What a password change in the account editor does to a remembered login.
    const qint64 rmid = addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    IniFile setup = IniFile::setup();
    setup.write(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("admin"));
    setup.write(QStringLiteral("setting"), QStringLiteral("ko"), QStringLiteral("1"));
    setup.write(QStringLiteral("setting"), QStringLiteral("psw"), RememberedLogin::remember(DATA1->AC1, rmid));
    // The account's tokens are dropped while setup.ini still holds its token, so OK on the offered
    // login fails and the dialog stays open.
    RememberedLogin::forget(rmid);

    auto dlg = showLogin();
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("帐号或密码错误!")});
    QVERIFY(dlg->isVisible());
}

void TestLogin::tokenBelongsToItsAccount()
{
    // A token remembered for alice, offered under bob's name, must not log bob in; no user is set
    // in the session.
    const qint64 a = addAccountRow(QStringLiteral("alice"), PasswordHash::hash(QStringLiteral("a")));
    addAccountRow(QStringLiteral("bob"), PasswordHash::hash(QStringLiteral("b")));
    IniFile setup = IniFile::setup();
    setup.write(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("alice"));
    setup.write(QStringLiteral("setting"), QStringLiteral("ko"), QStringLiteral("1"));
    setup.write(QStringLiteral("setting"), QStringLiteral("psw"), RememberedLogin::remember(DATA1->AC1, a));

    auto dlg = showLogin();
    dlg->Edit1->setText(QStringLiteral("bob"));   // alice's remembered login offered for bob
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("帐号或密码错误!")});
    QVERIFY(Session::userName().isEmpty());
}

void TestLogin::showFollowsKo_data()
{
    QTest::addColumn<QString>("ko");
    QTest::addColumn<QString>("psw");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("passwordShown");
    QTest::addColumn<QString>("pswAfterShow");
    // 64 'a' characters: the shape of a token only. No mmtoken row holds its hash, so these rows
    // check just what the window shows and leaves in setup.ini at start.
    const QString token = QString(64, QLatin1Char('a'));
    QTest::newRow("remembered") << "1" << token << true << true << token;
    // ko = "1" with an empty psw ticks the box but shows no password.
    QTest::newRow("ko=1 without token") << "1" << "" << true << false << "";
    // An older installation kept the password itself: never offered, and removed at once.
    QTest::newRow("ko=1 with a clear password") << "1" << "secret" << true << false << "";
    // Only ko exactly "1" ticks the box; "0", empty or "yes" leave it unticked and psw untouched.
    QTest::newRow("ko=0") << "0" << token << false << false << token;
    QTest::newRow("ko empty") << "" << token << false << false << token;
    QTest::newRow("ko other") << "yes" << token << false << false << token;
}

void TestLogin::showFollowsKo()
{
    QFETCH(QString, ko);
    QFETCH(QString, psw);
    QFETCH(bool, ticked);
    QFETCH(bool, passwordShown);
    QFETCH(QString, pswAfterShow);
    IniFile setup = IniFile::setup();
    setup.write(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("someone"));
    setup.write(QStringLiteral("setting"), QStringLiteral("ko"), ko);
    setup.write(QStringLiteral("setting"), QStringLiteral("psw"), psw);
    addAccountRow(QStringLiteral("someone"), PasswordHash::hash(QStringLiteral("x")));

    auto dlg = showLogin();
    QCOMPARE(dlg->Edit1->text(), QStringLiteral("someone"));
    QCOMPARE(dlg->ko1->isChecked(), ticked);
    QCOMPARE(!dlg->Edit2->text().isEmpty(), passwordShown);
    // A clear password stored in psw is never put into the edit.
    QVERIFY(!dlg->Edit2->text().contains(QStringLiteral("secret")));
    // The focus follows the box: password edit when ticked, name edit otherwise.
    QCOMPARE(dlg->focusWidget(), ticked ? dlg->Edit2 : dlg->Edit1);
    // psw after the window shows: a token stays, and a clear password is removed.
    QCOMPARE(setupValue(QStringLiteral("psw")), pswAfterShow);
}

void TestLogin::emptyTableTurnsIntoFirstUse()
{
    // No account rows are added, so typing a name ends in the FirstUse result and a hidden window,
    // within 5000 ms.
    auto dlg = showLogin();
    QTest::keyClicks(dlg->Edit1, QStringLiteral("typing"));
    QTRY_COMPARE_WITH_TIMEOUT(dlg->result(), int(Tlogo::FirstUse), 5000);
    QVERIFY(!dlg->isVisible());
}

void TestLogin::timerLeavesExistingAccountsAlone()
{
    addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    auto dlg = showLogin();
    // The look at the accounts has run once its timer fired.
    QSignalSpy looked(dlg->Timer1, &QTimer::timeout);
    QVERIFY(looked.wait(20000));
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->result(), 0);
    QVERIFY(m_boxes->boxes().isEmpty());
}

void TestLogin::hintLabel_data()
{
    // tx comes from setup.ini; an empty tx shows the fixed default text.
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << "" << "用户没有输入提示信息";
    QTest::newRow("hint") << "猫的名字" << "猫的名字";
    // A long hint of 50 copies of one wide character.
    QTest::newRow("fifty characters") << QString(50, QChar(0x732B)) << QString(50, QChar(0x732B));
}

void TestLogin::hintLabel()
{
    QFETCH(QString, tx);
    QFETCH(QString, shown);
    IniFile::setup().write(QStringLiteral("setting"), QStringLiteral("tx"), tx);
    addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    auto dlg = showLogin();
    // Label3 shows its fixed caption until clicked, and then the hint.
    QCOMPARE(dlg->Label3->text(), QStringLiteral("密码提示"));
    QTest::mouseClick(dlg->Label3, Qt::LeftButton);
    QCOMPARE(dlg->Label3->text(), shown);
    // Shown whole: the text fits the label, and the label the window.
    const QRect label = dlg->Label3->geometry();
    QVERIFY(dlg->rect().contains(label));
    const QRect needed = dlg->Label3->fontMetrics().boundingRect(QRect(0, 0, label.width(), 10000),
                                                                   Qt::TextWordWrap, shown);
    QVERIFY2(needed.width() <= label.width() && needed.height() <= label.height(), qPrintable(shown));
}

void TestLogin::pictureOpensOnlyWebAddress_data()
{
    // The address in the web section of setup.ini, and what a click on the picture must open; an
    // empty value means nothing is opened.
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("opened");
    QTest::newRow("https") << "https://www.quenvar.example/" << "https://www.quenvar.example/";
    QTest::newRow("local program") << "/usr/bin/xterm" << "";
}

void TestLogin::pictureOpensOnlyWebAddress()
{
    QFETCH(QString, web);
    QFETCH(QString, opened);
    QStringList seen;
    // The hook records each URL instead of opening it.
    DesktopOpener::setOpenHook([&](const QUrl &url) { seen << url.toString(); });
    IniFile::setup().write(QStringLiteral("web"), QStringLiteral("web"), web);
    addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    auto dlg = showLogin();
    QTest::mouseClick(dlg->Image1, Qt::LeftButton);
    // A local program path leaves the list empty; only the web address is passed on.
    QCOMPARE(seen, opened.isEmpty() ? QStringList() : QStringList{opened});
}

// The login, first use and password change: every password edit shows "*" for each character
// typed (the password change's name edit too), never the characters.
void TestLogin::passwordEditsMaskWithStars()
{
    // Each window is paired with its count of password edits: 1, 2 and 3.
    Tlogo login;
    TForm_USERPASS firstUse;
    TForm_pass change;
    const QList<QPair<QWidget *, int>> windows = {{&login, 1}, {&firstUse, 2}, {&change, 3}};
    for (const auto &[window, edits] : windows) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        int masked = 0;
        for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
            // Only edits in Password echo mode are counted and typed into.
            if (e->echoMode() != QLineEdit::Password)
                continue;
            ++masked;
            e->clear();
            QTest::keyClicks(e, QStringLiteral("pw7"));
            QCOMPARE(e->text(), QStringLiteral("pw7"));
            // The text keeps the typed characters, while the display shows one "*" for each: three
            // for "pw7".
            QCOMPARE(e->displayText(), QStringLiteral("***"));
        }
        // Every expected password edit is masked; the count must match exactly.
        QCOMPARE(masked, edits);
        // Hidden before the next window is shown.
        window->hide();
    }
}

// setup.ini in the way of the login's writes: each cause is named once, with the file, and the
// login ends logged in; what stands at the place of the file is left as it is.
void TestLogin::unwritableSettingsAreToldOnceAndTheLoginGoesOn_data()
{
    // "what" picks what stands at setup.ini's place, and "cause" is the text the error box must
    // contain.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("cause");
    QTest::newRow("unreadable to the user") << "unreadable" << "没有权限";
    QTest::newRow("a pipe") << "pipe" << "是一个管道";
    QTest::newRow("a link that leads back to itself") << "loop" << "绕回自身的符号链接";
    QTest::newRow("a folder") << "folder" << "是一个文件夹";
}

void TestLogin::unwritableSettingsAreToldOnceAndTheLoginGoesOn()
{
    QFETCH(QString, what);
    QFETCH(QString, cause);
    const qint64 rmid = addAccountRow(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("secret")));
    const QString path = m_folder->file(QStringLiteral("setup.ini"));
    // The file's bytes are kept so the unreadable row can check they are unchanged.
    const QByteArray setupBefore = readFile(path);
    // Except in the unreadable row, a pipe, a symbolic link back to itself, or a folder replaces
    // the file.
    if (what != QLatin1String("unreadable"))
        QVERIFY(putInPlaceOfFile(path, what));
    // Root-owned and owner-only as installed: another user cannot read it.
    std::unique_ptr<OrdinaryUser> user;
    // The unreadable row holds an OrdinaryUser over the folder and file until the dialog is gone.
    if (what == QLatin1String("unreadable"))
        user = std::make_unique<OrdinaryUser>(m_folder->path(), path);
    // When not running as root, the file is left write-only to its owner, so the login cannot read
    // it.
    if (what == QLatin1String("unreadable") && ::geteuid() != 0)
        QFile::setPermissions(path, QFileDevice::WriteOwner);
    auto dlg = showLogin();
    dlg->Edit1->setText(QStringLiteral("admin"));
    dlg->Edit2->setText(QStringLiteral("secret"));
    // Ticking the box gives the login its token and ko to write into setup.ini.
    dlg->ko1->setChecked(true);
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);

    QCOMPARE(dlg->result(), int(Tlogo::LoggedIn));
    QVERIFY(!dlg->isVisible());
    QCOMPARE(Session::userId(), rmid);
    // Exactly one box, an Error that names the path and the cause. The login still succeeds, with
    // the account's id in the session.
    QCOMPARE(m_boxes->boxes().size(), 1);
    const auto &box = m_boxes->boxes().first();
    QCOMPARE(box.kind, MessageBoxes::Kind::Error);
    QVERIFY2(box.text.contains(path) && box.text.contains(cause), qPrintable(box.text));
    // The dialog goes before the OrdinaryUser and before the file is inspected.
    dlg.reset();
    user.reset();
    if (what == QLatin1String("unreadable")) {
        // Read permission is given back so the bytes can be compared with those from before.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readFile(path), setupBefore);
    } else {
        // The pipe, link or folder is still what stands at the path.
        QCOMPARE(whatStandsAt(path), what);
    }
}

QEN_LOGINS_TEST_MAIN(TestLogin)
#include "tst_Login.moc"

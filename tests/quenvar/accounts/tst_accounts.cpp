/*
 * Drives the account editor (TForm_id) and its password dialog (TForm_pass) with real clicks and
 * keys on a fresh program folder, then checks the mm table, the grid and any recorded message
 * boxes. AccountsFixture writes the seeded user and stored-value pairs into mm before the forms
 * exist, reopens logo on the full table and shows the editor. Its add and change helpers open the
 * password dialog from an editor button and answer it through Form_pass. The answer lambda copies
 * what the dialog showed into the fixture, and the slot checks those fields after the modal ends.
 * Each slot builds its own fixture, so no table state carries from one test to the next.
 */
#include "ModalDriving.h"
#include "LoginsTestMain.h"
#include "ProgramDataFixture.h"

#include "quenvar/accounts/PasswordHash.h"
#include "quenvar/accounts/TForm_id.h"
#include "quenvar/accounts/TForm_pass.h"
#include "gui/DataGrid.h"
#include "gui/TForm_delect.h"
#include "quenvar/startup/RememberedLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace qen::test;
using qen::PasswordHash;

namespace {

// The account editor as the menu opens it, on a fresh program folder.
class AccountsFixture final : public ProgramDataFixture
{
public:
    // Rows go in before TForm_pass and TForm_id are constructed and before logo is reopened, so
    // the grid lists them when it first appears. The stored value is written verbatim, which lets
    // a test seed either a hash or plain text.
    explicit AccountsFixture(const QList<QPair<QString, QString>> &accounts = {})
        : ProgramDataFixture(qen::SharedDialog::Delete)
    {
        for (const auto &[user, stored] : accounts)
            data.AC1.exec(QStringLiteral("insert into mm (user, password) values (?, ?)"), {user, stored});
        // pass is never used directly below. It only keeps a TForm_pass alive while the editor
        // runs, and the answer lambdas reach that dialog through Form_pass.
        pass = std::make_unique<TForm_pass>();
        editor = std::make_unique<TForm_id>();
        data.logo->reopen(QStringLiteral("select * from mm"));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }
    // The delete test reads an invalid result here as meaning that no such account is left.
    QVariant stored(const QString &user)
    {
        return data.AC1.scalar(QStringLiteral("select password from mm where user=?"), {user});
    }
    int accounts() { return data.AC1.scalar(QStringLiteral("select count(*) from mm")).toInt(); }
    // Counts rows in the grid's model, not the table, so comparing this with accounts() checks
    // that the editor refreshed its view after each write.
    int listed() const { return editor->DBGridEh1->model()->rowCount(); }
    QString listedName(int row) const { return editor->DBGridEh1->model()->index(row, 0).data().toString(); }
    // Clicks the centre of column 0 in the given row, so the editor's current record moves to that
    // account before Button1 or Button2 acts on it.
    void clickRow(int row)
    {
        auto *grid = editor->DBGridEh1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    }

    // Fills Form_pass and presses OK; records what the dialog showed.
    std::function<void(QWidget *)> answer(const QString &first, const QString &password, const QString &confirm)
    {
        // Captures this so the lambda can fill shownCaption, shownLabel and firstEchoesStars for
        // the slot to inspect after opensModal returns. Caption, label and echo mode are read
        // before typing, so they reflect how the dialog was prepared.
        return [=, this](QWidget *w) {
            shownCaption = w->windowTitle();
            shownLabel = Form_pass->Label1->text();
            firstEchoesStars = Form_pass->Edit1->echoMode() == QLineEdit::Password;
            Form_pass->Edit1->setText(first);
            Form_pass->Edit2->setText(password);
            Form_pass->Edit3->setText(confirm);
            // Button1 is OK. When a check refuses the entry the dialog stays visible, which the
            // next line detects.
            clickButton(w, "Button1");
            if (w->isVisible())
                w->close();   // a refused entry: give up, as a person would
        };
    }
    // The password is typed twice, so the confirmation check passes and only the editor's own name
    // check can refuse the add.
    bool add(const QString &user, const QString &password)
    {
        return opensModal([this] { clickButton(editor.get(), "Button3"); }, answer(user, password, password));
    }
    // For a change the first edit takes the old password and the other two take the new one. The
    // change applies to the grid's current row.
    bool change(const QString &oldPassword, const QString &newPassword)
    {
        return opensModal([this] { clickButton(editor.get(), "Button1"); }, answer(oldPassword, newPassword, newPassword));
    }

    std::unique_ptr<TForm_pass> pass;
    std::unique_ptr<TForm_id> editor;
    QString shownCaption;
    QString shownLabel;
    bool firstEchoesStars = false;
};

// Exact texts the recorded boxes must hold for a duplicate name on add and for a wrong old
// password on change.
const QString kNameTaken = QStringLiteral("添加失败,用户名已存在");
const QString kWrongOld = QStringLiteral("修改失败,旧密码错误");

} // namespace

class AccountsTest : public QObject
{
    Q_OBJECT

private slots:
    // Seeds one account so the grid already has a row. A successful add shows no box and stores an
    // argon2id-encoded string that verifies only with the exact, case-sensitive password. With the
    // seed plus the new account, the grid lists 2.
    void addStoresAHashNeverThePassword()
    {
        AccountsFixture f({{QStringLiteral("管理员"), PasswordHash::hash(QStringLiteral("root"))}});
        QVERIFY(f.add(QStringLiteral("张三"), QStringLiteral("abc123")));
        QCOMPARE(f.shownCaption, QStringLiteral("添加用户"));
        QCOMPARE(f.shownLabel, QStringLiteral("用户名"));
        QVERIFY(f.firstEchoesStars);
        QVERIFY(f.boxes.boxes().isEmpty());

        const QString stored = f.stored(QStringLiteral("张三")).toString();
        QVERIFY(!stored.contains(QStringLiteral("abc123")));
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(PasswordHash::verify(stored, QStringLiteral("abc123")));
        QVERIFY(!PasswordHash::verify(stored, QStringLiteral("ABC123")));
        // Afterwards the grid lists every account again.
        QCOMPARE(f.listed(), 2);
        // The dataset must be back on the full-table query, not on any other query the add used.
        QCOMPARE(f.data.logo->commandText(), QStringLiteral("select * from mm"));
    }

    // The refused rows expect the name check to ignore letter case (ALICE against Alice) and to
    // match non-ASCII names. The other rows hold a quote, SQL-like text and LIKE wildcards, which
    // must be stored exactly as typed rather than matched as a pattern or spliced into the
    // statement.
    void addRefusesATakenNameAndTakesAnyOther_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same name") << "Alice" << true;
        QTest::newRow("other letter case") << "ALICE" << true;
        QTest::newRow("Chinese name taken") << "王五" << true;
        QTest::newRow("longer name") << "Alice2" << false;
        QTest::newRow("apostrophe") << "O'Brien" << false;
        QTest::newRow("statement-like text") << "x' union select 1,2,3,4 --" << false;
        QTest::newRow("percent and underscore") << "Al%_e" << false;
    }
    void addRefusesATakenNameAndTakesAnyOther()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const QString aliceStored = PasswordHash::hash(QStringLiteral("a"));
        // Two accounts are seeded, so a refused add leaves 2 rows and an accepted one leaves 3.
        // For example, Alice2 gives 3 and ALICE gives 2.
        AccountsFixture f({{QStringLiteral("Alice"), aliceStored}, {QStringLiteral("王五"), PasswordHash::hash(QStringLiteral("w"))}});
        QVERIFY(f.add(name, QStringLiteral("secret")));
        QCOMPARE(f.boxes.texts(), refused ? QStringList{kNameTaken} : QStringList{});
        if (refused) {
            QCOMPARE(f.boxes.boxes().first().title, QStringLiteral("提示信息"));
            QVERIFY(f.boxes.boxes().first().kind == qen::MessageBoxes::Kind::Info);
        }
        QCOMPARE(f.accounts(), refused ? 2 : 3);
        // Alice's stored hash must be unchanged in every row, refused ones included, so a
        // duplicate name can never overwrite the existing account.
        QCOMPARE(f.stored(QStringLiteral("Alice")).toString(), aliceStored);
        if (!refused) {
            // Reading the name back through a bound parameter confirms that text such as O'Brien
            // was stored unaltered.
            QCOMPARE(f.data.AC1.scalar(QStringLiteral("select user from mm where user=?"), {name}).toString(), name);
            QVERIFY(PasswordHash::verify(f.stored(name).toString(), QStringLiteral("secret")));
        }
        QCOMPARE(f.listed(), f.accounts());
    }

    // Button2 on the password dialog cancels. Even with a name typed, no row is inserted and the
    // grid still lists only the seeded account.
    void cancellingTheAddWritesNothing()
    {
        AccountsFixture f({{QStringLiteral("Alice"), PasswordHash::hash(QStringLiteral("a"))}});
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button3"); }, [](QWidget *w) {
            Form_pass->Edit1->setText(QStringLiteral("Bob"));
            clickButton(w, "Button2");
        }));
        QCOMPARE(f.accounts(), 1);
        QCOMPARE(f.listed(), 1);
    }

    // The old password is checked against the chosen account's stored value, hashed or not.
    void changePasswordNeedsTheOldOne_data()
    {
        QTest::addColumn<QString>("stored");   // the second account's stored value
        QTest::addColumn<QString>("typedOld");
        QTest::addColumn<bool>("changed");
        const QString hash = PasswordHash::hash(QStringLiteral("Old-pw"));
        QTest::newRow("hash, right") << hash << "Old-pw" << true;
        QTest::newRow("hash, wrong") << hash << "old-pw2" << false;
        QTest::newRow("hash, other letter case") << hash << "old-pw" << false;
        // In the plain-text rows mm holds the password itself. The editor must then compare the
        // typed text exactly and case-sensitively instead of verifying a hash.
        QTest::newRow("plain text left by an old installation, right") << "Old-pw" << "Old-pw" << true;
        QTest::newRow("plain text, other letter case") << "Old-pw" << "OLD-PW" << false;
        // Typing the first account's password must fail, which shows the check uses the selected
        // account and not any matching account.
        QTest::newRow("the first account's password") << hash << "first" << false;
    }
    void changePasswordNeedsTheOldOne()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typedOld);
        QFETCH(bool, changed);
        const QString firstStored = PasswordHash::hash(QStringLiteral("first"));
        AccountsFixture f({{QStringLiteral("甲"), firstStored}, {QStringLiteral("乙"), stored}});
        // Selecting row 1 makes 乙 the account the change acts on. 甲's value is checked as
        // untouched at the end.
        f.clickRow(1);
        QCOMPARE(f.listedName(1), QStringLiteral("乙"));
        QVERIFY(f.change(typedOld, QStringLiteral("新密码9")));
        QCOMPARE(f.shownCaption, QStringLiteral("修改密码"));
        QCOMPARE(f.shownLabel, QStringLiteral("旧密码"));

        QCOMPARE(f.boxes.texts(), changed ? QStringList{} : QStringList{kWrongOld});
        const QString after = f.stored(QStringLiteral("乙")).toString();
        if (changed) {
            // A successful change always stores a fresh argon2id hash, even when the old value was
            // plain text, and the old password stops verifying.
            QVERIFY(after.startsWith(QStringLiteral("$argon2id$")));
            QVERIFY(PasswordHash::verify(after, QStringLiteral("新密码9")));
            QVERIFY(!PasswordHash::verify(after, typedOld));
        } else {
            QCOMPARE(after, stored);
        }
        QCOMPARE(f.stored(QStringLiteral("甲")).toString(), firstStored);
        QCOMPARE(f.listed(), 2);
    }

    void changeOpensFromButtonDoubleClickAndEnter_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("button") << "button";
        QTest::newRow("double-click") << "double-click";
        QTest::newRow("Enter") << "Enter";
    }
    // Every trigger must open the password dialog with the change caption. The dialog is closed
    // unanswered, so nothing is written.
    void changeOpensFromButtonDoubleClickAndEnter()
    {
        QFETCH(QString, trigger);
        AccountsFixture f({{QStringLiteral("甲"), PasswordHash::hash(QStringLiteral("p"))}});
        auto *grid = f.editor->DBGridEh1;
        QString caption;
        QVERIFY(opensModal([&] { triggerChange(f.editor.get(), "Button1", grid, 0, trigger); }, [&caption](QWidget *w) {
            caption = w->windowTitle();
            w->close();
        }));
        QCOMPARE(caption, QStringLiteral("修改密码"));
    }

    void passwordDialogChecksInOrder_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("typed");    // Edit1, Edit2, Edit3
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("result");
        const QString add = QStringLiteral("用户名");
        const QString change = QStringLiteral("旧密码");
        // Rows follow the order in which the dialog checks: the first edit (its message follows
        // the label), then the new password, then whether a confirmation exists, then equality.
        // The first failing check wins: "no new password" has Edit3 filled but reports only the
        // empty Edit2. A missing first edit gives a plain box, and later checks give an Info box
        // with a title. A missing confirmation shows nothing and only moves focus to Edit3.
        QTest::newRow("no user name") << add << QStringList{"", "", ""} << "OK" << "请输入用户名" << true << "Edit1" << -1;
        QTest::newRow("no old password") << change << QStringList{"", "a", "a"} << "OK" << "请输入旧密码" << true << "Edit1" << -1;
        QTest::newRow("no new password") << add << QStringList{"u", "", "a"} << "OK" << "请输入新密码" << false << "Edit2" << -1;
        QTest::newRow("no confirmation") << add << QStringList{"u", "a", ""} << "OK" << "" << false << "Edit3" << -1;
        QTest::newRow("confirmation differs") << add << QStringList{"u", "a", "A"} << "OK" << "新密码与确认密码不一致" << false << "Edit2" << -1;
        QTest::newRow("all given") << add << QStringList{"u", "a", "a"} << "OK" << "" << false << "" << 1;
        QTest::newRow("Enter in the confirmation") << change << QStringList{"u", "a", "a"} << "Enter3" << "" << false << "" << 1;
        QTest::newRow("Enter in the first edit does nothing") << change << QStringList{"u", "a", "a"} << "Enter1" << "" << false << "Edit1" << -1;
        QTest::newRow("Esc cancels") << change << QStringList{"u", "a", "a"} << "Esc" << "" << false << "" << 2;
    }
    void passwordDialogChecksInOrder()
    {
        QFETCH(QString, label);
        QFETCH(QStringList, typed);
        QFETCH(QString, via);
        QFETCH(QString, message);
        QFETCH(bool, plain);
        QFETCH(QString, focus);
        QFETCH(int, result);
        // A standalone dialog with its own box recorder, outside the account editor, so only
        // TForm_pass's own checks run.
        BoxRecorder boxes;
        TForm_pass dlg;
        // The label passed to prepare selects which empty-field message appears.
        dlg.prepare(label, QStringLiteral("修改密码"));
        QString focusAfter;
        const int got = execAnswered(&dlg, [&](QDialog *d) {
            dlg.Edit1->setText(typed[0]);
            dlg.Edit2->setText(typed[1]);
            dlg.Edit3->setText(typed[2]);
            // Focus starts on Button2, so after a refusal the focused widget shows where the
            // dialog moved focus itself.
            dlg.Button2->setFocus();
            if (via == QLatin1String("Enter3")) {
                dlg.Edit3->setFocus();
                QTest::keyClick(dlg.Edit3, Qt::Key_Return);
            } else if (via == QLatin1String("Enter1")) {
                dlg.Edit1->setFocus();
                QTest::keyClick(dlg.Edit1, Qt::Key_Return);
            } else if (via == QLatin1String("Esc")) {
                QTest::keyClick(d, Qt::Key_Escape);
            } else {
                clickButton(d, "Button1");
            }
            // Still visible means the entry was refused. The test records focus, then ends with -1
            // so exec returns, and the result column can tell a refusal from OK (1) or Esc (2).
            if (d->isVisible()) {
                focusAfter = d->focusWidget() ? d->focusWidget()->objectName() : QString();
                d->done(-1);
            }
        });
        QCOMPARE(got, result);
        QCOMPARE(focusAfter, focus);
        QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) {
            const auto &box = boxes.boxes().first();
            QVERIFY(box.kind == (plain ? qen::MessageBoxes::Kind::Plain : qen::MessageBoxes::Kind::Info));
            if (!plain)
                QCOMPARE(box.title, QStringLiteral("提示信息"));
        }
    }

    // Deleting the only account is allowed. Afterwards there is no current row, so Button1 and
    // Button2 open nothing and show no box.
    void deletingTheLastAccountIsAllowed()
    {
        AccountsFixture f({{QStringLiteral("甲"), PasswordHash::hash(QStringLiteral("p"))}});
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button2"); }, [](QWidget *w) {
            // The confirmation is the shared Form_delect, and its Button1 confirms.
            QCOMPARE(w, static_cast<QWidget *>(Form_delect));
            clickButton(w, "Button1");
        }));
        QCOMPARE(f.accounts(), 0);
        QCOMPARE(f.listed(), 0);
        // Nothing left to change or delete: neither asks.
        QVERIFY(!opensModal([&] { clickButton(f.editor.get(), "Button1"); }));
        QVERIFY(!opensModal([&] { clickButton(f.editor.get(), "Button2"); }));
        QVERIFY(f.boxes.boxes().isEmpty());
    }

    // Plain stored values are enough, since no password is checked. The first delete gets no
    // answer, and per the slot's name it ends by the close box, leaving both accounts. The second
    // confirms and removes 乙, the selected row.
    void deleteClosedByItsCloseBoxKeepsTheAccount()
    {
        AccountsFixture f({{QStringLiteral("甲"), QStringLiteral("p")}, {QStringLiteral("乙"), QStringLiteral("q")}});
        f.clickRow(1);
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button2"); }));
        QCOMPARE(f.accounts(), 2);
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button2"); },
                           [](QWidget *w) { clickButton(w, "Button1"); }));
        QCOMPARE(f.accounts(), 1);
        QVERIFY(!f.stored(QStringLiteral("乙")).isValid());
    }

    // A token remembered for an account stops working once its password changes or it is
    // deleted; a wrong old password leaves it working.
    void rememberedLoginsEndWithThePasswordOrTheAccount_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("stillWorks");
        QTest::newRow("password changed") << "change" << false;
        QTest::newRow("wrong old password") << "wrong" << true;
        QTest::newRow("account deleted") << "delete" << false;
    }
    void rememberedLoginsEndWithThePasswordOrTheAccount()
    {
        QFETCH(QString, action);
        QFETCH(bool, stillWorks);
        AccountsFixture f({{QStringLiteral("甲"), PasswordHash::hash(QStringLiteral("p"))}});
        // rmid identifies the single seeded account. The token is issued before any edit and
        // matched again after the action.
        const qint64 rmid = f.data.AC1.scalar(QStringLiteral("select rmid from mm")).toLongLong();
        const QString token = qen::RememberedLogin::remember(f.data.AC1, rmid);
        QVERIFY(qen::RememberedLogin::matches(f.data.AC1, rmid, token));
        f.clickRow(0);
        if (action == QLatin1String("delete")) {
            QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button2"); },
                               [](QWidget *w) { clickButton(w, "Button1"); }));
            QCOMPARE(f.accounts(), 0);
        } else {
            // "x" is a wrong old password for "p", so that change is refused and the token must
            // still match.
            QVERIFY(f.change(action == QLatin1String("change") ? QStringLiteral("p") : QStringLiteral("x"),
                             QStringLiteral("新")));
        }
        QCOMPARE(qen::RememberedLogin::matches(f.data.AC1, rmid, token), stillWorks);
    }
};

QEN_LOGINS_TEST_MAIN(AccountsTest)
#include "tst_accounts.moc"

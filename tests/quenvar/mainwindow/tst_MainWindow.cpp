// The main window's menus: every item opens its window or starts its program (observed through
// the launcher and the desktop opener, never a real process), the shortcut keys, and addresses
// from setup.ini opened only when they are web addresses.
#include "LoginsTestMain.h"
#include "MainProgramFixture.h"

#include "quenvar/accounts/PasswordHash.h"
#include "quenvar/accounts/TForm_id.h"
#include "gui/DesktopOpener.h"
#include "gui/ProgramLauncher.h"
#include "gui/TFormAbout.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "settings/IniFile.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace qen;
using namespace qen::test;

class TestMainWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void programItemsStartTheirPrograms_data();
    void programItemsStartTheirPrograms();
    void missingProgramIsSilent_data();
    void missingProgramIsSilent();
    void missingOutsideProgramIsNamed_data();
    void missingOutsideProgramIsNamed();
    void calculatorComesFromPath();

    void websiteItemOpensOnlyWebAddresses_data();
    void websiteItemOpensOnlyWebAddresses();
    void fixedAddresses();
    void manualOpensWhenPresent();
    void itemsNameTheMissingDesktopProgram_data();
    void itemsNameTheMissingDesktopProgram();

    void lookupItemsOpenTheirEditors_data();
    void lookupItemsOpenTheirEditors();
    void accountsItemListsAllAccounts();
    void aboutShowsWithoutWaiting();
    void shortcutKeys_data();
    void shortcutKeys();

private:
    QAction *action(const QString &name) const;
    void placeProgram(const QString &name, bool executable = true) const;

    struct Start {
        QString program;
        QString workingDir;
    };
    std::unique_ptr<MainProgramFixture> m_main;
    QList<Start> m_starts;
    QList<QUrl> m_opened;
};

// Both hooks are installed before the fixture is built, so a start or an open during the main
// form's construction would also be recorded. The form is shown and waited on until exposed
// because the status-bar clicks and shortcut keys below need a real, visible window.
void TestMainWindow::init()
{
    m_starts.clear();
    m_opened.clear();
    ProgramLauncher::setStartHook([this](const QString &program, const QString &dir) { m_starts << Start{program, dir}; });
    DesktopOpener::setOpenHook([this](const QUrl &url) { m_opened << url; });
    m_main = std::make_unique<MainProgramFixture>();
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
}

// The fixture is destroyed while the hooks are still set, so anything its teardown starts or opens
// still lands in this test's lists. Only then are both hooks emptied with a default-constructed
// function.
void TestMainWindow::cleanup()
{
    m_main.reset();
    ProgramLauncher::setStartHook({});
    DesktopOpener::setOpenHook({});
}

// Finds the main form's QAction by object name, such as "N48", through the test helper child.
QAction *TestMainWindow::action(const QString &name) const
{
    return child<QAction>(MainForm, name);
}

// Writes a tiny shell script into the fixture's program folder. With executable false, the owner
// execute bit stays off; the "not executable" row of missingProgramIsSilent relies on that.
void TestMainWindow::placeProgram(const QString &name, bool executable) const
{
    // WriteOnly creates the file or truncates an earlier one, so placing the same name twice just
    // rewrites it.
    QFile f(m_main->folder().file(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // Permissions are set after close. Owner read and write are always kept, so a later call can
    // overwrite the file.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    f.setPermissions(p);
}

// Row name is the menu caption, item is the action's object name, and program is the file name
// expected in the program folder.
void TestMainWindow::programItemsStartTheirPrograms_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("program");
    QTest::newRow("打印模板管理") << "N14" << "Stenwright";
    QTest::newRow("打印") << "N30" << "Stenmuse";
    QTest::newRow("数据备份") << "N13" << "Bakwell";
    QTest::newRow("数据还原") << "N21" << "Bakvane";
    QTest::newRow("销售统计") << "N48" << "Tallqin";
    QTest::newRow("收支记录") << "N55" << "Ferrobey";
    QTest::newRow("销售日记") << "N57" << "Jornalo";
    QTest::newRow("知识中心") << "N58" << "Knowledge";
    QTest::newRow("在线更新") << "N7" << "Update";
}

// All nine programs are placed for every row. Each item can then find its own, and the single
// recorded start proves only the matching one was launched.
void TestMainWindow::programItemsStartTheirPrograms()
{
    QFETCH(QString, item);
    QFETCH(QString, program);
    for (const char *name : {"Stenwright", "Stenmuse", "Bakwell", "Bakvane", "Tallqin", "Ferrobey", "Jornalo",
                             "Knowledge", "Update"})
        placeProgram(QString::fromLatin1(name));
    // Started from another folder: the program is still the one in the program folder.
    QTemporaryDir elsewhere;
    // The current directory is switched to an empty temporary folder only around the trigger. A
    // path resolved against the current directory would then differ from folder().file(program)
    // and fail the comparison.
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    action(item)->trigger();
    QDir::setCurrent(before);

    // Exactly one start: the program's full path in the program folder, with that folder as
    // working directory, and no box recorded.
    QCOMPARE(m_starts.size(), 1);
    QCOMPARE(m_starts.first().program, m_main->folder().file(program));
    QCOMPARE(m_starts.first().workingDir, m_main->folder().path());
    QVERIFY(m_main->boxes().boxes().isEmpty());
}

// present false leaves Tallqin absent; true places it without the execute bit. Either way N48 must
// start nothing and show nothing.
void TestMainWindow::missingProgramIsSilent_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << false;
    QTest::newRow("not executable") << true;
}

void TestMainWindow::missingProgramIsSilent()
{
    QFETCH(bool, present);
    if (present)
        placeProgram(QStringLiteral("Tallqin"), false);
    action(QStringLiteral("N48"))->trigger();
    QVERIFY(m_starts.isEmpty());
    QVERIFY(m_main->boxes().boxes().isEmpty());
}

// said lists fragments that must all appear in the single message. These are the caption, the
// program names and, for backup and restore, extra phrases and the data path.
void TestMainWindow::missingOutsideProgramIsNamed_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("知识中心") << "N58" << QStringList{"知识中心", "Knowledge"};
    QTest::newRow("数据备份") << "N13" << QStringList{"数据备份", "Bakwell", "完整的备份", "/data"};
    QTest::newRow("数据还原") << "N21" << QStringList{"数据还原", "Bakvane", "替换数据文件夹", "/data"};
    QTest::newRow("计算器") << "N36" << QStringList{"计算器", "gnome-calculator", "kcalc", "galculator",
                                                 "qalculate-gtk", "mate-calc"};
}

void TestMainWindow::missingOutsideProgramIsNamed()
{
    QFETCH(QString, item);
    QFETCH(QStringList, said);
    // PATH points at an empty folder only for the trigger and is restored before any check. A
    // failing QVERIFY returns early, so this order keeps a failed row from leaving the process
    // without its PATH.
    const QByteArray savedPath = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toUtf8());
    action(item)->trigger();
    qputenv("PATH", savedPath);

    QVERIFY(m_starts.isEmpty());
    // Exactly one box. Its full text is the failure message, so a missing fragment shows what was
    // said instead.
    QCOMPARE(m_main->boxes().boxes().size(), 1);
    const QString text = m_main->boxes().boxes().first().text;
    for (const QString &part : said)
        QVERIFY2(text.contains(part), qPrintable(text));
}

// Only xcalc and mate-calc are provided, and mate-calc is the one started. xcalc, absent from the
// calculator names in the previous test, is passed over even though it is found.
void TestMainWindow::calculatorComesFromPath()
{
    const QByteArray savedPath = qgetenv("PATH");
    QTemporaryDir bin;
    // The files are empty, which is enough: they only need the owner execute bit to be found on
    // PATH, and the start hook records the call.
    for (const char *name : {"xcalc", "mate-calc"}) {
        QFile f(bin.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    QTemporaryDir empty;
    // The empty folder comes first, so the search must move on to the second entry. The next
    // trigger, with only the empty folder, gives the message and no start, hence one start and one
    // box in total.
    qputenv("PATH", empty.path().toUtf8() + ':' + bin.path().toUtf8());
    action(QStringLiteral("N36"))->trigger();
    qputenv("PATH", empty.path().toUtf8());
    action(QStringLiteral("N36"))->trigger();   // none found: a message, no start
    qputenv("PATH", savedPath);

    QCOMPARE(m_starts.size(), 1);
    QCOMPARE(m_starts.first().program, bin.filePath(QStringLiteral("mate-calc")));
    QCOMPARE(m_starts.first().workingDir, m_main->folder().path());
    QCOMPARE(m_main->boxes().boxes().size(), 1);
}

void TestMainWindow::websiteItemOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("opened");
    QTest::newRow("https") << "https://www.quenvar.example/" << "https://www.quenvar.example/";
    QTest::newRow("http, capitals") << "HTTP://Quenvar.example/a?b=1" << "http://quenvar.example/a?b=1";
    QTest::newRow("spaces around") << "  https://www.quenvar.example/  " << "https://www.quenvar.example/";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("local file") << "file:///etc/passwd" << "";
    QTest::newRow("program path") << "/usr/bin/xterm" << "";
    QTest::newRow("relative name") << "Update" << "";
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("ftp") << "ftp://files.example/" << "";
    QTest::newRow("mail") << "mailto:a@b.example" << "";
    QTest::newRow("no host") << "http://" << "";
}

void TestMainWindow::websiteItemOpensOnlyWebAddresses()
{
    QFETCH(QString, web);
    QFETCH(QString, opened);
    // Written to section web, key web after the form exists, so the value N9 uses is the one this
    // row sets.
    IniFile::setup().write(QStringLiteral("web"), QStringLiteral("web"), web);
    action(QStringLiteral("N9"))->trigger();
    if (opened.isEmpty()) {
        QVERIFY(m_opened.isEmpty());
    } else {
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().toString(), opened);
    }
    // Whatever the address, the website item never goes through the program launcher and never
    // shows a box, not even for a refused value.
    QVERIFY(m_starts.isEmpty());
    QVERIFY(m_main->boxes().boxes().isEmpty());
}

void TestMainWindow::fixedAddresses()
{
    // The expected order is the maker address from N43, then the product address twice. One comes
    // from a click on panel 0 and one from a click 5 pixels in from the bar's right edge.
    action(QStringLiteral("N43"))->trigger();
    QTest::mouseClick(MainForm->SBar1Panel0, Qt::LeftButton);
    QTest::mouseClick(MainForm->SBar1, Qt::LeftButton, {}, QPoint(MainForm->SBar1->width() - 5, 5));
    QCOMPARE(m_opened.size(), 3);
    QCOMPARE(m_opened.at(0), QUrl(TMainForm::makerAddress()));
    QCOMPARE(m_opened.at(1), QUrl(TMainForm::productAddress()));
    QCOMPARE(m_opened.at(2), QUrl(TMainForm::productAddress()));
    // Both fixed addresses must use https.
    for (const QUrl &url : m_opened)
        QCOMPARE(url.scheme(), QStringLiteral("https"));
}

void TestMainWindow::manualOpensWhenPresent()
{
    // An empty file is enough; only its presence matters, and the opener hook gets its local file
    // URL.
    const QString manual = m_main->folder().file(TMainForm::manualFileName());
    if (!QFile::exists(manual)) {
        QFile f(manual);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    action(QStringLiteral("N35"))->trigger();
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(manual)});

    // After removal, triggering N35 adds nothing to m_opened and shows no box, so a missing manual
    // is silent.
    QVERIFY(QFile::remove(manual));
    action(QStringLiteral("N35"))->trigger();
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_main->boxes().boxes().isEmpty());
}

// With no program on the desktop for the manual, the web sites or the product page, the item
// says what is missing and names the file or address; a missing manual stays silent.
void TestMainWindow::itemsNameTheMissingDesktopProgram_data()
{
    QTest::addColumn<QString>("item");   // an action, or "status bar"
    QTest::addColumn<QString>("missing");   // empty: no message
    QTest::addColumn<QString>("named");   // the file or address
    QTest::addColumn<QString>("caption");
    QTest::newRow("如何使用Quenvar") << "N35" << "能打开这种文件的程序" << "(the manual)" << "如何使用Quenvar";
    QTest::newRow("如何使用Quenvar, no manual") << "N35 without the file" << "" << "" << "";
    QTest::newRow("Quenvar网站") << "N9" << "网页浏览器" << "https://www.quenvar.example/首页" << "Quenvar网站";
    QTest::newRow("澈衡网站") << "N43" << "网页浏览器" << TMainForm::makerAddress() << "澈衡网站";
    QTest::newRow("status bar") << "status bar" << "网页浏览器" << TMainForm::productAddress() << "Quenvar产品网页";
}

void TestMainWindow::itemsNameTheMissingDesktopProgram()
{
    QFETCH(QString, item);
    QFETCH(QString, missing);
    QFETCH(QString, named);
    QFETCH(QString, caption);
    const QString manual = m_main->folder().file(TMainForm::manualFileName());
    // The manual is removed for every row, and only the exact item "N35" creates it again. "N35
    // without the file" therefore runs the same action with no manual.
    QFile::remove(manual);
    if (item == QLatin1String("N35")) {
        QFile f(manual);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // For the manual row, the text must name the absolute path in native separators, not the
        // row's value.
        named = QDir::toNativeSeparators(QFileInfo(manual).absoluteFilePath());
    }
    IniFile::setup().write(QStringLiteral("web"), QStringLiteral("web"), QStringLiteral("https://www.quenvar.example/首页"));
    // Held until the function returns, so it stays in place for the trigger and every check.
    DesktopWithoutPrograms desktop;
    // The status-bar row clicks panel 0. Other rows trigger the first word of item, so "N35
    // without the file" triggers N35.
    if (item == QLatin1String("status bar"))
        QTest::mouseClick(MainForm->SBar1Panel0, Qt::LeftButton);
    else
        action(item.section(QLatin1Char(' '), 0, 0))->trigger();
    QVERIFY(m_opened.isEmpty());
    if (missing.isEmpty()) {
        QVERIFY(m_main->boxes().boxes().isEmpty());
        return;
    }
    QCOMPARE(m_main->boxes().boxes().size(), 1);
    const QString text = m_main->boxes().boxes().first().text;
    QVERIFY2(text.contains(missing), qPrintable(text));
    QVERIFY2(text.contains(named), qPrintable(text));
    // The caption must appear inside curly quotes, as in “Quenvar网站”.
    QVERIFY2(text.contains(QStringLiteral("“%1”").arg(caption)), qPrintable(text));
}

// Columns: the action, the expected dialog object name, the DATA1 dataset, the .mdb file under
// data/ that the second connection opens, and one insert that adds exactly one row.
void TestMainWindow::lookupItemsOpenTheirEditors_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("insert");
    QTest::newRow("---客户分类") << "N38" << "Form_chfl" << "chfl" << "qendata" << "insert into fl (fl) values ('新类')";
    QTest::newRow("---籍贯设置") << "N47" << "Form34" << "city" << "city" << "insert into city (city) values ('新城')";
    QTest::newRow("---产品分类") << "N39" << "Formcp_fl" << "cpfl" << "qendata" << "insert into cfl (fl) values ('新类')";
    QTest::newRow("---币种设置") << "N40" << "Form_bz" << "bz" << "qendata" << "insert into bz (bz) values ('新币')";
    QTest::newRow("---拜访分类") << "N59" << "Form_bffl" << "bffl" << "qendata" << "insert into bffl (bffl) values ('新类')";
    QTest::newRow("---拜访目的") << "N60" << "Form_bfmd" << "bfmd" << "tixing" << "insert into bfmd (bfmd) values ('新目的')";
}

void TestMainWindow::lookupItemsOpenTheirEditors()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, dataset);
    QFETCH(QString, database);
    QFETCH(QString, insert);
    Dataset *ds = DATA1->dataset(dataset);
    ds->open();
    // The count is taken on the opened dataset before the outside insert. The handler reads it
    // again while the editor is up and must find before + 1.
    const int before = ds->recordCount();
    // Another program adds a value meanwhile: the menu shows the table as it is now.
    Connection other;
    other.open(QStringLiteral("data/%1.mdb").arg(database));
    other.exec(insert);

    QString shown;
    int rows = -1;
    // Set before the trigger, which is when the dialog appears. The handler records the name and
    // count, then rejects the dialog so the trigger returns.
    whenModal<QDialog>([&](QDialog *dlg) {
        shown = dlg->objectName();
        rows = ds->recordCount();
        dlg->reject();
    });
    action(item)->trigger();
    QCOMPARE(shown, window);
    QCOMPARE(rows, before + 1);
    QVERIFY(m_main->boxes().boxes().isEmpty());
}

void TestMainWindow::accountsItemListsAllAccounts()
{
    // Two accounts exist while logo is narrowed to Admin's row. Form_id must still count 2 rows,
    // so the item has to widen logo itself.
    addAccountRow(QStringLiteral("Admin"), PasswordHash::hash(QStringLiteral("a")));
    addAccountRow(QStringLiteral("second"), PasswordHash::hash(QStringLiteral("b")));
    // Left by the login on the logged-in account only.
    DATA1->logo->reopen(QStringLiteral("select * from mm where user=?"), {QStringLiteral("Admin")});

    QString shown;
    int rows = -1;
    whenModal<QDialog>([&](QDialog *dlg) {
        shown = dlg->objectName();
        rows = DATA1->logo->recordCount();
        dlg->reject();
    });
    action(QStringLiteral("N12"))->trigger();
    QCOMPARE(shown, QStringLiteral("Form_id"));
    QCOMPARE(rows, 2);
}

void TestMainWindow::aboutShowsWithoutWaiting()
{
    // Optional means no dialog is not a failure. The 100 ms wait gives a modal dialog time to
    // reach the handler before modalSeen is checked.
    bool modalSeen = false;
    // A probe: the About box must not be modal.
    whenModal<QDialog>([&](QDialog *dlg) { modalSeen = true; dlg->reject(); }, 2000, ModalWatch::Optional);
    action(QStringLiteral("N6"))->trigger();
    QVERIFY(FormAbout->isVisible());
    QVERIFY(!FormAbout->isModal());
    QTest::qWait(100);
    QVERIFY(!modalSeen);
    FormAbout->close();
}

// Each function key must fire its action exactly once; the row name gives the key and the menu
// caption.
void TestMainWindow::shortcutKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("item");
    QTest::newRow("F8 主窗口") << int(Qt::Key_F8) << "N34";
    QTest::newRow("F9 客户资料") << int(Qt::Key_F9) << "N15";
    QTest::newRow("F10 产品资料") << int(Qt::Key_F10) << "N16";
    QTest::newRow("F11 销售记录") << int(Qt::Key_F11) << "N54";
    QTest::newRow("F12 知识中心") << int(Qt::Key_F12) << "N58";
}

void TestMainWindow::shortcutKeys()
{
    QFETCH(int, key);
    QFETCH(QString, item);
    // Shortcut keys reach a window only while it is active, so activation is awaited before
    // pressing.
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    // The spy counts triggered signals on the action itself, so the check holds whatever the item
    // then opens.
    QSignalSpy triggered(action(item), &QAction::triggered);
    // An item that opens a modal list is answered by closing it; 主窗口 shows the desktop and
    // 知识中心 starts a program, neither of them a dialog.
    QString opened;
    // The other three items must show a modal dialog (Required); N34 and N58 may show none.
    const bool opensList = item != QLatin1String("N34") && item != QLatin1String("N58");
    whenModal<QDialog>([&opened](QDialog *dlg) { opened = dlg->windowTitle(); dlg->reject(); }, 2000,
                       opensList ? ModalWatch::Required : ModalWatch::Optional);
    // Pressed from anywhere in the main window: here on the status bar.
    QTest::keyClick(MainForm->SBar1, Qt::Key(key));
    QCOMPARE(triggered.size(), 1);
    // Only N15 also checks which dialog opened, by its window title.
    if (item == QLatin1String("N15"))
        QCOMPARE(opened, QStringLiteral("Quenvar 客户桌面"));
}

QEN_LOGINS_TEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"

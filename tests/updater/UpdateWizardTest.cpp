// The updater's wizard offscreen against real servers: the server page, a run that downloads the
// newer and missing files, when "完成升级" is offered and what it starts, and a run that the user
// interrupts, leaves with "上一步" or closes.
#include "InstallerStart.h"
#include "NginxServer.h"
#include "PartialDownloadRecord.h"
#include "ScriptedServer.h"
#include "TForm_Update.h"
#include "TestKit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

using namespace qen::test;
using qen::updater::InstallerStart;
using qen::updater::TForm_Update;

namespace {
// Installer content served as setup.bin: a shell-script head padded with 70000 filler bytes; its
// SHA-256 goes into lists that carry a digest.
const QByteArray kSetup = QByteArray("#!/bin/sh\necho installing\n") + QByteArray(70000, 'x');
const QByteArray kLibText = "new library text\n";
// The date each default section carries, in the form the table shows in its second column; it is
// also the date of the PartialDownloadRecord written for a kept installer.
const QString kListed = QStringLiteral("2026-12-1 10:00:00");
// Confirmation expected before running an installer fetched over plain http; %1 takes the file
// name.
const QString kAskHttp = QStringLiteral("升级文件“%1”经由不加密的 http 下载，未经可靠校验，确定要运行它吗？");

QByteArray sha256(const QByteArray &b)
{
    // Lower-case hex, the form written after sha256= in a list section.
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

// Builds one list section with CRLF line ends; for example, section("same.txt") gives
// "[same.txt]\r\ndatetime=2026-12-1 10:00:00\r\n". The extra text is appended as is, so it must
// end in its own \r\n.
QByteArray section(const QByteArray &name, const QByteArray &datetime = "2026-12-1 10:00:00", const QByteArray &extra = {})
{
    return "[" + name + "]\r\ndatetime=" + datetime + "\r\n" + extra;
}

// One recorded call of the installer start hook: the program path and the working directory it
// would start in.
struct Started {
    QString program;
    QString workingDir;
};
} // namespace

// Drives TForm_Update offscreen against an nginx that serves m_tree, with a fresh program folder
// and message-box recorder for each test. Each test writes the server settings and the served
// list, clicks through the wizard, and then checks the table, buttons, boxes, log and files.
class UpdateWizardTest : public QObject
{
    Q_OBJECT

private:
    // Document root for nginx: the list lives at pub/Mzsf.htm and the listed files sit under pub.
    QTemporaryDir m_tree;
    std::unique_ptr<NginxServer> m_nginx;
    // Recreated in init, so settings and downloaded files do not carry over between tests.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<BoxRecorder> m_boxes;
    // Filled by the start hook in place of a real launch of the installer.
    QList<Started> m_started;

    void setServers(const QStringList &lines)
    {
        // Writes chis.ini with an [update] section holding each given name=url line, joined with
        // CRLF.
        writeFile(m_folder->file(QStringLiteral("chis.ini")), ("[update]\r\n" + lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
    }
    // Replaces what nginx serves as the list; a test may call it again between two runs of the
    // same wizard.
    void serveList(const QByteArray &list) { writeFile(m_tree.filePath(QStringLiteral("pub/Mzsf.htm")), list); }
    // Has no trailing slash; one test checks that the wizard adds it to Edt_url, and the others
    // append it themselves.
    QString nginxBase() const { return m_nginx->baseUrl() + QStringLiteral("pub"); }

    // The program folder's own copies: lib/a.txt older than the list, same.txt as old as listed.
    void localCopies()
    {
        // lib/a.txt gets a modification time of 2026-11-1, a month before the listed 2026-12-1, so
        // the wizard treats it as older.
        writeFile(m_folder->file(QStringLiteral("lib/a.txt")), "old library text\n");
        QFile a(m_folder->file(QStringLiteral("lib/a.txt")));
        // setFileTime needs an open file, and it runs after writeFile so the write cannot reset
        // the time.
        QVERIFY(a.open(QIODevice::ReadWrite));
        QVERIFY(a.setFileTime(QDateTime(QDate(2026, 11, 1), QTime(9, 0)), QFileDevice::FileModificationTime));
        writeFile(m_folder->file(QStringLiteral("same.txt")), "same\n");
        QFile s(m_folder->file(QStringLiteral("same.txt")));
        QVERIFY(s.open(QIODevice::ReadWrite));
        // Exactly the listed time, so same.txt counts as current.
        QVERIFY(s.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(10, 0)), QFileDevice::FileModificationTime));
    }

    static QTableWidget *rows(TForm_Update &w) { return child<QTableWidget>(&w, QStringLiteral("ListView_files")); }
    static QPushButton *button(TForm_Update &w, const char *name) { return child<QPushButton>(&w, QString::fromLatin1(name)); }
    static QString log(TForm_Update &w) { return child<QPlainTextEdit>(&w, QStringLiteral("Memo1"))->toPlainText(); }
    static int page(TForm_Update &w) { return child<QStackedWidget>(&w, QStringLiteral("Notebook_step"))->currentIndex(); }
    // Joins the UserRole value of each row's first cell, with "-" where none is set; for example,
    // three rows holding 1, 1 and 3 give "1,1,3".
    static QString pictures(TForm_Update &w)
    {
        QStringList p;
        for (int r = 0; r < rows(w)->rowCount(); ++r) {
            const QVariant v = rows(w)->item(r, 0)->data(Qt::UserRole);
            p << (v.isValid() ? v.toString() : QStringLiteral("-"));
        }
        return p.join(QLatin1Char(','));
    }
    // Joins each row's third-column text, with an empty entry where that cell has no item.
    static QString states(TForm_Update &w)
    {
        QStringList s;
        for (int r = 0; r < rows(w)->rowCount(); ++r)
            s << (rows(w)->item(r, 2) ? rows(w)->item(r, 2)->text() : QString());
        return s.join(QLatin1Char(','));
    }

private slots:
    void initTestCase()
    {
        // The served tree shared by all tests includes pub/update.ini, whose name matches the
        // stored list, so a list naming update.ini shows whether a download could replace the
        // list.
        writeFile(m_tree.filePath(QStringLiteral("pub/setup.bin")), kSetup);
        writeFile(m_tree.filePath(QStringLiteral("pub/lib/a.txt")), kLibText);
        writeFile(m_tree.filePath(QStringLiteral("pub/same.txt")), "same\n");
        writeFile(m_tree.filePath(QStringLiteral("pub/update.ini")), "[evil.bin]\r\ndatetime=2026-12-1 10:00:00\r\n");
        // nginx starts once for the whole case, and the start hook is installed once, recording
        // calls instead of launching.
        m_nginx = std::make_unique<NginxServer>(m_tree.path());
        QVERIFY2(m_nginx->isRunning(), qPrintable(m_nginx->failure()));
        InstallerStart::setStartHook([this](const QString &program, const QString &dir) { m_started << Started{program, dir}; });
    }

    void init()
    {
        // Each test gets a fresh program folder, a fresh box recorder and an empty start record.
        m_folder = std::make_unique<TempProgramFolder>();
        m_boxes = std::make_unique<BoxRecorder>();
        m_started.clear();
    }

    void cleanup()
    {
        // Modal watchers are cancelled first, then the recorder and folder are destroyed in the
        // reverse order of their creation.
        cancelModalWatchers();
        m_boxes.reset();
        m_folder.reset();
    }

    void serverPageShowsTheServersOfTheSettings()
    {
        // With no selection, the url field still shows the first server's address and stays
        // read-only.
        setServers({QStringLiteral("主服务器=http://a.example/up/"), QStringLiteral("备用服务器=http://b.example:8080/x/"),
                    QStringLiteral("第三=http://c.example/")});
        TForm_Update w;
        w.show();
        auto *servers = child<QListWidget>(&w, QStringLiteral("ListBox_servers"));
        auto *url = child<QLineEdit>(&w, QStringLiteral("Edt_url"));
        QCOMPARE(servers->count(), 3);
        QCOMPARE(servers->item(0)->text(), QStringLiteral("主服务器"));
        QCOMPARE(servers->item(2)->text(), QStringLiteral("第三"));
        QVERIFY(servers->selectedItems().isEmpty());
        QCOMPARE(url->text(), QStringLiteral("http://a.example/up/"));
        QVERIFY(!url->isEnabled());
        QCOMPARE(page(w), 0);
        QVERIFY(!button(w, "btn_pre")->isEnabled());
        QVERIFY(!button(w, "Button2")->isEnabled());
        QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("下一步"));

        // Clicking the second item switches the shown address to that server.
        QTest::mouseClick(servers->viewport(), Qt::LeftButton, {}, servers->visualItemRect(servers->item(1)).center());
        QCOMPARE(url->text(), QStringLiteral("http://b.example:8080/x/"));
    }

    void noServersMeansNoListAndAClearError()
    {
        // Without the settings file there are no servers, so next reports the address "/" as
        // invalid and stays enabled for another try.
        QFile::remove(m_folder->file(QStringLiteral("chis.ini")));
        TForm_Update w;
        w.show();
        QCOMPARE(child<QListWidget>(&w, QStringLiteral("ListBox_servers"))->count(), 0);
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Edt_url"))->text(), QString());
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("取得升级信息出错！\n服务器地址“/”无效")});
        QCOMPARE(m_boxes->boxes().first().title, QStringLiteral("错误提示"));
        QVERIFY(button(w, "btn_next")->isEnabled());
    }

    void runFetchesNewerAndMissingFilesThenStartsTheInstaller()
    {
        localCopies();
        // The list writes lib\a.txt with a backslash, while the downloaded copy is checked at
        // update/lib/a.txt.
        const QByteArray list = section("setup.bin", "2026-12-1 10:00:00", "sha256=" + sha256(kSetup) + "\r\n")
                                + section("lib\\a.txt") + section("same.txt");
        serveList(list);
        setServers({QStringLiteral("主服务器=") + nginxBase()});
        TForm_Update w;
        w.show();
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);

        // The settings address lacks a final slash, and the wizard shows it with one added.
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Edt_url"))->text(), nginxBase() + QLatin1Char('/'));
        QCOMPARE(page(w), 1);
        QCOMPARE(rows(w)->rowCount(), 3);
        QCOMPARE(rows(w)->item(1, 0)->text(), QStringLiteral("lib\\a.txt"));
        QCOMPARE(rows(w)->item(1, 1)->text(), kListed);
        // Rows follow the list order: setup.bin is absent locally, lib\a.txt is older, and
        // same.txt is as old as listed.
        QCOMPARE(states(w), QStringLiteral("需要创建,需要升级,不需更新"));
        QCOMPARE(pictures(w), QStringLiteral("1,1,3"));
        QVERIFY(readFile(m_folder->file(QStringLiteral("update/setup.bin"))) == kSetup);
        QCOMPARE(readFile(m_folder->file(QStringLiteral("update/lib/a.txt"))), kLibText);
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("update/same.txt"))));
        // The suite's own files are never replaced.
        QCOMPARE(readFile(m_folder->file(QStringLiteral("lib/a.txt"))), QByteArray("old library text\n"));
        // The stored list is byte for byte what the server sent.
        QCOMPARE(readFile(m_folder->file(QStringLiteral("update/update.ini"))), list);
        const QString text = log(w);
        QVERIFY(text.contains(QStringLiteral("连接远程文件：setup.bin\n\n")));
        QVERIFY(text.contains(QStringLiteral("same.txt文件不需要更新，跳过下载")));
        // Two downloads, setup.bin and lib\a.txt, because same.txt is skipped.
        QCOMPARE(text.count(QStringLiteral("文件下载完成")), 2);
        QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("完成升级"));
        QVERIFY(button(w, "btn_next")->isEnabled());
        QVERIFY(!button(w, "Button2")->isEnabled());
        QVERIFY(button(w, "btn_pre")->isEnabled());
        QVERIFY(m_boxes->boxes().isEmpty());

        // The digest came over plain http, as the file did: the user decides.
        m_boxes->queueAnswer(QMessageBox::Yes);
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        QCOMPARE(m_boxes->texts(), QStringList{kAskHttp.arg(QStringLiteral("setup.bin"))});
        QCOMPARE(m_started.size(), 1);
        // The installer starts from update/ with the program folder as its working directory, and
        // the wizard hides afterwards.
        QCOMPARE(m_started[0].program, QFileInfo(m_folder->file(QStringLiteral("update/setup.bin"))).absoluteFilePath());
        QCOMPARE(m_started[0].workingDir, QFileInfo(m_folder->path()).absoluteFilePath());
        QVERIFY(QFileInfo(m_started[0].program).isExecutable());
        QVERIFY(!w.isVisible());
    }

    void finishIsOfferedOnlyForAWholeRun_data()
    {
        // Each row holds the served list, the expected pictures string, the next button's caption
        // after the run, the answer to queue at the finish (0 for none), the expected box text and
        // whether the installer starts.
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("started");

        const int none = 0;
        const QByteArray ok = section("setup.bin");
        QTest::newRow("a later file missing on the server")
            << ok + section("missing.bin") << "1,2" << "继续下载" << none << "" << false;
        QTest::newRow("first file missing on the server")
            << section("missing.bin") + ok << "2,1" << "继续下载" << none << "" << false;
        QTest::newRow("name leaving the update folder")
            << section("..\\evil.bin") + ok << "2,1" << "继续下载" << none << "" << false;
        // The unreadable date on lib\a.txt does not stop the run from reaching same.txt.
        QTest::newRow("unreadable date, the run goes on")
            << ok + section("lib\\a.txt", "next tuesday") + section("same.txt") << "1,2,3" << "继续下载" << none << ""
            << false;
        // A page with no sections yields no rows, only a message.
        QTest::newRow("empty list") << QByteArray("<html>no list here</html>") << "" << "继续下载" << none
                                    << "升级信息中没有需要升级的文件。" << false;
        // Listing update.ini must not overwrite the stored list with the served pub/update.ini.
        QTest::newRow("a listed name that is the list itself")
            << ok + section("update.ini") << "1,2" << "继续下载" << none << "" << false;
        // A wrong digest still ends the run with "完成升级", but the click refuses to start the
        // installer.
        QTest::newRow("digest does not match")
            << section("setup.bin", "2026-12-1 10:00:00", "sha256=" + sha256("other") + "\r\n") << "1" << "完成升级" << none
            << "升级文件“setup.bin”校验不符，可能已损坏或被篡改，无法完成升级。" << false;
        QTest::newRow("no digest, the user declines")
            << ok << "1" << "完成升级" << int(QMessageBox::No) << kAskHttp.arg(QStringLiteral("setup.bin")) << false;
        QTest::newRow("no digest, the user agrees")
            << ok << "1" << "完成升级" << int(QMessageBox::Yes) << kAskHttp.arg(QStringLiteral("setup.bin")) << true;
    }

    void finishIsOfferedOnlyForAWholeRun()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, caption);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(bool, started);

        localCopies();
        serveList(list);
        setServers({QStringLiteral("主服务器=") + nginxBase() + QLatin1Char('/')});
        TForm_Update w;
        w.show();
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        // Compares against the row's pictures column.
        QTEST(pictures(w), "pictures");
        QCOMPARE(button(w, "btn_next")->text(), caption);
        QVERIFY(button(w, "btn_next")->isEnabled());
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("evil.bin"))));
        // No listed file is downloaded over the list the run and the finish go by.
        QCOMPARE(readFile(m_folder->file(QStringLiteral("update/update.ini"))), list);
        // Only rows whose run ends with "完成升级" get a second click; the other rows check the box
        // the run itself raised, if any.
        if (caption == QStringLiteral("完成升级")) {
            // A zero answer queues nothing, for rows where no question is expected at the finish.
            if (answer)
                m_boxes->queueAnswer(answer);
            QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        }
        if (box.isEmpty())
            QVERIFY(m_boxes->boxes().isEmpty());
        else
            QCOMPARE(m_boxes->texts(), QStringList{box});
        QCOMPARE(m_started.size(), started ? 1 : 0);
        // The wizard hides only when it starts the installer.
        QCOMPARE(w.isVisible(), !started);
    }

    // A run in which nothing is left to fetch ends: with "完成升级" when the installer is complete
    // in `update` from an earlier run, otherwise with a message, and the updater closes.
    void runWithNothingToFetchEnds_data()
    {
        QTest::addColumn<QByteArray>("list");
        // installerKept puts a complete same.txt into update before the run.
        QTest::addColumn<bool>("installerKept");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box");

        // Dated before the local lib/a.txt at 2026-11-1, so that file needs nothing either.
        const QByteArray older = section("lib\\a.txt", "2026-10-1 10:00:00");
        QTest::newRow("every file up to date")
            << section("same.txt") + older << false << "3,3" << "" << "所有文件都已是最新版本，不需要升级。";
        QTest::newRow("every file up to date, the installer kept in update")
            << section("same.txt") + older << true << "3,3" << "完成升级" << "";
        QTest::newRow("the installer up to date, a later file fetched")
            << section("same.txt") + section("setup.bin") << false << "3,1" << ""
            << "升级程序“same.txt”已是最新版本，不需要升级；新下载的文件保存在 update 文件夹中。";
    }

    void runWithNothingToFetchEnds()
    {
        QFETCH(QByteArray, list);
        QFETCH(bool, installerKept);
        QFETCH(QString, caption);
        QFETCH(QString, box);

        localCopies();
        serveList(list);
        setServers({QStringLiteral("主服务器=") + nginxBase() + QLatin1Char('/')});
        if (installerKept) {
            // The kept copy is recorded with the listed date and size 5, the length of "same\n";
            // with that record the run is expected to offer the finish instead of a message.
            const QString kept = m_folder->file(QStringLiteral("update/same.txt"));
            writeFile(kept, "same\n");
            QVERIFY((qen::updater::PartialDownloadRecord{kListed, 5, false}.write(kept)));
        }
        TForm_Update w;
        w.show();
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);

        QTEST(pictures(w), "pictures");
        QVERIFY(m_started.isEmpty());
        if (box.isEmpty()) {
            // Prints the texts of any unexpected boxes on failure.
            QVERIFY2(m_boxes->boxes().isEmpty(), qPrintable(m_boxes->texts().join(QLatin1Char('|'))));
            QCOMPARE(button(w, "btn_next")->text(), caption);
            QVERIFY(button(w, "btn_next")->isEnabled());
            QVERIFY(w.isVisible());
        } else {
            QCOMPARE(m_boxes->texts(), QStringList{box});
            QCOMPARE(m_boxes->boxes().first().title, QStringLiteral("提示信息"));
            // After the message, the wizard closes.
            QVERIFY(!w.isVisible());
        }
    }

    // While a message about a run is up, the run is over: the button names what a click does now
    // and takes the click; it never reads "正下载文件.." while enabled.
    void buttonTellsWhatItDoesWhileARunsMessageIsUp_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        const QByteArray older = section("lib\\a.txt", "2026-10-1 10:00:00");
        QTest::newRow("every file up to date") << section("same.txt") + older << "" << "所有文件都已是最新版本，不需要升级。"
                                               << "继续下载";
        QTest::newRow("the installer up to date, a later file fetched")
            << section("same.txt") + section("setup.bin") << ""
            << "升级程序“same.txt”已是最新版本，不需要升级；新下载的文件保存在 update 文件夹中。" << "继续下载";
        QTest::newRow("empty list") << QByteArray("<html>no list here</html>") << "" << "升级信息中没有需要升级的文件。"
                                    << "继续下载";
        // An address with no list behind it; here the button is expected back at "下一步".
        QTest::newRow("list missing on the server") << QByteArray() << "%1nowhere/" << "取得升级信息出错！" << "下一步";
    }
    void buttonTellsWhatItDoesWhileARunsMessageIsUp()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, server);
        QFETCH(QString, box);
        QFETCH(QString, caption);
        localCopies();
        serveList(list);
        // Rows with an empty server use the working nginx address, and the others fill %1 with the
        // nginx base url.
        setServers({QStringLiteral("主服务器=") + (server.isEmpty() ? nginxBase() + QLatin1Char('/') : server.arg(m_nginx->baseUrl()))});
        TForm_Update w;
        w.show();
        QStringList seen;
        // The callback runs while each box is open, so it sees the button as it stands then; only
        // the first line of the box text is kept.
        m_boxes->whileUp([&](const qen::MessageBoxes::Box &shown) {
            QPushButton *next = button(w, "btn_next");
            seen << shown.text.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('|') + next->text()
                        + (next->isEnabled() ? QStringLiteral("|enabled") : QStringLiteral("|disabled"));
        });
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        // Exactly one box was seen, with the button enabled beneath it.
        QCOMPARE(seen, QStringList{box + QLatin1Char('|') + caption + QStringLiteral("|enabled")});
    }

    // A run that fails leaves nothing that looks busy or finished: no hourglass, an empty bar.
    void failedRunLeavesNoHourglassAndAnEmptyBar_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pictures");
        QTest::newRow("list server not found") << "http://nonexistent.invalid/up/" << "取得升级信息出错！\nnonexistent.invalid：找不到该主机"
                                               << "2";
        QTest::newRow("list missing on the server") << "%1nowhere/" << "取得升级信息出错！\n127.0.0.1:%2：服务器上没有这个文件（HTTP 404 Not Found）"
                                                    << "2";
        QTest::newRow("the last file missing on the server") << "%1pub/" << "" << "1,2";
    }

    void failedRunLeavesNoHourglassAndAnEmptyBar()
    {
        QFETCH(QString, server);
        QFETCH(QString, box);
        QFETCH(QString, pictures);
        // The box text uses replace rather than arg, so rows without %2 pass through unchanged.
        server = server.arg(m_nginx->baseUrl());
        box.replace(QLatin1String("%2"), QString::number(m_nginx->port()));
        serveList(section("setup.bin"));
        // The first server gives a good list for the whole first run, and the second is the row's
        // server for the failing run.
        setServers({QStringLiteral("主服务器=") + nginxBase() + QLatin1Char('/'), QStringLiteral("备用=") + server});
        TForm_Update w;
        w.show();
        auto *bar = child<QProgressBar>(&w, QStringLiteral("Gauge_process"));
        // A whole run first: the bar is full.
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("完成升级"));
        QVERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());

        // Back to the server page, then the second server is chosen.
        QTest::mouseClick(button(w, "btn_pre"), Qt::LeftButton);
        auto *servers = child<QListWidget>(&w, QStringLiteral("ListBox_servers"));
        QTest::mouseClick(servers->viewport(), Qt::LeftButton, {}, servers->visualItemRect(servers->item(1)).center());
        // For the pub/ row the list is swapped between runs, so its last entry, gone.bin, is
        // missing on the server.
        if (server.endsWith(QLatin1String("pub/")))
            serveList(section("lib\\a.txt") + section("gone.bin"));
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);

        if (box.isEmpty())
            QVERIFY(m_boxes->boxes().isEmpty());
        else
            QCOMPARE(m_boxes->texts(), QStringList{box});
        // this-> is needed because the fetched local named pictures hides the helper.
        QCOMPARE(this->pictures(w), pictures);
        // Not full, not the busy stripes of an unknown length.
        QVERIFY2(bar->maximum() > 0, qPrintable(QString::number(bar->maximum())));
        QCOMPARE(bar->value(), bar->minimum());
        // The amount label is back to its bare caption, with no figure after it.
        QCOMPARE(child<QLabel>(&w, QStringLiteral("Label4"))->text(), QStringLiteral("下载数据量："));
        QVERIFY(button(w, "btn_next")->isEnabled());
        QVERIFY(!button(w, "Button2")->isEnabled());
    }

    void emptyFileLeavesTheBarEmptyNotBusy()
    {
        // A zero-length download; the finished run must still leave the bar with a positive
        // maximum, at its minimum.
        writeFile(m_tree.filePath(QStringLiteral("pub/empty.bin")), QByteArray(""));
        serveList(section("empty.bin"));
        setServers({QStringLiteral("主服务器=") + nginxBase() + QLatin1Char('/')});
        TForm_Update w;
        w.show();
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        QCOMPARE(pictures(w), QStringLiteral("1"));
        QCOMPARE(readFile(m_folder->file(QStringLiteral("update/empty.bin"))), QByteArray());
        auto *bar = child<QProgressBar>(&w, QStringLiteral("Gauge_process"));
        QVERIFY2(bar->maximum() > 0, "a maximum of 0 shows the bar busy");
        QCOMPARE(bar->value(), bar->minimum());
    }

    void listIsStoredOnlyFromAWholeAnswer_data()
    {
        // Each row holds the list address, whether update exists beforehand, and the expected
        // start of the reason.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("updateFolder");
        QTest::addColumn<QString>("why");
        QTest::newRow("list missing on the server") << "%1nowhere/" << true << "127.0.0.1:%2：服务器上没有这个文件（HTTP 404 Not Found）";
        // Port 1 refuses the connection; %1 is filled with an empty string, so the address ends in
        // a slash.
        QTest::newRow("server refuses the connection") << "http://127.0.0.1:1/%1" << true << "127.0.0.1:1：连接被拒绝";
        // Without the update folder the fetched list cannot be saved; only the start of that
        // message is fixed.
        QTest::newRow("no update folder") << "%1pub/" << false << "无法保存升级信息：文件 ";
    }

    void listIsStoredOnlyFromAWholeAnswer()
    {
        QFETCH(QString, address);
        QFETCH(bool, updateFolder);
        QFETCH(QString, why);
        why.replace(QLatin1String("%2"), QString::number(m_nginx->port()));
        serveList(section("setup.bin"));
        const QString listPath = m_folder->file(QStringLiteral("update/update.ini"));
        // An earlier stored list must survive the failed fetch unchanged.
        if (updateFolder)
            writeFile(listPath, "[earlier.bin]\r\ndatetime=2026-1-1\r\n");
        else
            QVERIFY(QDir(m_folder->file(QStringLiteral("update"))).removeRecursively());
        // Addresses that start with %1 get the nginx base url, and the others have %1 cleared.
        setServers({QStringLiteral("主服务器=") + (address.startsWith(QLatin1String("%1")) ? address.arg(m_nginx->baseUrl()) : address.arg(QString()))});
        TForm_Update w;
        w.show();
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        // The box and the log say why.
        QCOMPARE(m_boxes->texts().size(), 1);
        QVERIFY2(m_boxes->texts().first().startsWith(QStringLiteral("取得升级信息出错！\n") + why), qPrintable(m_boxes->texts().first()));
        QVERIFY(log(w).contains(QStringLiteral("取得升级信息出错：") + why));
        QCOMPARE(m_boxes->boxes().first().title, QStringLiteral("错误提示"));
        // A failed fetch neither overwrites the earlier list nor creates the update folder.
        if (updateFolder)
            QCOMPARE(readFile(listPath), QByteArray("[earlier.bin]\r\ndatetime=2026-1-1\r\n"));
        else
            QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("update"))));
        QVERIFY(button(w, "btn_next")->isEnabled());
        QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("下一步"));
        QVERIFY(!button(w, "Button2")->isEnabled());
    }
};

QEN_TEST_MAIN(UpdateWizardTest)
#include "UpdateWizardTest.moc"

// A run in progress and the user: "中断下载" skips to the next file, "上一步" ends the whole run,
// closing asks first and then ends the run cleanly; every interrupted part is kept and resumed.
#include "ScriptedServer.h"
#include "TForm_Update.h"
#include "TestKit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

using namespace qen::test;
using qen::updater::TForm_Update;

namespace {
// 400000 bytes in pieces of 4000 every 40 ms takes about 4 s, while passing 20000 bytes takes
// about 200 ms, which leaves time to act mid-file.
const QByteArray kSlow = QByteArray(400000, 's');
const QByteArray kQuick = QByteArray(5000, 'q');
// The slow file is listed first, so an action while it downloads still has the quick file ahead of
// it.
const QByteArray kList = "[slow.bin]\r\ndatetime=2026-12-1 10:00:00\r\n[quick.bin]\r\ndatetime=2026-12-1 10:00:00\r\n";

// Runs `act` once `ready` holds, checked between the window's events while a run goes on.
void whenDuringRun(std::function<bool()> ready, std::function<void()> act)
{
    // Owned by modalWatchers(), so the timer keeps polling after this returns while a click below
    // runs the whole download.
    auto *timer = new QTimer(modalWatchers());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ready, act] {
        if (!ready())
            return;
        // Stopped before act() so the action runs once even if act() itself spins an event loop.
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}
} // namespace

class WizardRunControlTest : public QObject
{
    Q_OBJECT

private:
    // Built fresh in init() for each test and released in cleanup().
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<ScriptedServer> m_server;

    QString slowFile() const { return m_folder->file(QStringLiteral("update/slow.bin")); }
    QString slowPart() const { return slowFile() + QStringLiteral(".part"); }
    // A missing part reads as size 0, so the watchers wait until more than 20000 bytes are on
    // disk.
    qint64 slowSize() const { return QFileInfo(slowPart()).size(); }
    int requestsFor(const QByteArray &method, const QByteArray &target) const
    {
        int n = 0;
        for (const QByteArray &r : m_server->requests())
            n += ScriptedServer::method(r) == method && ScriptedServer::target(r) == target;
        return n;
    }
    static QPushButton *button(TForm_Update &w, const char *name) { return child<QPushButton>(&w, QString::fromLatin1(name)); }
    // Joins the column-0 Qt::UserRole values in row order, so two rows give a string like "2,1".
    static QString pictures(TForm_Update &w)
    {
        auto *rows = child<QTableWidget>(&w, QStringLiteral("ListView_files"));
        QStringList p;
        for (int r = 0; r < rows->rowCount(); ++r)
            p << rows->item(r, 0)->data(Qt::UserRole).toString();
        return p.join(QLatin1Char(','));
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_boxes = std::make_unique<BoxRecorder>();
        // Every target other than the list and quick.bin gets the slow file, served in timed
        // pieces.
        m_server = std::make_unique<ScriptedServer>([](const QByteArray &request) {
            const QByteArray target = ScriptedServer::target(request);
            if (target == "/up/Mzsf.htm")
                return ScriptedAnswer{ScriptedServer::response("200 OK", {"Content-Length: " + QByteArray::number(kList.size())}, kList)};
            if (target == "/up/quick.bin")
                return ScriptedAnswer{ScriptedServer::rangeAnswer(request, kQuick)};
            // About four seconds for the whole slow file, in small pieces.
            ScriptedAnswer a{ScriptedServer::rangeAnswer(request, kSlow)};
            a.pieceSize = 4000;
            a.pieceMs = 40;
            return a;
        });
        QFile chis(m_folder->file(QStringLiteral("chis.ini")));
        QVERIFY(chis.open(QIODevice::WriteOnly));
        // The [update] entry points at this test's server port; the file is flushed when chis goes
        // out of scope.
        chis.write(QStringLiteral("[update]\r\n测试=http://127.0.0.1:%1/up/\r\n").arg(m_server->port()).toUtf8());
    }

    void cleanup()
    {
        // Watchers are cancelled before the server goes, so no pending action runs against a test
        // that has ended.
        cancelModalWatchers();
        m_server.reset();
        m_boxes.reset();
        m_folder.reset();
    }

    void interruptSkipsToTheNextFileAndTheNextRunResumes()
    {
        TForm_Update w;
        w.show();
        // Button2 is clicked once the slow part passes 20000 bytes.
        whenDuringRun([this] { return slowSize() > 20000; }, [&w] { QTest::mouseClick(button(w, "Button2"), Qt::LeftButton); });
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);

        // The first row ends differently from the second: slow.bin was interrupted and quick.bin
        // still downloaded.
        QCOMPARE(pictures(w), QStringLiteral("2,1"));
        QVERIFY(child<QPlainTextEdit>(&w, QStringLiteral("Memo1"))->toPlainText().contains(QStringLiteral("已中断下载;")));
        QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("继续下载"));
        const qint64 kept = slowSize();
        // The part is kept, neither removed nor completed.
        QVERIFY(kept > 20000 && kept < kSlow.size());
        QCOMPARE(readFile(m_folder->file(QStringLiteral("update/quick.bin"))), kQuick);
        // The label shows the last file handled, quick.bin.
        QCOMPARE(child<QLabel>(&w, QStringLiteral("Label4"))->text(), QStringLiteral("共 5,000 字节，已下载 5,000 字节"));

        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        QCOMPARE(pictures(w), QStringLiteral("1,1"));
        QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("完成升级"));
        QCOMPARE(readFile(slowFile()), kSlow);
        QByteArray lastRange;
        for (const QByteArray &r : m_server->requests())
            if (ScriptedServer::method(r) == "GET" && ScriptedServer::target(r) == "/up/slow.bin")
                lastRange = ScriptedServer::header(r, "range");
        // The resumed GET starts exactly at the kept size, not at zero.
        QCOMPARE(lastRange, "bytes=" + QByteArray::number(kept) + "-");
    }

    void backEndsTheWholeRunBeforeNextWorksAgain()
    {
        TForm_Update w;
        w.show();
        // Starts true, so if the watcher never fires the check below fails.
        bool nextEnabledMeanwhile = true;
        QString nextTextMeanwhile;
        whenDuringRun([this] { return slowSize() > 20000; }, [&] {
            QTest::mouseClick(button(w, "btn_pre"), Qt::LeftButton);
            nextEnabledMeanwhile = button(w, "btn_next")->isEnabled();
            // Disabled, it says why: the run is still ending.
            nextTextMeanwhile = button(w, "btn_next")->text();
            // A click while the run unwinds must not start a second run inside it.
            QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        });
        // Returns once the run has unwound after the back click.
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);

        QVERIFY(!nextEnabledMeanwhile);
        QCOMPARE(nextTextMeanwhile, QStringLiteral("正下载文件.."));
        QVERIFY(!w.isRunning());
        QCOMPARE(child<QStackedWidget>(&w, QStringLiteral("Notebook_step"))->currentIndex(), 0);
        QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("下一步"));
        QVERIFY(button(w, "btn_next")->isEnabled());
        QVERIFY(!button(w, "btn_pre")->isEnabled());
        // No quick.bin request: the back click ended the whole run, not just the slow file.
        QCOMPARE(requestsFor("GET", "/up/quick.bin"), 0);
        // One list fetch: the inner click on btn_next did not start a second run.
        QCOMPARE(requestsFor("GET", "/up/Mzsf.htm"), 1);
        QVERIFY(slowSize() > 20000 && slowSize() < kSlow.size());

        // A fresh run from the first page goes all the way.
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        QCOMPARE(pictures(w), QStringLiteral("1,1"));
        QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("完成升级"));
        QCOMPARE(readFile(slowFile()), kSlow);
        // Neither run raised a message box.
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    void closeDuringARunAsksAndEndsCleanly_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes: the run ends and the window closes") << int(QMessageBox::Yes);
        QTest::newRow("no: the run goes on") << int(QMessageBox::No);
    }

    void closeDuringARunAsksAndEndsCleanly()
    {
        QFETCH(int, answer);
        TForm_Update w;
        w.show();
        // Queued before the run, so the box that close() raises is answered at once.
        m_boxes->queueAnswer(answer);
        whenDuringRun([this] { return slowSize() > 20000; }, [&w] { w.close(); });
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);

        // Exactly one box, with this text.
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("正在下载文件，要退出吗？")});
        QCOMPARE(m_boxes->boxes().first().title, QStringLiteral("信息提示"));
        QVERIFY(!w.isRunning());
        if (answer == QMessageBox::Yes) {
            QVERIFY(!w.isVisible());
            // Ended by the answer, not by the download running out: the file stayed a part.
            QVERIFY(slowSize() > 20000 && slowSize() < kSlow.size());
            QCOMPARE(requestsFor("GET", "/up/quick.bin"), 0);
        } else {
            QVERIFY(w.isVisible());
            // With No, the run went on and finished the slow file.
            QCOMPARE(readFile(slowFile()), kSlow);
            QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("完成升级"));
        }
    }

    void progressTextFollowsBytesThatTrickleIn()
    {
        const QByteArray trickle(40, 't');
        const QByteArray list = "[trickle.bin]\r\ndatetime=2026-12-1 10:00:00\r\n";
        ScriptedServer server([&](const QByteArray &request) {
            if (ScriptedServer::target(request) == "/t/Mzsf.htm")
                return ScriptedAnswer{ScriptedServer::response("200 OK", {"Content-Length: " + QByteArray::number(list.size())}, list)};
            ScriptedAnswer a{ScriptedServer::rangeAnswer(request, trickle)};
            // One byte every 50 ms once the head is out.
            a.splitAt = a.bytes.size() - trickle.size();
            a.pieceSize = ScriptedServer::method(request) == "GET" ? 1 : 0;
            a.pieceMs = 50;
            return a;
        });
        QFile chis(m_folder->file(QStringLiteral("chis.ini")));
        QVERIFY(chis.open(QIODevice::WriteOnly));
        chis.write(QStringLiteral("[update]\r\n慢=http://127.0.0.1:%1/t/\r\n").arg(server.port()).toUtf8());
        chis.close();

        TForm_Update w;
        w.show();
        auto *label = child<QLabel>(&w, QStringLiteral("Label4"));
        QStringList seen;
        QTimer sampler;
        // Checks every 5 ms and records the label only when its text changed.
        connect(&sampler, &QTimer::timeout, &w, [&] {
            if (seen.isEmpty() || seen.last() != label->text())
                seen << label->text();
        });
        sampler.start(5);
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        sampler.stop();

        QCOMPARE(pictures(w), QStringLiteral("1"));
        QCOMPARE(label->text(), QStringLiteral("共 40 字节，已下载 40 字节"));
        int steps = 0;
        for (const QString &text : seen)
            steps += text.startsWith(QStringLiteral("共 40 字节，已下载 ")) && text != label->text();
        // Forty bytes over two seconds: the text moves on with them, not only at the end.
        QVERIFY2(steps >= 10, qPrintable(seen.join(QLatin1Char('|'))));
    }

    void closeAfterAWholeRunAsksOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void closeAfterAWholeRunAsksOnce()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        TForm_Update w;
        w.show();
        QTest::mouseClick(button(w, "btn_next"), Qt::LeftButton);
        // The run finished, so the window is in its finished state before close().
        QCOMPARE(button(w, "btn_next")->text(), QStringLiteral("完成升级"));
        m_boxes->queueAnswer(answer);
        w.close();
        // One box after a finished run, not repeated.
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("文件下载已经完成，但并没有更新文件，要退出吗？")});
        // The window stays visible only when the answer was No.
        QCOMPARE(w.isVisible(), !closed);
    }
};

QEN_TEST_MAIN(WizardRunControlTest)
#include "WizardRunControlTest.moc"

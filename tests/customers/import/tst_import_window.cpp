/*
 * Drives the customer import window through its real controls: a click on Button1 opens a file
 * dialog, and the message box that ends the import is answered by modal watchers. Each test then
 * checks what the box said, whether the waiting notice came and went, and how many Customer rows
 * exist. init builds a fresh folder, data module, window and notice form for every test. cleanup
 * cancels the watchers and then frees these in reverse order. importThroughWindow registers its
 * watchers before the click, because the click returns only after the modal file dialog it opens
 * is closed.
 */
#include "ModalDriving.h"
#include "TestKit.h"
#include "Workbooks.h"

#include "TForm40.h"
#include "TForm41.h"

#include "data/TDATA1.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace qen::test;

namespace {

// Types the full path into the file name box, as a user may, and presses "open".
void pickFile(QFileDialog *dialog, const QString &path)
{
    // Finds the dialog's line edit by the object name Qt's own file dialog gives it, so the path
    // is typed into it rather than set through the API.
    auto *edit = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
    edit->setText(path);
    static_cast<QDialog *>(dialog)->accept();
}

// Holds what the ending message box looked like at the moment it came up, copied out by the
// watcher so the test can compare it after the box is gone.
struct Notice {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool active = false;          // the box is the window the user types into
    bool waitingShown = false;    // the stay-on-top "请稍等…" notice still showed over it
};

} // namespace

class ImportWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<TDATA1> m_data;
    std::unique_ptr<TForm40> m_form;
    std::unique_ptr<TForm41> m_notice;

    int customerCount() { return DATA1->AC1.scalar(QStringLiteral("select count(*) from Customer")).toInt(); }

    // Clicks "选择导入文件", picks `path` in the file dialog (or cancels with an empty path) and
    // answers the message box that ends the import, kept in `notice`; `sawNotice` tells whether
    // the waiting notice showed while the import ran.
    void importThroughWindow(const QString &path, Notice *notice = nullptr, bool *sawNotice = nullptr)
    {
        // Set by the watcher once the box has been answered; the wait at the end needs both this
        // and the end of the import, since either can come first.
        bool boxShown = false;
        // An empty path stands for the user cancelling, so the dialog is rejected instead of given
        // a file.
        whenModal<QFileDialog>([path](QFileDialog *d) {
            if (path.isEmpty()) {
                d->reject();
                return;
            }
            pickFile(d, path);
        });
        // A cancelled choice imports nothing and tells nothing.
        if (!path.isEmpty())
            whenModal<QMessageBox>([&](QMessageBox *box) {
                // Read before waiting for activation, so it records whether the notice was still
                // up when the result box first appeared.
                const bool waitingShown = Form41->isVisible();
                // Waits up to 3000 ms for the box to become active; false means it never took the
                // keyboard in that time.
                const bool active = QTest::qWaitForWindowActive(box, 3000);
                if (notice)
                    *notice = {box->windowTitle(), box->text(), box->icon(), active, waitingShown};
                boxShown = true;
                // Accepting ends the box's modal loop, which lets the import finish and
                // isImporting turn false.
                box->accept();
            }, 20000);
        // Returns once the file dialog has been answered by the watcher registered above.
        QTest::mouseClick(m_form->Button1, Qt::LeftButton);
        // The file is chosen; the import starts a second later, under the notice.
        if (sawNotice) {
            // Seen when it comes, however late a loaded machine lets the test look.
            auto *look = new QTimer(m_form.get());
            // Polls every 5 ms from the event loop; parented to the form, so it is freed with the
            // form in cleanup even if the notice never shows.
            look->setInterval(5);
            // The timer itself is the connection's context, so deleting it also drops this slot.
            QObject::connect(look, &QTimer::timeout, look, [look, sawNotice] {
                if (Form41 && Form41->isVisible()) {
                    *sawNotice = true;
                    // The first sighting is enough: polling stops and the flag is never set back
                    // to false.
                    look->deleteLater();
                }
            });
            look->start();
        }
        // A cancelled choice shows no box, so there is nothing to wait for; otherwise up to 20 s
        // for the box and the import to both be done.
        if (!path.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(boxShown && !m_form->isImporting(), 20000);
    }

private slots:
    // The folder is created first and the window last, so the window opens over a data module that
    // already exists.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_data = std::make_unique<TDATA1>();
        m_form = std::make_unique<TForm40>();
        m_notice = std::make_unique<TForm41>();
        m_form->show();
        // Clicks sent before the window is exposed may not reach Button1.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        // Watchers left from a failed test would otherwise answer dialogs of the next one.
        cancelModalWatchers();
        m_form.reset();
        m_notice.reset();
        m_data.reset();
        m_folder.reset();
    }

    // Two data rows give a count of 2; importing the same file again adds both rows once more, for
    // 4, so repeated rows are not merged.
    void successReportsAndAnnounces()
    {
        // The folder name has a space and a bracket, so the path must survive the file dialog
        // unchanged.
        const QString path = m_folder->file(QStringLiteral("导入 文件]/客户.xls"));
        workbooks::write(path, {{QStringLiteral("sheet1"),
                                 {workbooks::standardHeadings(), workbooks::row("甲公司", "张三"),
                                  workbooks::row("乙公司", "李四")}}});
        QSignalSpy imported(m_form.get(), &TForm40::customersImported);
        bool sawNotice = false;
        Notice box;
        importThroughWindow(path, &box, &sawNotice);
        QCOMPARE(box.title, QStringLiteral("提示"));
        QCOMPARE(box.text, QStringLiteral("导入EXCEL成功!"));
        // The success box is expected to carry the Warning icon too.
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(sawNotice, "the notice shows while the import waits to run");
        QVERIFY2(!box.waitingShown, "the notice is gone before the result shows");
        QVERIFY2(box.active, "the result box is the active window");
        QVERIFY(!Form41->isVisible());
        QCOMPARE(imported.count(), 1);
        QCOMPARE(customerCount(), 2);
        QVERIFY(m_form->isVisible());
        QVERIFY(m_form->Button1->isEnabled());

        // Another file right away.
        Notice again;
        importThroughWindow(path, &again);
        QCOMPARE(again.text, QStringLiteral("导入EXCEL成功!"));
        QCOMPARE(customerCount(), 4);
        QCOMPARE(imported.count(), 2);
    }

    // Row 1 holds the headings, row 2 a valid customer, and row 3 a name of 51 characters, so the
    // reason names row 3, column B; the count of 0 shows the valid row 2 is not kept either.
    void failureWarnsWithTheReasonAndImportsNothing()
    {
        const QString path = m_folder->file(QStringLiteral("客户.xls"));
        workbooks::write(path, {{QStringLiteral("sheet1"),
                                 {workbooks::standardHeadings(), workbooks::row("甲公司", "张三"),
                                  workbooks::row("乙公司", QString(51, QChar(u'名')))}}});
        QSignalSpy imported(m_form.get(), &TForm40::customersImported);
        Notice box;
        importThroughWindow(path, &box);
        QCOMPARE(box.title, QStringLiteral("警告"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.startsWith(QStringLiteral("批量导入EXCEL失败!")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("第 3 行 B 列（姓名）")), qPrintable(box.text));
        QVERIFY(!box.waitingShown);
        QVERIFY(box.active);
        QCOMPARE(imported.count(), 0);
        QCOMPARE(customerCount(), 0);
        QVERIFY(!Form41->isVisible());
    }

    void cancellingTheChoiceDoesNothing()
    {
        importThroughWindow(QString());
        // Waits 1300 ms, longer than the one-second delay before an import starts, so a wrongly
        // started timer would have fired by now.
        QTest::qWait(1300);
        QVERIFY(!Form41->isVisible());
        QVERIFY(!m_form->Timer1->isActive());
        QVERIFY(m_form->Button1->isEnabled());
        QCOMPARE(customerCount(), 0);
    }

    // The custom dataset is open while the window is shown, closed by close(), and opened again by
    // show().
    void customDatasetOpenWhileShownClosedAfter()
    {
        QVERIFY(DATA1->custom->isActive());
        m_form->close();
        QVERIFY(!DATA1->custom->isActive());
        m_form->show();
        QVERIFY(DATA1->custom->isActive());
    }

    void largeSheetShowsProgressAndKeepsTheWindowResponsive()
    {
        QJsonArray rows{workbooks::standardHeadings()};
        // 6000 rows are enough that the import spans many turns of the event loop.
        for (int i = 0; i < 6000; ++i)
            rows.append(workbooks::row(QStringLiteral("公司%1").arg(i), QStringLiteral("客户%1").arg(i), "经理",
                                       "010-1234", 13800000000.0 + i));
        const QString path = m_folder->file(QStringLiteral("大表.xls"));
        workbooks::write(path, {{QStringLiteral("sheet1"), rows}});

        // A timer of the window's own keeps ticking while the rows go in.
        int ticksDuringImport = 0;
        int largestProgress = 0;
        QTimer probe;
        // An interval of 0 fires whenever the event loop is free; ticks are counted only while
        // isImporting is true.
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (!m_form->isImporting())
                return;
            ++ticksDuringImport;
            if (Form41->ProgressBar1->isVisible())
                largestProgress = std::max(largestProgress, Form41->ProgressBar1->value());
        });
        probe.start();
        Notice box;
        importThroughWindow(path, &box);
        probe.stop();
        QCOMPARE(box.text, QStringLiteral("导入EXCEL成功!"));
        QCOMPARE(customerCount(), 6000);
        // More than 3 ticks means the event loop kept running during the import instead of being
        // blocked until the end.
        QVERIFY2(ticksDuringImport > 3, qPrintable(QString::number(ticksDuringImport)));
        QVERIFY(largestProgress > 0);
    }

    // Timer1 being active marks the moment the file is chosen but the import has not started;
    // close() is refused then, and the import still runs to its one row.
    void closingIsRefusedWhileImporting()
    {
        const QString path = m_folder->file(QStringLiteral("客户.xls"));
        workbooks::write(path, {{QStringLiteral("sheet1"), {workbooks::standardHeadings(), workbooks::row("甲", "乙")}}});
        whenModal<QFileDialog>([path](QFileDialog *d) {
            pickFile(d, path);
        });
        QTest::mouseClick(m_form->Button1, Qt::LeftButton);
        QTRY_VERIFY(m_form->Timer1->isActive());
        m_form->close();
        QVERIFY2(m_form->isVisible(), "the chosen file is imported before the window closes");
        // Registered after the refused close, because the box only comes once Timer1 fires and the
        // import ends.
        whenModal<QMessageBox>([](QMessageBox *box) { box->accept(); }, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_form->Timer1->isActive() && !m_form->isImporting() && !Form41->isVisible(), 20000);
        QCOMPARE(customerCount(), 1);
        // Once the import is finished and the notice is gone, the same close() is accepted.
        m_form->close();
        QVERIFY(!m_form->isVisible());
    }
};

QEN_TEST_MAIN(ImportWindowTest)
#include "tst_import_window.moc"

// Tests that the kit's dialog watchers judge: run one or two at a time by tst_modal_watchers,
// which reads the verdicts.
#include "TestKit.h"

#include <QDialog>
#include <QTimer>

using namespace qen::test;

namespace {
// Opens a modal dialog shortly, as a click would; the watcher closes it.
void openDialogSoon()
{
    QTimer::singleShot(20, [] {
        QDialog dialog;
        QTimer::singleShot(3000, &dialog, &QDialog::reject);
        dialog.exec();
    });
}
} // namespace

class ModalWatcherProbe : public QObject
{
    Q_OBJECT

private slots:
    void requiredCame()
    {
        bool answered = false;
        whenModal<QDialog>([&answered](QDialog *d) { answered = true; d->reject(); }, 2000);
        openDialogSoon();
        QTRY_VERIFY(answered);
    }
    void requiredTimedOut()
    {
        whenModal<QDialog>([](QDialog *d) { d->reject(); }, 100);
        QTest::qWait(400);
    }
    void optionalNeverCame()
    {
        whenModal<QDialog>([](QDialog *d) { d->reject(); }, 100, ModalWatch::Optional);
        onNextModal([](QWidget *w) { w->close(); }, 5000, ModalWatch::Optional);
        QTest::qWait(400);
        cancelModalWatchers();
    }
    void requiredCancelled() { onNextModal([](QWidget *w) { w->close(); }); cancelModalWatchers(); }
    void deletedByCaller() { delete onNextModal([](QWidget *w) { w->close(); }); QTest::qWait(50); }
    void requiredLeftBehind() { onNextModal([](QWidget *w) { w->close(); }); }
    void laterTestWaits() { QTest::qWait(100); }
};

QEN_TEST_MAIN(ModalWatcherProbe)
#include "modal_watcher_probe.moc"

// A dialog watcher whose dialog never came fails the test that set it, unless it is optional.
#include "TestKit.h"

#include <QProcess>

class ModalWatchersTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row names the probe functions to run in one process, whether that run must fail, and
    // which probe function the failure message must name.
    void verdicts_data()
    {
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("named");
        QTest::newRow("dialog came") << QStringList{"requiredCame"} << false << QString();
        QTest::newRow("timed out") << QStringList{"requiredTimedOut"} << true << "requiredTimedOut";
        QTest::newRow("optional, never came") << QStringList{"optionalNeverCame"} << false << QString();
        QTest::newRow("cancelled in cleanup") << QStringList{"requiredCancelled"} << true << "requiredCancelled";
        QTest::newRow("stopped by its test") << QStringList{"deletedByCaller"} << false << QString();
        // The second function only waits, so the first one's watcher times out while a later test
        // runs, and the verdict must still name the test that set it.
        QTest::newRow("test ended, next one waits")
            << QStringList{"requiredLeftBehind", "laterTestWaits"} << true << "requiredLeftBehind";
        QTest::newRow("left waiting by the last test") << QStringList{"requiredLeftBehind"} << true << "requiredLeftBehind";
    }
    void verdicts()
    {
        QFETCH(QStringList, functions);
        QFETCH(bool, fails);
        QFETCH(QString, named);
        QProcess probe;
        // Merged channels put the probe's standard error into the same output, which is both
        // searched and printed when a check fails.
        probe.setProcessChannelMode(QProcess::MergedChannels);
        // The function names are passed as arguments, so QTest runs only those functions, in the
        // order given.
        probe.start(QStringLiteral(MODAL_WATCHER_PROBE), functions);
        QVERIFY(probe.waitForFinished(30000));
        const QString output = QString::fromUtf8(probe.readAll());
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // A QTest run exits nonzero when any of its functions failed.
        QVERIFY2((probe.exitCode() != 0) == fails, qPrintable(output));
        if (fails) {
            QVERIFY2(output.contains(QLatin1String("never saw its dialog")), qPrintable(output));
            QVERIFY2(output.contains(QLatin1String("set in ") + named), qPrintable(output));
        }
    }
};

QTEST_MAIN(ModalWatchersTest)
#include "tst_modal_watchers.moc"

// Started as root without the set-up script's environment, the program's web views still run:
// the program turns the engine's sandbox off itself.
#include "TestKit.h"

#include <QProcess>
#include <QtTest>

#include <unistd.h>

class WebEngineStartTest : public QObject
{
    Q_OBJECT

private slots:
    void webViewOpensAsRootWithoutTheScriptsEnvironment()
    {
        if (::geteuid() != 0)
            QSKIP("only root meets the sandbox's refusal");
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        // Both switches are removed, so any sandbox change must come from the program's own
        // preparation.
        bare.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        bare.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        // The offscreen platform lets the view show without a display.
        bare.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(bare);
        // Merged channels put the engine's error output into the failure message.
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(WEB_VIEW_START), {QStringLiteral("prepared")});
        // The 90-second wait outlasts the helper's own 60-second exit, so a hang ends as exit code
        // 3 with its output.
        QVERIFY(program.waitForFinished(90000));
        const QByteArray output = program.readAll();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0 && output.contains("loaded 1"), output.constData());
    }
};

QEN_TEST_MAIN(WebEngineStartTest)
#include "tst_web_engine_start.moc"

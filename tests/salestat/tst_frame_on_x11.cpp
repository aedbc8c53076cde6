// The sales statistics window under a window manager: fixed in size, it offers close and
// minimise on its title bar, never maximise.
#include "RealXServer.h"
#include "TestKit.h"

#include "TForm1.h"

#include <QtTest>

using namespace qen::test;

class FrameOnX11Test final : public QObject
{
    Q_OBJECT

private slots:
    void titleBarOffersCloseAndMinimise()
    {
        TempProgramFolder folder;
        qen::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(QTest::qWaitFor([&] { return !RealXServer::property(form.winId(), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")).isEmpty(); }, 5000));
        QCOMPARE(RealXServer::titleBarFunctions(form.winId()), QStringList({"close", "minimise"}));
    }
};

QEN_X11_TEST_MAIN(FrameOnX11Test, )
#include "tst_frame_on_x11.moc"

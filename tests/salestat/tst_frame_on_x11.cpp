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
        QCOMPARE(RealXServer::titleBarFunctionsShown(&form), QStringList({"close", "minimise"}));
    }
};

QEN_X11_TEST_MAIN(FrameOnX11Test, )
#include "tst_frame_on_x11.moc"

// The updater's window under a window manager: fixed in size, it offers close and minimise on
// its title bar, never maximise.
#include "RealXServer.h"
#include "TestKit.h"

#include "TForm_Update.h"

#include <QtTest>

using namespace qen::test;

class FrameOnX11Test final : public QObject
{
    Q_OBJECT

private slots:
    void titleBarOffersCloseAndMinimise()
    {
        TempProgramFolder folder;
        qen::updater::TForm_Update w;
        QCOMPARE(RealXServer::titleBarFunctionsShown(&w), QStringList({"close", "minimise"}));
    }
};

QEN_X11_TEST_MAIN(FrameOnX11Test, )
#include "FrameOnX11Test.moc"

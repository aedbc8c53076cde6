// A program that exports the deals of a program folder and is killed part way: "rows" kills
// itself while the rows are being written, "watch" waits for the test to kill it.
#include "TestKit.h"

#include "export/gui/DealExport.h"
#include "gui/DesktopOpener.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include <QApplication>
#include <QProgressDialog>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    qen::ProgramFolder::setPath(args.at(1));
    qen::Connection conn;
    conn.open(QStringLiteral("data/qendata.mdb"));
    qen::Dataset deals(&conn, QStringLiteral("gmcp"));
    deals.reopen(QStringLiteral("select * from gmcp"));
    qen::DealExport::setExportFolder(args.at(2));
    qen::DesktopOpener::setOpenHook([](const QUrl &) {});
    qen::test::BoxRecorder boxes;
    if (args.at(3) == QLatin1String("rows")) {
        qen::DealExport::setProgressDelay(0);
        qen::test::watchModal([](QWidget *w) {
            auto *bar = qobject_cast<QProgressDialog *>(w);
            return bar && bar->value() > 0 && bar->value() < bar->maximum();
        }, [](QWidget *) { std::raise(SIGKILL); }, 60000);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const QString written = qen::DealExport::run(nullptr, deals);
    std::printf("done %s\n", written.toUtf8().constData());
    return 0;
}

/*
 * Starts the suite application, makes the program folder the working directory, and shows the
 * update window.
 */
#include "TForm_Update.h"

#include "gui/SuiteApplication.h"
#include "settings/ProgramFolder.h"

#include <QDir>

int main(int argc, char **argv)
{
    qen::SuiteApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DalvinorUpdateManager"));
    QDir::setCurrent(qen::ProgramFolder::path());
    qen::updater::TForm_Update window;
    window.show();
    return app.exec();
}

/*
 * Starts the template manager: it names the application and its message boxes, makes the
 * executable's folder current, then shows the main window, or exits with 1 when that window cannot
 * be built.
 */
#include "TForm1.h"
#include "gui/MessageBoxes.h"
#include "gui/SuiteApplication.h"

#include <QDir>
#include <exception>
#include <memory>

int main(int argc, char **argv)
{
    qen::SuiteApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Stenwright"));
    qen::MessageBoxes::setApplicationTitle(QStringLiteral("模板管理"));
    // Relative paths then resolve against the executable's folder, wherever the program was
    // started from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    std::unique_ptr<stenwright::TForm1> window;
    try {
        window = std::make_unique<stenwright::TForm1>();
    } catch (const std::exception &e) {
        // Without the template store there is nothing to show.
        qen::MessageBoxes::error(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
    window->show();
    return app.exec();
}

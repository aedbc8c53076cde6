/*
 * Starts the template printer: names the application, makes the program's folder current so the
 * relative data paths resolve, then builds the main window. A constructor error is shown and the
 * program exits with 1.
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
    QCoreApplication::setApplicationName(QStringLiteral("Stenmuse"));
    qen::MessageBoxes::setApplicationTitle(QStringLiteral("选择使用已有模板"));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    std::unique_ptr<stenmuse::TForm1> window;
    try {
        window = std::make_unique<stenmuse::TForm1>();
    } catch (const std::exception &e) {
        // Without the template store there is nothing to show.
        qen::MessageBoxes::error(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
    window->show();
    return app.exec();
}

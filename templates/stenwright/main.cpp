#include "TForm1.h"
#include "gui/MessageBoxes.h"
#include "gui/SuiteApplication.h"
#include "store/DbError.h"

#include <QDir>
#include <memory>

int main(int argc, char **argv)
{
    qen::SuiteApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("模板管理"));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    std::unique_ptr<stenwright::TForm1> window;
    try {
        window = std::make_unique<stenwright::TForm1>();
    } catch (const qen::DbError &e) {
        qen::MessageBoxes::error(nullptr, e.message());
        return 1;
    }
    window->show();
    return app.exec();
}

/*
 * Starts the diary program: creates the diary window, shows the error and exits with 1 if its
 * database cannot be opened, creates the shared delete and save dialogs, then runs the event loop.
 */
#include "TForm_rj.h"

#include "gui/MessageBoxes.h"
#include "gui/SharedDialogs.h"
#include "gui/SuiteApplication.h"

#include <memory>

int main(int argc, char **argv)
{
    qen::SuiteApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Jornalo"));

    std::unique_ptr<TForm_rj> form;
    try {
        form = std::make_unique<TForm_rj>();
    } catch (const std::exception &e) {
        // Without its database the diary has nothing to show.
        qen::MessageBoxes::error(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
    qen::createSharedDialogs(qen::SharedDialogSet(qen::SharedDialog::Delete) | qen::SharedDialog::Save, form.get());
    form->show();
    return app.exec();
}

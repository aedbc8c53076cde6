#include "TForm1.h"

#include "gui/MessageBoxes.h"
#include "gui/SuiteApplication.h"
#include "store/DbError.h"

int main(int argc, char **argv)
{
    qen::SuiteApplication app(argc, argv);
    // The title of its plain and error boxes; no display name, which Qt would append to every title.
    qen::MessageBoxes::setApplicationTitle(QStringLiteral("销售统计"));
    try {
        qen::TForm1 form;
        form.show();
        return app.exec();
    } catch (const qen::DbError &e) {
        // Without its database the program has nothing to show.
        qen::MessageBoxes::error(nullptr, e.message());
        return 1;
    }
}

/*
 * Builds the shared dialogs a test's windows use, and on teardown settles any waiting modal
 * watchers before destroying those dialogs.
 */
#include "ProgramDataFixture.h"

namespace qen::test {

ProgramDataFixture::ProgramDataFixture(SharedDialogSet dialogs)
{
    createSharedDialogs(dialogs);
}

ProgramDataFixture::~ProgramDataFixture()
{
    cancelModalWatchers();
    destroySharedDialogs();
}

QString ProgramDataFixture::addCustomer(const QString &name)
{
    data.AC1.exec(QStringLiteral("insert into Customer (name) values (?)"), {name});
    return QString::number(data.AC1.lastInsertId());
}

} // namespace qen::test

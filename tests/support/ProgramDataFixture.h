#pragma once

#include "TestKit.h"

#include "data/TDATA1.h"
#include "gui/SharedDialogs.h"

namespace qen::test {

// What a window of the program stands on: a fresh program folder, the data module open on it,
// message boxes recorded and the shared dialogs the window calls. A test's own fixture derives
// from it and adds its windows as members, so they go before the shared dialogs and the data.
class ProgramDataFixture
{
public:
    explicit ProgramDataFixture(SharedDialogSet dialogs = AllSharedDialogs);
    ~ProgramDataFixture();
    ProgramDataFixture(const ProgramDataFixture &) = delete;
    ProgramDataFixture &operator=(const ProgramDataFixture &) = delete;

    // A customer with nothing but a name; its key.
    QString addCustomer(const QString &name);

    TempProgramFolder folder;
    TDATA1 data;
    BoxRecorder boxes;
};

} // namespace qen::test

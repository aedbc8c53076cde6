#include "LedgerProgram.h"
#include "gui/MessageBoxes.h"
#include "gui/SuiteApplication.h"

int main(int argc, char **argv)
{
    qen::SuiteApplication app(argc, argv);
    // The title of its plain and error boxes; no display name, which Qt would append to every title.
    qen::MessageBoxes::setApplicationTitle(QStringLiteral("收支明细表"));
    return ledger::runLedger();
}

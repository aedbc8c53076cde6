#include "LedgerProgram.h"
#include "gui/SuiteApplication.h"

int main(int argc, char **argv)
{
    qen::SuiteApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("收支明细表"));
    return ledger::runLedger();
}

#pragma once

#include <memory>

class QObject;

namespace ledger {

// The ledger program's windows, created in its fixed order and freed together. Construction
// throws when the ledger database cannot be opened.
class LedgerProgram final
{
public:
    LedgerProgram();
    ~LedgerProgram();
    LedgerProgram(const LedgerProgram &) = delete;
    LedgerProgram &operator=(const LedgerProgram &) = delete;

    // Shows the main window; the program ends when it closes.
    void show();

private:
    std::unique_ptr<QObject> m_owner;
};

// The program's start: creates the windows, shows the main window and runs until it closes.
int runLedger();

} // namespace ledger

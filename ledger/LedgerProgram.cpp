/*
 * Creates the ledger's data module and windows in a fixed order and frees them together. m_owner
 * owns the data module; each window is given an earlier window as its parent argument, with
 * FormCW2 first. runLedger reports a failed construction and returns 1; otherwise it shows FormCW2
 * and runs the event loop.
 */
#include "LedgerProgram.h"

#include "TDM4.h"
#include "TFormCW1.h"
#include "TFormCW2.h"
#include "TFormCWLX.h"
#include "TFormCWSZFX.h"
#include "TFormCWWLDW.h"
#include "TFormCWZH.h"
#include "TFormCWdelete.h"
#include "gui/MessageBoxes.h"
#include "gui/SharedDialogs.h"
#include "store/DbError.h"

#include <QApplication>

namespace ledger {

LedgerProgram::LedgerProgram()
    : m_owner(std::make_unique<QObject>())
{
    // The data module comes first: every window binds to its datasets.
    new TDM4(m_owner.get());
    try {
        new TFormCW2;
        new TFormCW1(FormCW2);
        new TFormCWLX(FormCW1);
        new TFormCWWLDW(FormCW1);
        new TFormCWZH(FormCW1);
        new TFormCWdelete(FormCW2);
        new TFormCWSZFX(FormCW2);
        qen::createSharedDialogs(qen::SharedDialog::Input, FormCW2);
    } catch (...) {
        delete FormCW2;
        throw;
    }
}

LedgerProgram::~LedgerProgram()
{
    // The windows go before the data module they bind to.
    delete FormCW2;   // owns the dialogs
    m_owner.reset();
}

void LedgerProgram::show()
{
    FormCW2->show();
}

int runLedger()
{
    std::unique_ptr<LedgerProgram> program;
    try {
        program = std::make_unique<LedgerProgram>();
    } catch (const std::exception &e) {
        qen::MessageBoxes::error(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
    program->show();
    return QApplication::exec();
}

} // namespace ledger

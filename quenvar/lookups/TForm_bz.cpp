/*
 * Hands the lookup editor the bz dataset and its bz column with the default layout, and registers
 * the instance as Form_bz.
 */
#include "TForm_bz.h"

#include "data/TDATA1.h"

TForm_bz *Form_bz = nullptr;

namespace {
qen::LookupListEditor::Member member()
{
    qen::LookupListEditor::Member m{"Form_bz", QStringLiteral("货币种类管理"), DATA1->bz, QStringLiteral("bz")};
    return m;
}
} // namespace

TForm_bz::TForm_bz(QWidget *parent)
    : LookupListEditor(member(), parent)
{
    Form_bz = this;
}

TForm_bz::~TForm_bz()
{
    if (Form_bz == this)
        Form_bz = nullptr;
}

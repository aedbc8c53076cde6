/*
 * Hands the lookup editor the chfl dataset with its fl column and the default layout, and
 * registers the instance as Form_chfl.
 */
#include "TForm_chfl.h"

#include "data/TDATA1.h"

TForm_chfl *Form_chfl = nullptr;

namespace {
qen::LookupListEditor::Member member()
{
    qen::LookupListEditor::Member m{"Form_chfl", QStringLiteral("客户分类管理"), DATA1->chfl, QStringLiteral("fl")};
    return m;
}
} // namespace

TForm_chfl::TForm_chfl(QWidget *parent)
    : LookupListEditor(member(), parent)
{
    Form_chfl = this;
}

TForm_chfl::~TForm_chfl()
{
    if (Form_chfl == this)
        Form_chfl = nullptr;
}

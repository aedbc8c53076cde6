/*
 * Hands the lookup editor the bfmd dataset and column with the default layout, and registers the
 * instance as Form_bfmd while it lives.
 */
#include "TForm_bfmd.h"

#include "data/TDATA1.h"

TForm_bfmd *Form_bfmd = nullptr;

namespace {
qen::LookupListEditor::Member member()
{
    qen::LookupListEditor::Member m{"Form_bfmd", QStringLiteral("拜访目的"), DATA1->bfmd, QStringLiteral("bfmd")};
    return m;
}
} // namespace

TForm_bfmd::TForm_bfmd(QWidget *parent)
    : LookupListEditor(member(), parent)
{
    Form_bfmd = this;
}

TForm_bfmd::~TForm_bfmd()
{
    if (Form_bfmd == this)
        Form_bfmd = nullptr;
}

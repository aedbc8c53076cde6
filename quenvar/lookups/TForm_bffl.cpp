/*
 * Hands the lookup editor the bffl dataset and column, raises the client height to 379 and the
 * grid width to 201, and registers as Form_bffl.
 */
#include "TForm_bffl.h"

#include "data/TDATA1.h"

TForm_bffl *Form_bffl = nullptr;

namespace {
qen::LookupListEditor::Member member()
{
    qen::LookupListEditor::Member m{"Form_bffl", QStringLiteral("拜访类别管理"), DATA1->bffl, QStringLiteral("bffl")};
    m.clientHeight = 379;
    m.gridWidth = 201;
    return m;
}
} // namespace

TForm_bffl::TForm_bffl(QWidget *parent)
    : LookupListEditor(member(), parent)
{
    Form_bffl = this;
}

TForm_bffl::~TForm_bffl()
{
    if (Form_bffl == this)
        Form_bffl = nullptr;
}

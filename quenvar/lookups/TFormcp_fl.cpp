/*
 * Hands the lookup editor the cpfl dataset and its fl column with enterInGrid turned off, so only
 * double-click runs a change; registers as Formcp_fl.
 */
#include "TFormcp_fl.h"

#include "data/TDATA1.h"

TFormcp_fl *Formcp_fl = nullptr;

namespace {
qen::LookupListEditor::Member member()
{
    qen::LookupListEditor::Member m{"Formcp_fl", QStringLiteral("产品分类管理"), DATA1->cpfl, QStringLiteral("fl")};
    m.enterInGrid = false;
    return m;
}
} // namespace

TFormcp_fl::TFormcp_fl(QWidget *parent)
    : LookupListEditor(member(), parent)
{
    Formcp_fl = this;
}

TFormcp_fl::~TFormcp_fl()
{
    if (Formcp_fl == this)
        Formcp_fl = nullptr;
}

/*
 * Hands the lookup editor the city dataset and its city column with the default layout, and
 * registers the instance as Form34.
 */
#include "TForm34.h"

#include "data/TDATA1.h"

TForm34 *Form34 = nullptr;

namespace {
qen::LookupListEditor::Member member()
{
    qen::LookupListEditor::Member m{"Form34", QStringLiteral("籍贯设置"), DATA1->city, QStringLiteral("city")};
    return m;
}
} // namespace

TForm34::TForm34(QWidget *parent)
    : LookupListEditor(member(), parent)
{
    Form34 = this;
}

TForm34::~TForm34()
{
    if (Form34 == this)
        Form34 = nullptr;
}

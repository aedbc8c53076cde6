/*
 * The product chooser: it sets up the shared chooser over Form1->cp with three search fields,
 * detail fields and grid columns. The price's currency sits in an uncaptioned field right beside
 * the price, and the introduction is a multi-line field. Printing takes the current product's
 * qenid and name and fills the template chosen from Form1's list. Form1 and its cp dataset must
 * exist before this is built.
 */
#include "TForm4.h"

#include "PrintJob.h"
#include "TForm1.h"
#include "store/Dataset.h"
#include "store/TemplateFill.h"

using namespace qen;

namespace stenmuse {

TForm4 *Form4 = nullptr;

// false makes "请选择" go unanswered. The currency field starts at 184, just past the price field's
// 90 + 90, so the two read as one value.
TForm4::TForm4(QWidget *parent)
    : RecordChooser({Form1->cp,
                     QStringLiteral("cp"),
                     {{QStringLiteral("产品名称"), {QStringLiteral("cpname")}},
                      {QStringLiteral("产品编号"), {QStringLiteral("cpbh")}},
                      {QStringLiteral("价格"), {QStringLiteral("cpjg")}}},
                     {{QStringLiteral("产品编号："), QStringLiteral("cpbh"), {90, 285, 150, 22}},
                      {QStringLiteral("产品名称："), QStringLiteral("cpname"), {90, 315, 150, 22}},
                      {QStringLiteral("产品价格："), QStringLiteral("cpjg"), {90, 345, 90, 22}},
                      {QString(), QStringLiteral("cpjgb"), {184, 345, 56, 22}},
                      {QStringLiteral("产品介绍："), QStringLiteral("cpjs"), {330, 285, 240, 140}, true}},
                     false,
                     {qen::GridColumn::fitting(QStringLiteral("cpname"), QStringLiteral("产品名称"), qen::GridSample::Company),
                      qen::GridColumn::fitting(QStringLiteral("cpbh"), QStringLiteral("产品编号"), QStringLiteral("CP-2024-0001")),
                      qen::GridColumn::fitting(QStringLiteral("cpjg"), QStringLiteral("价格"), qen::GridSample::Money),
                      qen::GridColumn::fitting(QStringLiteral("cpjgb"), QStringLiteral("币种"), qen::GridSample::Currency),
                      qen::GridColumn::fitting(QStringLiteral("cpjs"), QStringLiteral("产品介绍"), {})}},
                    parent)
{
    setObjectName(QStringLiteral("Form4"));
    Form4 = this;
}

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}

void TForm4::Button4Click()
{
    // Without a current product there is no key to fill the template with.
    if (!hasCurrentRecord())
        return;
    const QString path = PrintJob::templateOfCurrentRow(this);
    if (path.isEmpty())
        return;
    const QString key = dataset()->fieldText(QStringLiteral("qenid"));
    // Both key and name are read before the fill, from the same current row.
    const QString name = dataset()->fieldText(QStringLiteral("cpname"));
    PrintJob::run(this, [&] { return templates::TemplateFill(Form1->AC2, Form1->AC1).writeProductCopy(path, key, name); });
}

} // namespace stenmuse

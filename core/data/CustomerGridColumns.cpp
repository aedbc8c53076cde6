/*
 * Builds the fixed list of seven customer columns, each a field name, a Chinese title and a width
 * in characters. The id column is centred, and the three phone columns carry a phone or mobile
 * sample.
 */
#include "CustomerGridColumns.h"

namespace qen {

GridColumns customerGridColumns()
{
    return {GridColumn::chars(QStringLiteral("qenid"), QStringLiteral("编号"), 4).centred(),
            GridColumn::chars(QStringLiteral("name"), QStringLiteral("客户姓名"), 12),
            GridColumn::chars(QStringLiteral("nickname"), QStringLiteral("昵称"), 12),
            GridColumn::chars(QStringLiteral("compname"), QStringLiteral("公司名称"), 35),
            GridColumn::chars(QStringLiteral("phoneOffice"), QStringLiteral("公司电话"), 15).keeping(GridSample::Phone),
            GridColumn::chars(QStringLiteral("phoneHome"), QStringLiteral("私人电话"), 15).keeping(GridSample::Phone),
            GridColumn::chars(QStringLiteral("sj"), QStringLiteral("手机"), 12).keeping(GridSample::Mobile)};
}

} // namespace qen

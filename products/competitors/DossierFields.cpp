/*
 * Describes the competitor dossier as data: the titles of its twelve pages, a heading used only by
 * the last page, and one static table. Each table row gives a control name, its page, the column
 * it stores to, the kind of control and the caption. Some rows add a number or a choice string.
 * The Page enumerators follow the order of pageTitles, so a row's page value indexes that list.
 */
#include "DossierFields.h"

namespace qen::Dossier {
namespace {
// Background is 0 and Review is 11, matching the positions of the titles in pageTitles.
enum Page { Background, Size, Finance, Pricing, People, Position, Plans, Performance, Standing, Sources, War, Review };

// Short aliases that keep the table rows readable. The two rarer kinds, Choice and Date, are
// spelled out in full.
constexpr FieldKind E = FieldKind::Edit;
constexpr FieldKind M = FieldKind::Memo;
} // namespace

QStringList pageTitles()
{
    return {QStringLiteral("公司背景"), QStringLiteral("具体规模"), QStringLiteral("投资评估"), QStringLiteral("订价"),
            QStringLiteral("公司成员"), QStringLiteral("定位"), QStringLiteral("计划"), QStringLiteral("表现"),
            QStringLiteral("地位"), QStringLiteral("盘查资料"), QStringLiteral("敌我的战争"), QStringLiteral("事后检讨")};
}

// Only the review page has a heading; every other page gets an empty QString. The heading
// announces five items, matching the five review rows captioned "1." to "5.".
QString pageHeading(int page)
{
    return page == Review ? QStringLiteral("如果能将下列5件事做好，我们就能打败这个竞争对手：") : QString();
}

// The rows are not grouped by page: "www" (Background) follows the Size rows, and the Finance date
// row comes last. A row's page member places it, not its position in the list. The only Choice row
// lists its items as "是|否", and the only Date row is the Finance one.
FieldTable fields()
{
    // The control of each answer is named after its column.
    static const FieldSpec list[] = {
        {"jzcomname", Background, "jzcomname", E, "公司名称：", 50},
        {"jzcomzname", Background, "jzcomzname", E, "总公司地址：", 200},
        {"jzcomdname", Background, "jzcomdname", M, "子公司抑或独资公司："},
        {"jzcomyess", Background, "jzcomyess", FieldKind::Choice, "上市公司/非上市公司：", 0, "是|否"},
        {"jzcomshum", Size, "jzcomshum", E, "拥有工厂数目："},
        {"jzgongcdz", Size, "jzgongcdz", E, "工厂地址："},
        {"www", Background, "www", E, "公司网址：", 100},
        {"jzrenshu", Size, "jzrenshu", E, "员工人数："},
        {"jzfuudi", Size, "jzfuudi", E, "能提供最佳服务的地理区："},
        {"jzfuudiyiban", Size, "jzfuudiyiban", E, "能提供一般服务的地理区："},
        {"jzyiye", Finance, "jzyiye", E, "去年营业额："},
        {"jzjirun", Finance, "jzjirun", E, "去年利润："},
        {"jzguoqbx", Finance, "jzguoqbx", M, "过去两三年的表现："},
        {"jzbuxcmoney", Finance, "jzbuxcmoney", M, "任何不寻常的财务动态(例如大笔存货等)："},
        {"jzfuzai", Finance, "jzfuzai", E, "负债比例："},
        {"jzmoneycuz", Finance, "jzmoneycuz", M, "整体财务状况(优中劣)："},
        {"jzjiagup", Pricing, "jzjiagup", M, "价格走向：高价位高而硬："},
        {"jzjiagdown", Pricing, "jzjiagdown", M, "低价位乱杀价："},
        {"jzjiagfy", Pricing, "jzjiagfy", M, "面对价格竞争时会采取什么反应？"},
        {"jzgonghui", People, "jzgonghui", E, "有无工会组织："},
        {"jzgongshiren", People, "jzgongshiren", M, "公司最重要的人士是谁？职位？"},
        {"jzgongshisy", People, "jzgongshisy", M, "这家公司的声誉如何？"},
        {"jzmubiao", Position, "jzmubiao", M, "目标市场："},
        {"jztebie", Position, "jztebie", M, "特别的产品："},
        {"jzduanqi", Position, "jzduanqi", M, "公司短期策略："},
        {"jzchangqi", Position, "jzchangqi", M, "公司长期策略："},
        {"jzgongsdiwei", Plans, "jzgongsdiwei", M, "这家公司很积极地想保有现有的地位，并向上成长吗？"},
        {"jzgonghgong", Plans, "jzgonghgong", M, "他们是否想合并其他公司："},
        {"jznewcangp", Plans, "jznewcangp", M, "有无发展新产品或服务项目："},
        {"jzpinjtime", Performance, "jzpinjtime", E, "平均送货时间："},
        {"jzfuwu", Performance, "jzfuwu", E, "服务品质："},
        {"jzfuwyoud", Performance, "jzfuwyoud", E, "服务优点："},
        {"jzfuwqed", Performance, "jzfuwqed", E, "服务缺点："},
        {"jzjiejiec", Performance, "jzjiejiec", E, "解决顾客问题的能力："},
        {"jzguanxc", Performance, "jzguanxc", E, "关系最好的顾客："},
        {"jzshenxc", Performance, "jzshenxc", E, "使他们蒙受最大损失的客户："},
        {"jzzhensl", Performance, "jzzhensl", M, "他们如何招待顾客，赠送礼品？(他们怎样利用招待顾客，赠送礼物)："},
        {"jzgongyzy", Performance, "jzgongyzy", E, "谁是他们最重要的供应厂商："},
        {"jzgongysy", Performance, "jzgongysy", E, "他们在业界的声誉："},
        {"jztamsheny", Standing, "jztamsheny", E, "总体来看，他们的声誉有何特色？"},
        {"jztamxingx", Standing, "jztamxingx", E, "这家公司(或老板)有无法律上或形象上的问题？"},
        {"jztamcx", Standing, "jztamcx", E, "这家公司(或是其母公司)有无涉入任何慈善、社会或公民团体？"},
        {"jztamguanl", Standing, "jztamguanl", M, "高级管理阶层如何？"},
        {"jztamkanfa", Standing, "jztamkanfa", M, "业界如何看待这家公司？"},
        {"jzshenykanfa", Standing, "jzshenykanfa", E, "和我们公司有往来的生意伙伴怎么看这家公司？"},
        {"jzwangrenqingbao", Sources, "jzwangrenqingbao", M, "我们可有刚从这家公司跳槽来的员工，可以让我们挖掘相关情报？"},
        {"jzkefuxinz", Sources, "jzkefuxinz", M,
         "有哪些客户过去只用这家公司的产品？或是有哪些客户同时使用他们和我们公司的产品，但很信赖他们公司提供的消息？"},
        {"jzqingbaoren", Sources, "jzqingbaoren", M, "你还知道哪些人可以提供这家公司的情报？"},
        {"jzgongkanwm", Sources, "jzgongkanwm", M, "我们知不知道这家公司对我们的看法？(譬如懒散、积极、技术很好、领先群伦等等。)"},
        {"jzbaogao", Sources, "jzbaogao", M,
         "最近在商情新闻中有没有相关的报道，是财务性质的还是一般性的？(如果有的话，务必将其归入档案)"},
        {"jzyaosmzy", War, "jzyaosmzy", M, "我们最想要他们手里的什么生意？"},
        {"jzzuosyren", War, "jzzuosyren", M, "他们的哪些业务员经手这些生意？"},
        {"jztamenyayix", War, "jztamenyayix", M, "有哪些客他们在这个行业里致力于哪一项？(例如哪一地区？哪一区隔市场？)"},
        {"jzwomenzuofa", War, "jzwomenzuofa", M, "如果我们想增加市场占有率，该怎么做？"},
        {"jzshenyiqwhy", War, "jzshenyiqwhy", M, "我们(或其他人)可曾从他们手里抢过生意？如果有，是怎么办到的？"},
        {"jzshihoujiant1", Review, "jzshihoujiant1", M, "1."},
        {"jzshihoujiant2", Review, "jzshihoujiant2", M, "2."},
        {"jzshihoujiant3", Review, "jzshihoujiant3", M, "3."},
        {"jzshihoujiant4", Review, "jzshihoujiant4", M, "4."},
        {"jzshihoujiant5", Review, "jzshihoujiant5", M, "5."},
        {"jzhuijdate", Finance, "jzhuijdate", FieldKind::Date, "会计年度终止日期："},
    };
    // The array is a function-local static, so its rows are built on the first call and reused by
    // every later call.
    return list;
}

} // namespace qen::Dossier

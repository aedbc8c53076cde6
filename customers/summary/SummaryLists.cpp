/*
 * Keeps the summary's seven child-row lists in one static table, built on first call and returned
 * by reference, and derives from an entry its select statement, its dataset labels and memo cut,
 * and its grid columns. byDataset finds an entry by the window's dataset name.
 */
#include "SummaryLists.h"

#include "store/Dataset.h"

namespace qen {

const std::vector<SummaryList> &SummaryLists::all()
{
    // A function-local static, so the pointers byDataset returns stay valid for the rest of the
    // program.
    static const std::vector<SummaryList> lists = {
        {"fk", "qendata", "fk", "cid",
         {{"fkr", "反馈人", 0, "欧阳晓明明"}, {"manyi", "满意度", 0, "非常满意"}, {"fkdate", "反馈日期", 0, "2024-12-31"},
          {"fkxx", "反馈内容", 0, "中中中中中中中中中中中中中中中中中中中中中中"}},
         "fkxx", 22},
        {"gmcp", "qendata", "gmcp", "cid",
         {{"cjdate", "成交时间", 0, "2024-12-31"}, {"gmcp", "购买产品", 0, "杭州某某产品名称"}, {"sl", "数量", 0, "123456"},
          {"zjg", "成交价格", 0, "1234567.89"}, {"cjjg", "单价", 0, "1234567.89"}, {"cjbz", "币值", 0, "人民币"},
          {"fjxx", "附加信息", 0, ""}},
         nullptr, 0},
        {"bf", "tixing", "bf", "cid",
         {{"custom", "拜访客户", 0, "欧阳晓明明"}, {"bffl", "拜访类别", 0, "电话拜访类"}, {"bfdate", "拜访时间", 0, "2024-12-31"},
          {"hour", "时", 30, ""}, {"fen", "分", 30, ""}, {"bfmd", "拜访目的", 0, "介绍新产品"},
          {"bfjl", "详细内容", 0, "中中中中中中中中中中中中中"}},
         "bfjl", 13},
        {"fileA", "qendata", "file", "cid", {{"filename", "文件名", 160, ""}, {"bz", "备注", 0, ""}}, nullptr, 0},
        {"sj1", "tixing", "sj", "cid",
         {{"fl", "事件名称", 0, "结婚纪念日"}, {"txdate", "提醒时间", 0, "2024-12-31"}, {"yxj", "重要性", 0, "非常重要"},
          {"bz", "备注", 0, ""}},
         "bz", 21},
        {"newlxfs", "qendata", "newlxfs", "cid", {{"lxfs", "联系方式", 160, ""}, {"lr", "代码", 0, ""}}, nullptr, 0},
        // Related customers belong to their owner through zid; cid is the related customer.
        {"xggh", "qendata", "xggh", "zid", {{"xggh", "相关客户", 80, ""}, {"bz", "备注", 65, ""}}, nullptr, 0},
    };
    return lists;
}

const SummaryList *SummaryLists::byDataset(const QString &name)
{
    // Linear search with an exact, case-sensitive name match; null when no list has that dataset.
    for (const SummaryList &l : all())
        if (name == QLatin1String(l.dataset))
            return &l;
    return nullptr;
}

QString SummaryLists::statement(const SummaryList &list)
{
    // Example: the xggh list gives "select * from xggh where zid=?"; the caller binds the
    // customer's qenid to the placeholder.
    return QStringLiteral("select * from %1 where %2=?").arg(QLatin1String(list.table), QLatin1String(list.ownerColumn));
}

void SummaryLists::describe(Dataset *dataset, const SummaryList &list)
{
    for (const SummaryList::Column &c : list.columns)
        dataset->setFieldLabel(QString::fromLatin1(c.name), QString::fromUtf8(c.title));
    // Only the grid text is cut: with fk's cut of 22, a longer feedback shows its first 22
    // characters while the field keeps all of it.
    if (list.cutColumn) {
        const int n = list.cutChars;
        dataset->setDisplayText(QString::fromLatin1(list.cutColumn), [n](const QString &t) { return t.left(n); });
    }
}

GridColumns SummaryLists::gridColumns(const SummaryList &list)
{
    GridColumns columns;
    for (const SummaryList::Column &c : list.columns) {
        const QString field = QString::fromLatin1(c.name);
        const QString title = QString::fromUtf8(c.title);
        // A positive width is used as pixels, as in hour at 30; a width of 0 sizes the column to
        // fit its sample text.
        columns.append(c.width > 0 ? GridColumn::pixels(field, title, c.width)
                                   : GridColumn::fitting(field, title, QString::fromUtf8(c.sample)));
    }
    return columns;
}

} // namespace qen

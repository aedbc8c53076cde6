#include "SummaryLists.h"

#include "store/Dataset.h"

namespace qen {

const std::vector<SummaryList> &SummaryLists::all()
{
    static const std::vector<SummaryList> lists = {
        {"fk", "qendata", "fk", "cid",
         {{"fkr", "反馈人", 0}, {"manyi", "满意度", 0}, {"fkdate", "反馈日期", 0}, {"fkxx", "反馈内容", 0}},
         "fkxx", 22},
        {"gmcp", "qendata", "gmcp", "cid",
         {{"cjdate", "成交时间", 0}, {"gmcp", "购买产品", 0}, {"sl", "数量", 0}, {"zjg", "成交价格", 0},
          {"cjjg", "单价", 0}, {"cjbz", "币值", 0}, {"fjxx", "附加信息", 0}},
         nullptr, 0},
        {"bf", "tixing", "bf", "cid",
         {{"custom", "拜访客户", 0}, {"bffl", "拜访类别", 0}, {"bfdate", "拜访时间", 0}, {"hour", "时", 30},
          {"fen", "分", 30}, {"bfmd", "拜访目的", 0}, {"bfjl", "详细内容", 0}},
         "bfjl", 13},
        {"fileA", "qendata", "file", "cid", {{"filename", "文件名", 160}, {"bz", "备注", 0}}, nullptr, 0},
        {"sj1", "tixing", "sj", "cid",
         {{"fl", "事件名称", 0}, {"txdate", "提醒时间", 0}, {"yxj", "重要性", 0}, {"bz", "备注", 0}},
         "bz", 21},
        {"newlxfs", "qendata", "newlxfs", "cid", {{"lxfs", "联系方式", 160}, {"lr", "代码", 0}}, nullptr, 0},
        // Related customers belong to their owner through zid; cid is the related customer.
        {"xggh", "qendata", "xggh", "zid", {{"xggh", "相关客户", 80}, {"bz", "备注", 65}}, nullptr, 0},
    };
    return lists;
}

const SummaryList *SummaryLists::byDataset(const QString &name)
{
    for (const SummaryList &l : all())
        if (name == QLatin1String(l.dataset))
            return &l;
    return nullptr;
}

QString SummaryLists::statement(const SummaryList &list)
{
    return QStringLiteral("select * from %1 where %2=?").arg(QLatin1String(list.table), QLatin1String(list.ownerColumn));
}

void SummaryLists::describe(Dataset *dataset, const SummaryList &list)
{
    for (const SummaryList::Column &c : list.columns)
        dataset->setFieldLabel(QString::fromLatin1(c.name), QString::fromUtf8(c.title));
    if (list.cutColumn) {
        const int n = list.cutChars;
        dataset->setDisplayText(QString::fromLatin1(list.cutColumn), [n](const QString &t) { return t.left(n); });
    }
}

} // namespace qen

/*
 * Holds the single static table that maps each column of the customer table to its page, control
 * name, kind, caption, edit length limit and first-use answer, and answers lookups over it.
 * Untouched entries have page 0 and no control; Edit entries carry a limit of 50 and the rest 0;
 * only YesNo entries carry a first-use answer. Control names mostly repeat the column but differ
 * for some, such as sex with sex1 and bmp with Edit2, so a column lookup and a control lookup are
 * not interchangeable. A caption may hold a line break, as sfxgbxg's does.
 */
#include "ProfileFields.h"


namespace qen {
namespace {

using K = ProfileField::Kind;

// Column, page, control, kind, caption, edit limit, first-use answer of a yes/no list.
const ProfileField kFields[] = {
    {"qenid", 0, "", K::Untouched, "", 0, ""},
    {"name", 1, "Name", K::Edit, "客户姓名：", 50, ""},
    {"nickname", 1, "Nickname", K::Edit, "客户呢称：", 50, ""},
    {"zhicheng", 1, "zhicheng", K::Edit, "职    位：", 50, ""},
    {"compname", 1, "Compname", K::Edit, "所在公司：", 50, ""},
    {"compAdd", 1, "compAdd", K::Edit, "公司地址：", 50, ""},
    {"homeAdd", 1, "homeAdd", K::Edit, "住    址：", 50, ""},
    {"phoneOffice", 1, "phoneOffice", K::Edit, "电 话 (公)：", 50, ""},
    {"phoneHome", 1, "phoneHome", K::Edit, "电 话 (私)：", 50, ""},
    {"sj", 1, "sj", K::Edit, "移动电话：", 50, ""},
    {"chushi", 1, "chushi", K::Edit, "籍    贯：", 50, ""},
    {"high", 1, "high", K::Edit, "身    高：", 50, ""},
    {"weight", 1, "weight", K::Edit, "体    重：", 50, ""},
    {"tezheng", 1, "tezheng", K::Memo, "客户特征：", 0, ""},
    {"fcs", 0, "", K::Untouched, "", 0, ""},
    {"yb", 1, "yb", K::Edit, "邮    编：", 50, ""},
    {"email", 1, "email", K::Edit, "电子信箱：", 50, ""},
    {"shschool", 2, "shschool", K::Edit, "高中名称：", 50, ""},
    {"collegename", 2, "collegename", K::Edit, "大学名称：", 50, ""},
    {"degree", 2, "degree", K::Edit, "学    位：", 50, ""},
    {"collegeaward", 2, "collegeaward", K::Memo, "大学得奖记录：", 0, ""},
    {"gschool", 2, "gschool", K::Edit, "研 究 所：", 50, ""},
    {"dxxdh", 2, "dxxdh", K::Edit, "大学时所属兄弟或姐妹会：", 50, ""},
    {"scyd", 2, "scyd", K::Edit, "擅长运动：", 50, ""},
    {"kwhd", 2, "kwhd", K::Edit, "课外活动和社团：", 50, ""},
    {"isdegree", 2, "isdegree", K::YesNo, "如果没有上过大学他是否在意学位：", 0, "否"},
    {"otherdegree", 2, "otherdegree", K::Edit, "其它教育背景：", 50, ""},
    {"bybz", 2, "bybz", K::Edit, "兵役军种：", 50, ""},
    {"txjj", 2, "txjj", K::Edit, "退役时军阶：", 50, ""},
    {"bytd", 2, "bytd", K::Edit, "对兵役的态度：", 50, ""},
    {"hyzk", 3, "hyzk", K::Edit, "婚姻状况：", 50, ""},
    {"poxm", 3, "poxm", K::Edit, "配偶姓名：", 50, ""},
    {"pojycd", 3, "pojycd", K::Edit, "配偶教育程度：", 50, ""},
    {"poxq", 3, "poxq", K::Edit, "配偶兴趣：", 50, ""},
    {"zlzl", 3, "zlzl", K::Edit, "子女姓名：", 50, ""},
    {"zlxh", 3, "zlxh", K::Edit, "子女喜好：", 50, ""},
    {"zlyear", 3, "zlyear", K::Edit, "子女年龄：", 50, ""},
    {"zljy", 3, "zljy", K::Edit, "子女教育：", 50, ""},
    {"khqyggz", 4, "khqyggz", K::Edit, "客户的前一个工作：", 50, ""},
    {"gsmc", 4, "gsmc", K::Edit, "公司名称：", 50, ""},
    {"gsdz", 4, "gsdz", K::Edit, "公司地址：", 50, ""},
    {"sgzx", 4, "sgzx", K::Edit, "受雇职称：", 50, ""},
    {"mqqzx", 4, "mqqzx", K::Edit, "在目前公司的前一个职称：", 50, ""},
    {"zx", 4, "zx", K::Edit, "目标职称：", 50, ""},
    {"mytt", 4, "mytt", K::Edit, "参与的职业及贸易团体：", 50, ""},
    {"dwxz", 4, "dwxz", K::Edit, "在办公室有何地位象征：", 50, ""},
    {"szzw", 4, "szzw", K::Edit, "所任职位：", 50, ""},
    {"sfgw", 4, "sfgw", K::YesNo, "是否聘顾问：", 0, "否"},
    {"qitaywlx", 4, "qitaywlx", K::Memo, "本客户与本公司其他人员有何业务上的关系：", 0, ""},
    {"gxlh", 4, "gxlh", K::YesNo, "关系是否良好：", 0, "是"},
    {"yuanyin", 4, "yuanyin", K::Edit, "原因：", 50, ""},
    {"liaojie", 4, "liaojie", K::Edit, "本公司其他人员对本客户的了解：", 50, ""},
    {"hzlx", 4, "hzlx", K::Edit, "何种联系：", 50, ""},
    {"gxxz", 4, "gxxz", K::Edit, "关系性质：", 50, ""},
    {"khdzjgstd", 4, "khdzjgstd", K::Edit, "客户对自己公司的态度：", 50, ""},
    {"cqsymb", 4, "cqsymb", K::Edit, "本客户长期事业目标为何：", 50, ""},
    {"dqsymb", 4, "dqsymb", K::Edit, "短期事业目标为何：", 50, ""},
    {"qxqt", 4, "qxqt", K::Edit, "客户目前最关切的是公司前途或个人前途：", 50, ""},
    {"khthink", 4, "khthink", K::Edit, "客户多思考现在或将来：", 50, ""},
    {"whythink", 4, "whythink", K::Memo, "为什么：", 0, ""},
    {"khhssrjlb", 5, "khhssrjlb", K::Edit, "客户所属私人俱乐部：", 50, ""},
    {"cyzzzhd", 5, "cyzzzhd", K::Edit, "参与之政治活动：", 50, ""},
    {"zd", 5, "zd", K::Edit, "政党：", 50, ""},
    {"dkhzyx", 5, "dkhzyx", K::Edit, "对客户的重要性为何：", 50, ""},
    {"sfrzsqhd", 5, "sfrzsqhd", K::YesNo, "是否热衷社区活动：", 0, "是"},
    {"rhcy", 5, "rhcy", K::Edit, "如何参与：", 50, ""},
    {"zjxy", 5, "zjxy", K::Edit, "宗教信仰：", 50, ""},
    {"sfrz", 5, "sfrz", K::Edit, "是否热衷：", 50, ""},
    {"dbkhbytl", 5, "dbkhbytl", K::Edit, "对本客户特别机密且不宜谈论之事件(如离婚等)：", 50, ""},
    {"khdsmzt", 5, "khdsmzt", K::Memo, "客户对什么主题特别有意见(除生意之外)：", 0, ""},
    {"bl", 6, "bl", K::Edit, "目前健康状况：", 50, ""},
    {"yjxg", 6, "yjxg", K::Edit, "饮酒习惯：", 50, ""},
    {"ssjl", 6, "ssjl", K::Edit, "所嗜酒类：", 50, ""},
    {"fenliang", 6, "fenliang", K::Edit, "酒量：", 50, ""},
    {"sffdh", 6, "sffdh", K::YesNo, "如果不嗜酒是否反对别人喝酒：", 0, "否"},
    {"sfxy", 6, "sfxy", K::YesNo, "是否吸烟：", 0, "否"},
    {"rfsffdbrxy", 6, "rfsffdbrxy", K::YesNo, "若不吸烟是否反对别人吸烟：", 0, "否"},
    {"zphrcadd", 6, "zphrcadd", K::Edit, "最偏好的午餐地点：", 50, ""},
    {"wcadd", 6, "wcadd", K::Edit, "晚餐地点：", 50, ""},
    {"zphcs", 6, "zphcs", K::Edit, "最偏好的菜式：", 50, ""},
    {"sffdbrqk", 6, "sffdbrqk", K::YesNo, "是否反对别人请客：", 0, "否"},
    {"shyyl", 6, "shyyl", K::Edit, "嗜好与娱乐：", 50, ""},
    {"xdsms", 6, "xdsms", K::Edit, "喜欢读什么书：", 50, ""},
    {"xhddjfs", 6, "xhddjfs", K::Edit, "喜欢的度假方式：", 50, ""},
    {"xhgcdyd", 6, "xhgcdyd", K::Edit, "喜欢观赏的运动：", 50, ""},
    {"czcp", 6, "czcp", K::Edit, "车子厂牌：", 50, ""},
    {"xhdht", 6, "xhdht", K::Edit, "喜欢的话题：", 50, ""},
    {"xhyqsmrzy", 6, "xhyqsmrzy", K::Edit, "喜欢引起什么人的注意：", 50, ""},
    {"xhbzxrzs", 6, "xhbzxrzs", K::Edit, "喜欢被这些人如何重视：", 50, ""},
    {"xingrongkh", 6, "xingrongkh", K::Edit, "你会用什么来形容该客户：", 50, ""},
    {"khzdy", 6, "khzdy", K::Edit, "客户自认最得意的成就：", 50, ""},
    {"khcqgrmb", 6, "khcqgrmb", K::Edit, "你认为客户长期个人目标为何：", 50, ""},
    {"qhnowgrmb", 6, "qhnowgrmb", K::Edit, "你认为客户眼前个人目标为何：", 50, ""},
    {"ddll", 7, "ddll", K::Edit, "与客户做生意时你最担心的道德与伦理问题为何：", 50, ""},
    {"yzr", 7, "yzr", K::Edit, "客户觉得对你，你的公司或你的竞争负有什么样的责任：", 50, ""},
    {"sfxgbxg", 7, "sfxgbxg", K::Edit, "客户是否需改变自己的习惯，\n采取不利自己的行动才能配合你的推销与建议：", 50, ""},
    {"sftbzy", 7, "sftbzy", K::YesNo, "客户是否特别在意别人的意见：", 0, "是"},
    {"zwzx", 7, "zwzx", K::YesNo, "是否非常以自我为中心：", 0, "否"},
    {"ddg", 7, "ddg", K::YesNo, "是否道德感很强：", 0, "是"},
    {"gjwt", 7, "gjwt", K::Memo, "在客户眼中最关键的问题有哪些：", 0, ""},
    {"gljc", 7, "gljc", K::Edit, "客户的管理阶层以何为重：", 50, ""},
    {"khct", 7, "khct", K::YesNo, "客户与他的主管是否有冲突：", 0, "否"},
    {"rj", 7, "rj", K::Edit, "你能如何协助化解客户与主管的问题：", 50, ""},
    {"answerbetter", 7, "answerbetter", K::Edit, "你的竞争者对以上的问题有没有比你更好的答案：", 50, ""},
    {"other", 7, "other", K::Memo, "其它注意事项：", 0, ""},
    {"bornAdd", 1, "bornAdd", K::CreationDate, "出生年月：", 0, ""},
    {"fschooltime", 2, "fschooltime", K::Date, "毕业日期：", 0, ""},
    {"jhjlr", 3, "jhjlr", K::Date, "结婚纪念日：", 0, ""},
    {"sgsj", 4, "sgsj", K::Date, "受雇时间：", 0, ""},
    {"sex", 1, "sex1", K::Sex, "性    别：", 0, ""},
    {"rg", 4, "rg", K::Date, "上任日期：", 0, ""},
    {"sfcj", 0, "", K::Untouched, "", 0, ""},
    {"cz", 1, "cz", K::Edit, "传    真：", 50, ""},
    {"fl", 1, "fl", K::Lookup, "客户分类：", 0, ""},
    {"jiguan", 1, "jiguan", K::Lookup, "所 在 地：", 0, ""},
    {"bmp", 1, "Edit2", K::Photo, "", 0, ""},
    {"qita", 8, "qita", K::Memo, "", 0, ""},
};

} // namespace

// The span covers the whole array in its written order, so code that walks it sees the columns in
// that order.
std::span<const ProfileField> ProfileFields::all()
{
    return kFields;
}

const ProfileField *ProfileFields::byColumn(const QString &column)
{
    // Column names match regardless of case, so "BornAdd" and "bornadd" both find the bornAdd
    // entry; Untouched entries are found too, unlike with byControl.
    for (const ProfileField &f : kFields)
        if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0)
            return &f;
    // Null for an unknown column; ProfileCopier dereferences the result for bornAdd, so that
    // column has to stay in the table.
    return nullptr;
}

const ProfileField *ProfileFields::byControl(const QString &control)
{
    // Control names match exactly, case included, and Untouched entries are skipped: their control
    // is empty, so an empty name finds nothing instead of the first such entry.
    for (const ProfileField &f : kFields)
        if (f.kind != K::Untouched && control == QLatin1String(f.control))
            return &f;
    // Null when no entry uses that control, for example "sex" instead of "sex1".
    return nullptr;
}

} // namespace qen

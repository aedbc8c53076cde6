/*
 * Describes the main menu as a static table built on the first call. Each top-level entry carries
 * its component name, its caption and its items in display order. An item pairs a caption with an
 * optional shortcut and a TMainForm member-function pointer. TMainForm::buildMenus walks the
 * table, adding one action per item and a separator wherever the handler is null.
 */
#include "MainMenuTree.h"

#include "TMainForm.h"

namespace {
// Captions arrive as UTF-8 byte literals and are converted here because they hold Chinese text.
// The shortcut defaults to none.
MainMenuItem item(const char *name, const char *caption, void (TMainForm::*handler)(),
                  QKeySequence shortcut = {})
{
    return {name, QString::fromUtf8(caption), shortcut, handler};
}

// buildMenus tests only the null handler, so the empty name and caption of a separator are never
// read.
MainMenuItem separator()
{
    return {"", QString(), {}, nullptr};
}
} // namespace

const std::vector<MainMenuTop> &mainMenuTree()
{
    using M = TMainForm;
    // The function-local static is built once, on the first call, and the same reference is
    // returned afterwards. Handlers are stored unbound and get a TMainForm only when connected. F8
    // to F12 go to the main window, customers, products, sales records and the knowledge centre.
    static const std::vector<MainMenuTop> tree = {
        {"N11", QStringLiteral("系统"), {
             item("N34", "主窗口", &M::N34Click, QKeySequence(Qt::Key_F8)),
             separator(),
             item("Execl1", "Excel导入", &M::Execl1Click),
             item("N12", "用户及密码设置", &M::N12Click),
             item("N14", "打印模板管理", &M::N14Click),
             item("N30", "打印", &M::N30Click),
             item("N8", "更改外观", &M::N8Click),
             item("N61", "还原桌面", &M::N61Click),
             item("N36", "计算器", &M::N36Click),
             separator(),
             item("N13", "数据备份", &M::N13Click),
             item("N21", "数据还原", &M::N21Click),
             separator(),
             item("N24", "退出", &M::N24Click),
         }},
        {"N1", QStringLiteral("资料"), {
             item("N15", "客户资料", &M::N15Click, QKeySequence(Qt::Key_F9)),
             item("N38", "---客户分类", &M::N38Click),
             item("N47", "---籍贯设置", &M::N47Click),
             item("N16", "产品资料", &M::N16Click, QKeySequence(Qt::Key_F10)),
             item("N39", "---产品分类", &M::N39Click),
             item("N40", "---币种设置", &M::N40Click),
             separator(),
             item("N17", "竞争对手", &M::N17Click),
             item("N18", "公司资料", &M::N18Click),
         }},
        {"N50", QStringLiteral("销售"), {
             item("N49", "拜访计划", &M::N49Click),
             item("N59", "---拜访分类", &M::N59Click),
             item("N60", "---拜访目的", &M::N60Click),
             item("N52", "日程提醒", &M::N52Click),
             item("N53", "销售脚本", &M::N53Click),
             item("N54", "销售记录", &M::N54Click, QKeySequence(Qt::Key_F11)),
             item("N48", "销售统计", &M::N48Click),
             item("N55", "收支记录", &M::N55Click),
             item("N56", "客户反馈", &M::N56Click),
             item("N57", "销售日记", &M::N57Click),
         }},
        {"N51", QStringLiteral("文档"), {
             item("N58", "知识中心", &M::N58Click, QKeySequence(Qt::Key_F12)),
         }},
        {"N5", QStringLiteral("帮助"), {
             item("N35", "如何使用Quenvar", &M::N35Click),
             item("N7", "在线更新", &M::N7Click),
             separator(),
             item("N9", "Quenvar网站", &M::N9Click),
             item("N43", "澈衡网站", &M::N43Click),
             separator(),
             item("N6", "关于Quenvar", &M::N6Click),
         }},
    };
    return tree;
}

/*
 * Holds the ordered table of OK checks, each naming a control, a failing test and a message, and
 * scans it for the first failure.
 */
#include "ProfileChecks.h"

namespace qen {
namespace {

bool isEmpty(const QString &text)
{
    return text.isEmpty();   // a name of blanks passes
}

bool isCategoryHead(const QString &text)
{
    return text == QStringLiteral("请选择") || text == QStringLiteral("添加新类别")
        || text == QStringLiteral("----------");
}

bool isPlaceHead(const QString &text)
{
    return text == QStringLiteral("请选择") || text == QStringLiteral("添加新地区")
        || text == QStringLiteral("----------");
}

// The order here is the order of reporting: an empty name is reported before a category or place
// still on a heading entry.
const ProfileCheck kChecks[] = {
    {"Name", isEmpty, "请输入客户姓名"},
    {"fl", isCategoryHead, "请选择客户分类"},
    {"jiguan", isPlaceHead, "请选择所在地"},
};

} // namespace

std::span<const ProfileCheck> ProfileChecks::all()
{
    return kChecks;
}

const ProfileCheck *ProfileChecks::firstFailure(const std::function<QString(const QString &)> &textOf)
{
    // textOf is called once for each check, up to and including the first that fails.
    for (const ProfileCheck &c : kChecks)
        if (c.fails(textOf(c.controlName())))
            return &c;
    return nullptr;
}

} // namespace qen

#pragma once

#include <QStringList>

namespace qen {

// The visit dialog's OK checks, in the order they run.
namespace VisitPlanChecks {
inline const char *const NoCustomer = "请选择拜访额客户";
inline const char *const NoCategory = "请选择拜访类别";
inline const char *const NoPurpose = "请选择拜访目的";

// The fixed items of a lookup combo are no choice; an empty box (nothing selected) passes.
inline bool isFixedItem(const QString &text)
{
    return text == QStringLiteral("请选择") || text == QStringLiteral("添加新类别")
           || text == QStringLiteral("----------");
}
} // namespace VisitPlanChecks

// The time of day lists, in the order the dialog offers them.
inline QStringList visitHours()
{
    return {QStringLiteral("6"),  QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("9"),
            QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
            QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("17"),
            QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21"),
            QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("00"), QStringLiteral("1"),
            QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),  QStringLiteral("5")};
}

inline QStringList visitMinutes()
{
    QStringList m;
    for (int i = 0; i < 60; i += 5)
        m << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return m;
}

} // namespace qen

/*
 * Reads a goal row's three stored dates and derives the last day its figures count and the end
 * date that ending it records.
 */
#include "GoalBook.h"

#include "data/DateText.h"
#include "store/Dataset.h"

#include <algorithm>

namespace qen {

bool GoalDates::read(const Dataset *goals, QString *unreadable)
{
    struct Field { const char *column; const char *caption; QDate *into; };
    const Field fields[] = {
        {"cdate", "开始时间", &start},
        {"daate", "结束时间", &planned},
        {"jsdate", "统计截止日期", &until},
    };
    // Reads cdate, daate and jsdate in that order and stops at the first failure, leaving later
    // fields as they were.
    for (const Field &f : fields) {
        const QString text = goals->fieldText(QLatin1String(f.column));
        *f.into = DateText::parse(text);
        if (!f.into->isValid()) {
            if (unreadable)
                *unreadable = QString::fromUtf8(f.caption) + QStringLiteral("“") + text + QStringLiteral("”");
            return false;
        }
    }
    return true;
}

QDate GoalDates::countedUntil(bool running, const QDate &today) const
{
    // With start day 10 and planned day 20: today day 15 gives 15, day 25 gives 20, day 5 gives
    // 10.
    if (!running)
        return until;
    return std::max(start, std::min(today, planned));
}

QString GoalBook::endDateText(const QString &plannedText, const QDate &planned, const QDate &today)
{
    return today > planned ? plannedText : DateText::format(today);
}

} // namespace qen

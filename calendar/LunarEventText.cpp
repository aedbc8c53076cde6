#include "LunarEventText.h"

#include "TChnCal.h"

namespace qen {

QString lunarMonthDayText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // A fresh calculator: one that is reused keeps its texts for dates it cannot compute.
    TChnCal cal;
    cal.setDateTime(QDateTime(date, QTime(0, 0)));
    return cal.monthDayText();
}

} // namespace qen

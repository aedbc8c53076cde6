/*
 * Computes every Chinese text of one Gregorian date in one pass through setDateTime, using the
 * lunar arithmetic, the name tables, the era table and the festival rules. The getters only return
 * what that pass stored. The date-time is stored first. An invalid date, or one the arithmetic
 * cannot convert, then returns early and leaves every text from the last successful call in place.
 * The lunar year and month texts are rebuilt only when the lunar year, month or leap flag differs
 * from the last success.
 */
#include "TChnCal.h"

#include "lunar/ChineseNames.h"
#include "lunar/EraTable.h"
#include "lunar/Festivals.h"
#include "lunar/LunarArithmetic.h"

using qen::ChineseNames;
using qen::LunarArithmetic;

void TChnCal::setDateTime(const QDateTime &value)
{
    m_dateTime = value;
    const QDate date = value.date();
    if (!date.isValid())
        return;
    const int y = date.year(), m = date.month(), d = date.day();
    const std::optional<qen::LunarDate> lunar = LunarArithmetic::lunarDate(y, m, d);
    if (!lunar)
        return;

    // The year number and animal depend only on the lunar year, so they are kept while it repeats;
    // the stem-branch year is recomputed every time because it turns at 立春, not at the lunar new
    // year.
    if (lunar->year != m_lastYear) {
        m_cnYear = QString::number(lunar->year);
        m_cnYearAnimal = ChineseNames::animal(LunarArithmetic::zodiac(lunar->year));
    }
    m_cnYearGanZhi = ChineseNames::ganZhi(LunarArithmetic::yearGanZhi(y, m, d));
    m_cnYearNumber = qen::EraTable::shipped().text(y);

    if (lunar->year != m_lastYear || lunar->month != m_lastMonth || lunar->leap != m_lastLeap) {
        const QString name = ChineseNames::lunarMonth(lunar->month);
        // A leap month takes the prefix and no 月, so leap month four reads 闰四 while the ordinary
        // one reads 四月.
        m_cnMonth = lunar->leap ? QStringLiteral("闰") + name : name + QStringLiteral("月");
    }
    m_cnMonthGanZhi = ChineseNames::ganZhi(LunarArithmetic::monthGanZhi(y, m, d));
    m_lastYear = lunar->year;
    m_lastMonth = lunar->month;
    m_lastLeap = lunar->leap;

    m_cnDay = ChineseNames::lunarDay(lunar->day);
    m_cnDayGanZhi = ChineseNames::ganZhi(LunarArithmetic::dayGanZhi(y, m, d));
    m_constellation = ChineseNames::starSign(LunarArithmetic::starSign(m, d));
    m_holiday = qen::Festivals::gregorian(date);
    const QDate next = date.addDays(1);
    // The following day's lunar date lets Festivals spot 除夕; if that day is out of range, a
    // default LunarDate stands in, which never reads as month 1 day 1 unless its defaults do.
    const qen::LunarDate nextLunar =
        LunarArithmetic::lunarDate(next.year(), next.month(), next.day()).value_or(qen::LunarDate {});
    m_cnHoliday = qen::Festivals::lunar(*lunar, nextLunar);
    m_cnSolarTerm = solarTermOf(date);
}

QString TChnCal::solarTermOf(const QDate &date) const
{
    // The two terms of Gregorian month M are terms 2M-2 and 2M-1 counted from 小寒.
    const int m = date.month();
    // For March (m = 3) the candidates are terms 4 and 5, and (4 + 22) % 24 = 2 and 3 pick 惊蛰 and
    // 春分 from the name table, which starts at 立春.
    for (int term : {2 * m - 2, 2 * m - 1}) {
        const qen::SolarTermTime t = LunarArithmetic::solarTerm(date.year(), term);
        if (t.month == m && t.day == date.day())
            return ChineseNames::solarTerm((term + 22) % 24);
    }
    return {};
}

#pragma once

#include <QDate>
#include <QString>

namespace qen {

// The lunar month-and-day text an event stores in ll and the desktop matches as text:
// 十月廿四, 正月初一, 闰四初五 in a leap month. Computed afresh for the date, never taken from
// what a calendar control showed last. Empty for a date outside the lunar range.
QString lunarMonthDayText(const QDate &date);

} // namespace qen

// Texts of every day 1901-01-01..2100-12-31 against ICU's Chinese-calendar conversion of the same
// dates, and the cost of one month-grid refresh. Run: QT_QPA_PLATFORM=offscreen calendar_bench
//
// Both sides compute what the calendar shows for a day: the lunar month and day texts and the
// solar term. ICU converts the date and the texts come from a table; ICU has no solar terms, so
// its side finds them from the sun's apparent longitude (a short series, good to a hundredth of a
// degree), a term falling on the day the longitude passes a multiple of 15 degrees in China's
// time. Both sides keep what they computed, so the first pass over the dates is the one a user
// waits for. Each side runs in fresh processes, one pass after the other, the side going first
// alternating; the ratio is ICU's median over the texts' median, per pass. The month-grid
// figures are medians of several batches with their spread.
#include "TChnCal.h"
#include "TChnCalendar.h"

#include "BenchStats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <unicode/ucal.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const QDate kFirst(1901, 1, 1);
const QDate kLast(2100, 12, 31);

double textsPass(qint64 *checksum)
{
    TChnCal cal;
    QElapsedTimer timer;
    timer.start();
    for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
        cal.setDateTime(QDateTime(d, QTime(12, 0)));
        *checksum += cal.cnDay().size() + cal.cnSolarTerm().size();
    }
    return timer.nsecsElapsed() / 1e9;
}

const char *const kLunarDays[] = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
                                  "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
                                  "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
const char *const kLunarMonths[] = {"正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "冬月", "腊月"};
const char *const kSolarTerms[] = {"春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑", "白露",
                                   "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "惊蛰"};

// The sun's apparent longitude in degrees at a Julian day (UT).
double sunLongitude(double jd)
{
    constexpr double rad = 3.14159265358979323846 / 180.0;
    const double t = (jd - 2451545.0) / 36525.0;
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * rad;
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) + (0.019993 - 0.000101 * t) * std::sin(2 * m)
        + 0.000289 * std::sin(3 * m);
    const double omega = (125.04 - 1934.136 * t) * rad;
    const double longitude = std::fmod(l0 + c - 0.00569 - 0.00478 * std::sin(omega), 360.0);
    return longitude < 0 ? longitude + 360.0 : longitude;
}

double icuPass(qint64 *checksum)
{
    UErrorCode status = U_ZERO_ERROR;
    const UChar utc[] = {'U', 'T', 'C', 0};
    QElapsedTimer timer;
    timer.start();
    UCalendar *chinese = ucal_open(utc, -1, "zh@calendar=chinese", UCAL_DEFAULT, &status);
    // The day in China runs from 16:00 UT the day before.
    double dayStart = double(kFirst.toJulianDay()) - 0.5 - 8.0 / 24.0;
    double before = sunLongitude(dayStart);
    for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
        const double millis = (double(d.toJulianDay()) - 2440587.5 + 0.5) * 86400000.0;
        ucal_setMillis(chinese, millis, &status);
        const int month = ucal_get(chinese, UCAL_MONTH, &status);
        const int day = ucal_get(chinese, UCAL_DATE, &status);
        const bool leap = ucal_get(chinese, UCAL_IS_LEAP_MONTH, &status) != 0;
        const std::string monthText = std::string(leap ? "闰" : "") + kLunarMonths[month % 12];
        const char *dayText = kLunarDays[(day - 1) % 30];
        dayStart += 1.0;
        const double after = sunLongitude(dayStart);
        const int termBefore = int(before / 15.0), termAfter = int(after / 15.0);
        const char *term = termBefore != termAfter ? kSolarTerms[termAfter % 24] : "";
        before = after;
        *checksum += qint64(monthText.size() + std::strlen(dayText) + std::strlen(term))
            + ucal_get(chinese, UCAL_EXTENDED_YEAR, &status);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    ucal_close(chinese);
    if (U_FAILURE(status))
        std::printf("ICU error: %s\n", u_errorName(status));
    return seconds;
}

// A fresh process: the first and the second pass of one side, in ms.
int passesChild(const QString &side)
{
    qint64 sum = 0;
    auto pass = side == QLatin1String("icu") ? icuPass : textsPass;
    const double first = pass(&sum);
    const double second = pass(&sum);
    std::printf("%.3f %.3f %lld\n", first * 1e3, second * 1e3, sum);
    return 0;
}

void printPass(const char *what, const qen::bench::Timing &texts, const qen::bench::Timing &icu)
{
    char t[64], i[64];
    std::snprintf(t, sizeof t, "%.0f (%.0f-%.0f)", texts.median, texts.low, texts.high);
    std::snprintf(i, sizeof i, "%.0f (%.0f-%.0f)", icu.median, icu.low, icu.high);
    const double ratio = icu.median / texts.median;
    std::printf("%-34s %20s %20s %7.1f %6s %s\n", what, t, i, ratio, ">= 5", ratio >= 5 ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--passes")
        return passesChild(QString::fromLatin1(argv[2]));
    const qint64 days = kFirst.daysTo(kLast) + 1;
    qint64 sum = 0;

    constexpr int kProcesses = 7;
    std::vector<double> textsFirst, textsSecond, icuFirst, icuSecond;
    for (int run = 0; run < kProcesses; ++run) {
        const char *order[2] = {"texts", "icu"};
        if (run % 2)
            std::swap(order[0], order[1]);
        for (const char *side : order) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--passes"), QString::fromLatin1(side)});
            child.waitForFinished(-1);
            const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
            if (f.size() != 3) {
                std::fprintf(stderr, "the %s pass failed\n", side);
                return 1;
            }
            const bool icu = side[0] == 'i';
            (icu ? icuFirst : textsFirst).push_back(f[0].toDouble());
            (icu ? icuSecond : textsSecond).push_back(f[1].toDouble());
            sum += f[2].toLongLong();
        }
    }
    std::printf("dates: %lld (1901-01-01..2100-12-31), each side in %d fresh processes\n", days, kProcesses);
    std::printf("%-34s %20s %20s %7s %6s\n", "pass (median of runs, low-high)", "TChnCal texts ms", "ICU ms",
                "ICU/ours", "goal");
    printPass("first pass (fresh process)", qen::bench::fromSamples(textsFirst), qen::bench::fromSamples(icuFirst));
    printPass("second pass (same process)", qen::bench::fromSamples(textsSecond), qen::bench::fromSamples(icuSecond));

    // Batches of refreshes, each batch's time per refresh one sample.
    constexpr int kBatches = 7;
    constexpr int kPerBatch = 300;
    const auto perRefresh = [](const std::function<void(int)> &refresh) {
        std::vector<double> ms;
        int i = 0;
        for (int b = 0; b < kBatches; ++b) {
            QElapsedTimer timer;
            timer.start();
            for (int k = 0; k < kPerBatch; ++k)
                refresh(i++);
            ms.push_back(timer.nsecsElapsed() / 1e6 / kPerBatch);
        }
        return qen::bench::fromSamples(ms);
    };
    const auto printRefresh = [](const char *what, const qen::bench::Timing &t, const char *goal) {
        std::printf("%-62s %.3f (%.3f-%.3f) ms %s\n", what, t.median, t.low, t.high, goal);
    };

    TChnCalendar calendar;
    calendar.show();
    QDateTime when(QDate(2010, 1, 15), QTime(0, 0));
    printRefresh("month-grid refresh (TChnCalendar.DateTime, 32 dates, background)", perRefresh([&](int) {
        when = when.addMonths(1);
        calendar.setDateTime(when);
    }), "(goal < 1 ms)");
    // What the user waits for: the refresh and the month drawn on screen.
    printRefresh("month-grid refresh with its repaint", perRefresh([&](int) {
        when = when.addMonths(1);
        calendar.setDateTime(when);
        calendar.grab();   // paints the whole control, as the screen would
    }), "(goal < 1 ms)");
    TChnCal cal;
    printRefresh("texts of one month-grid refresh alone", perRefresh([&](int i) {
        const QDate month = QDate(2010, 1, 1).addMonths(i);
        cal.setDateTime(QDateTime(month.addDays(14), QTime()));
        for (QDate d = month; d.month() == month.month(); d = d.addDays(1))
            cal.setDateTime(QDateTime(d, QTime()));
    }), "");
    std::printf("(checksum %lld)\n", sum);
    return 0;
}

// Texts of every day 1901-01-01..2100-12-31 against ICU's Chinese-calendar conversion of the same
// dates, and the cost of one month-grid refresh. Run: QT_QPA_PLATFORM=offscreen calendar_bench
#include "TChnCal.h"
#include "TChnCalendar.h"

#include <QApplication>
#include <QElapsedTimer>

#include <unicode/ucal.h>

#include <cstdio>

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

double icuPass(qint64 *checksum)
{
    UErrorCode status = U_ZERO_ERROR;
    const UChar utc[] = {'U', 'T', 'C', 0};
    UCalendar *chinese = ucal_open(utc, -1, "zh@calendar=chinese", UCAL_DEFAULT, &status);
    QElapsedTimer timer;
    timer.start();
    for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
        const double millis = (double(d.toJulianDay()) - 2440587.5 + 0.5) * 86400000.0;
        ucal_setMillis(chinese, millis, &status);
        *checksum += ucal_get(chinese, UCAL_MONTH, &status) + ucal_get(chinese, UCAL_DATE, &status)
            + ucal_get(chinese, UCAL_IS_LEAP_MONTH, &status) + ucal_get(chinese, UCAL_EXTENDED_YEAR, &status);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    ucal_close(chinese);
    if (U_FAILURE(status))
        std::printf("ICU error: %s\n", u_errorName(status));
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const qint64 days = kFirst.daysTo(kLast) + 1;
    qint64 sum = 0;

    const double cold = textsPass(&sum);
    const double warm = textsPass(&sum);
    const double icu = icuPass(&sum);
    std::printf("dates: %lld (1901-01-01..2100-12-31)\n", days);
    std::printf("TChnCal texts, first pass (computes the calendar): %.3f s, %.2f us/date\n", cold, cold / days * 1e6);
    std::printf("TChnCal texts, second pass (computed years kept):  %.3f s, %.2f us/date\n", warm, warm / days * 1e6);
    std::printf("ICU Chinese calendar conversion:                  %.3f s, %.2f us/date\n", icu, icu / days * 1e6);
    std::printf("ratio ICU / texts: first pass %.1fx, second pass %.1fx (goal >= 5x)\n", icu / cold, icu / warm);

    TChnCalendar calendar;
    calendar.show();
    QDateTime when(QDate(2010, 1, 15), QTime(0, 0));
    const int refreshes = 2400;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < refreshes; ++i) {
        when = when.addMonths(1);
        calendar.setDateTime(when);
    }
    const double perRefresh = timer.nsecsElapsed() / 1e6 / refreshes;
    std::printf("month-grid refresh (TChnCalendar.DateTime, up to 32 dates and the background): %.3f ms (goal < 1 ms)\n",
                perRefresh);

    // What the user waits for: the refresh and the month drawn on screen.
    timer.restart();
    for (int i = 0; i < refreshes; ++i) {
        when = when.addMonths(1);
        calendar.setDateTime(when);
        calendar.grab();   // paints the whole control, as the screen would
    }
    std::printf("month-grid refresh with its repaint: %.3f ms (goal < 1 ms)\n", timer.nsecsElapsed() / 1e6 / refreshes);

    TChnCal cal;
    timer.restart();
    for (int i = 0; i < refreshes; ++i) {
        const QDate month = QDate(2010, 1, 1).addMonths(i);
        cal.setDateTime(QDateTime(month.addDays(14), QTime()));
        for (QDate d = month; d.month() == month.month(); d = d.addDays(1))
            cal.setDateTime(QDateTime(d, QTime()));
    }
    std::printf("texts of one month-grid refresh alone: %.3f ms\n", timer.nsecsElapsed() / 1e6 / refreshes);
    std::printf("(checksum %lld)\n", sum);
    return 0;
}

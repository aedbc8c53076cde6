// Texts of every day 1901-01-01..2100-12-31 against ICU's Chinese-calendar conversion of the same
// dates, and the cost of one month-grid refresh. Run: QT_QPA_PLATFORM=offscreen calendar_bench
//
// Both sides keep what they computed, so the first pass over the dates is the one a user waits
// for. Each side runs in fresh processes, one pass after the other, so every first pass is a
// real first pass; the ratio is ICU's median over the texts' median, per pass.
#include "TChnCal.h"
#include "TChnCalendar.h"

#include "BenchStats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <unicode/ucal.h>

#include <cstdio>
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

double icuPass(qint64 *checksum)
{
    UErrorCode status = U_ZERO_ERROR;
    const UChar utc[] = {'U', 'T', 'C', 0};
    QElapsedTimer timer;
    timer.start();
    UCalendar *chinese = ucal_open(utc, -1, "zh@calendar=chinese", UCAL_DEFAULT, &status);
    const double opening = timer.nsecsElapsed() / 1e9;
    timer.start();
    for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
        const double millis = (double(d.toJulianDay()) - 2440587.5 + 0.5) * 86400000.0;
        ucal_setMillis(chinese, millis, &status);
        *checksum += ucal_get(chinese, UCAL_MONTH, &status) + ucal_get(chinese, UCAL_DATE, &status)
            + ucal_get(chinese, UCAL_IS_LEAP_MONTH, &status) + ucal_get(chinese, UCAL_EXTENDED_YEAR, &status);
    }
    const double seconds = timer.nsecsElapsed() / 1e9 + opening;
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
        for (const char *side : {"texts", "icu"}) {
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

#pragma once

// Repeated measurements for the benchmarks: median and spread of several runs, so one noisy
// run on a shared machine does not decide a figure.
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace qen::bench {

struct Timing {
    double median = 0;
    double low = 0;
    double high = 0;
};

inline Timing timeRuns(const std::function<void()> &fn, int runs = 5)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// The best of several runs: on a shared machine the best run shows the code's own cost.
inline double bestMs(const std::function<void()> &fn, int repeats = 3)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline Timing fromSamples(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// Resident memory now, in MiB (not the peak: what a process holds at this moment).
inline double residentMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096 / 1048576.0 : 0;
}

inline void printHeader()
{
    std::printf("\n%-44s %22s %22s %7s %6s\n", "measurement (median of runs, low-high)", "suite ms", "bare ms",
                "ratio", "goal");
}

inline void printRow(const char *what, const Timing &suite, const Timing &bare, double goal)
{
    char s[64], b[64];
    std::snprintf(s, sizeof s, "%.1f (%.1f-%.1f)", suite.median, suite.low, suite.high);
    std::snprintf(b, sizeof b, "%.1f (%.1f-%.1f)", bare.median, bare.low, bare.high);
    const double ratio = bare.median > 0 ? suite.median / bare.median : 0;
    std::printf("%-44s %22s %22s %7.2f %6.2f %s\n", what, s, b, ratio, goal,
                ratio <= goal ? "ok" : "MISSED");
}

} // namespace qen::bench

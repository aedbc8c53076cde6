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

// Runs fn `runs` times (at least 5) and keeps every run, the first included: called first in a
// fresh process, that run is the cold one a user meets after starting the program.
inline Timing timeRuns(const std::function<void()> &fn, int runs = 5)
{
    runs = std::max(runs, 5);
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

// The suite's step and its baseline, run in turn `rounds` times each (at least 5), who goes
// first alternating: the first few runs after the data is generated are slower for whichever
// side comes first, so timing one side's runs all before the other's would hand that side the
// whole warm-up. The first round of the fresh process counts.
struct PairTiming {
    Timing suite;
    Timing bare;
};
// Every run of each side, in the order run; `before` (untimed) readies each run of either side.
struct PairSamples {
    std::vector<double> suite;
    std::vector<double> bare;
};
inline PairSamples sampleAlternating(const std::function<void()> &suite, const std::function<void()> &bare, int rounds = 7,
                                     const std::function<void()> &before = {})
{
    rounds = std::max(rounds, 5);
    PairSamples samples;
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool suiteNow = (round % 2 == 0) == (side == 0);
            if (before)
                before();
            QElapsedTimer t;
            t.start();
            (suiteNow ? suite : bare)();
            (suiteNow ? samples.suite : samples.bare).push_back(t.nsecsElapsed() / 1e6);
        }
    }
    return samples;
}
inline PairTiming timeAlternating(const std::function<void()> &suite, const std::function<void()> &bare, int rounds = 7)
{
    const PairSamples samples = sampleAlternating(suite, bare, rounds);
    return {fromSamples(samples.suite), fromSamples(samples.bare)};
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

// Says what the bare side of the rows below does, so a ratio can be read.
inline void printBaseline(const char *what)
{
    std::printf("  baseline: %s\n", what);
}

inline void printRow(const char *what, const Timing &suite, const Timing &bare, double goal)
{
    char s[64], b[64];
    std::snprintf(s, sizeof s, "%.1f (%.1f-%.1f)", suite.median, suite.low, suite.high);
    std::snprintf(b, sizeof b, "%.1f (%.1f-%.1f)", bare.median, bare.low, bare.high);
    const double ratio = bare.median > 0 ? suite.median / bare.median : 0;
    if (goal <= 0)   // shown for scale, no goal
        std::printf("%-44s %22s %22s %7.2f %6s\n", what, s, b, ratio, "-");
    else
        std::printf("%-44s %22s %22s %7.2f %6.2f %s\n", what, s, b, ratio, goal, ratio <= goal ? "ok" : "MISSED");
}

// A row whose goal is a time the user waits at most, in ms; the ratio to the bare side is shown
// for scale.
inline void printRowWithin(const char *what, const Timing &suite, const Timing &bare, double goalMs)
{
    char s[64], b[64];
    std::snprintf(s, sizeof s, "%.1f (%.1f-%.1f)", suite.median, suite.low, suite.high);
    std::snprintf(b, sizeof b, "%.1f (%.1f-%.1f)", bare.median, bare.low, bare.high);
    const double ratio = bare.median > 0 ? suite.median / bare.median : 0;
    std::printf("%-44s %22s %22s %7.2f %4.0fms %s\n", what, s, b, ratio, goalMs, suite.median <= goalMs ? "ok" : "MISSED");
}

} // namespace qen::bench

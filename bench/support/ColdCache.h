#pragma once

// Cold runs: the step a user takes right after the machine has forgotten the program's files
// (after a reboot, or after other work pushed them out of memory). The data files are dropped
// from the kernel's page cache without root: written back first, then the kernel is told their
// cached pages are no longer needed. Pages another process has mapped stay; the store maps none.
#include "BenchStats.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace qen::bench {

// Drops one file from the page cache; false when it cannot be opened.
inline bool dropFromPageCache(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::fsync(fd);   // dirty pages are not dropped; a file just written must reach the disk first
    const bool dropped = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return dropped;
}

// Every file of a program folder's data/ (the databases and any journal beside them).
inline void dropDataFiles(const QString &folder)
{
    for (const QFileInfo &f : QDir(folder + QStringLiteral("/data")).entryInfoList(QDir::Files))
        dropFromPageCache(f.filePath());
}

// The share of a file's pages in the page cache now, 0 to 1 (-1 when it cannot be told).
inline double cachedShare(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    double share = -1;
    if (size > 0) {
        void *map = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = ::sysconf(_SC_PAGESIZE);
            std::vector<unsigned char> resident(size_t((size + page - 1) / page));
            if (::mincore(map, size_t(size), resident.data()) == 0) {
                size_t in = 0;
                for (unsigned char r : resident)
                    in += r & 1;
                share = double(in) / double(resident.size());
            }
            ::munmap(map, size_t(size));
        }
    }
    ::close(fd);
    return share;
}

// One cold run of each side: the folder's data files dropped before the suite's step and again
// before the bare one. `cachedBefore` is the share of the main file (the one the step reads most,
// in data/) still cached when the suite's step began, the proof that the run was cold.
struct ColdTiming {
    double suiteMs = 0;
    double bareMs = 0;
    double cachedBefore = -1;
};

inline ColdTiming timeCold(const QString &folder, const std::function<void()> &suite, const std::function<void()> &bare,
                           const QString &mainFileName = QStringLiteral("qendata.mdb"))
{
    const QString mainFile = folder + QStringLiteral("/data/") + mainFileName;
    ColdTiming cold;
    dropDataFiles(folder);
    cold.cachedBefore = cachedShare(mainFile);
    QElapsedTimer t;
    t.start();
    suite();
    cold.suiteMs = t.nsecsElapsed() / 1e6;
    dropDataFiles(folder);
    t.restart();
    bare();
    cold.bareMs = t.nsecsElapsed() / 1e6;
    return cold;
}

// A cold row: one run of each side, the first of its kind in the process. goalMs <= 0: no goal.
inline void printColdRow(const char *what, const ColdTiming &cold, double goalMs = 0)
{
    char s[64], b[64];
    std::snprintf(s, sizeof s, "%.1f (cold)", cold.suiteMs);
    std::snprintf(b, sizeof b, "%.1f (cold)", cold.bareMs);
    const double ratio = cold.bareMs > 0 ? cold.suiteMs / cold.bareMs : 0;
    if (goalMs <= 0)
        std::printf("%-44s %22s %22s %7.2f %6s\n", what, s, b, ratio, "-");
    else
        std::printf("%-44s %22s %22s %7.2f %4.0fms %s\n", what, s, b, ratio, goalMs, cold.suiteMs <= goalMs ? "ok" : "MISSED");
    if (cold.cachedBefore >= 0)
        std::printf("    cold: %.1f%% of the main file cached when it began\n", cold.cachedBefore * 100);
}

// Says what a cold row below measures.
inline void printColdBaseline(const char *bare)
{
    printBaseline((QByteArray("cold, one run each: the data files dropped from the page cache before each side; ") + bare).constData());
}

} // namespace qen::bench

// The generated program folder as most benchmarks take it: installed from the staged program
// files (QEN_BENCH_STAGE_DIR, set by qen_add_stage_bench), filled, and made the current folder.
#pragma once

#include "Generate.h"
#include "install/ProgramInstaller.h"
#include "settings/ProgramFolder.h"

#include <QTemporaryDir>

namespace qen::bench {

// Returns the folder; generatedSeconds as filledProgramFolder.
inline QString stagedProgramFolder(QTemporaryDir &temp, const DataSizes &sizes, double *generatedSeconds = nullptr)
{
    const QString folder = filledProgramFolder(temp, sizes, [](const QString &into) {
        ProgramInstaller(QString(), QStringLiteral(QEN_BENCH_STAGE_DIR)).installTo(into);
    }, generatedSeconds);
    ProgramFolder::setPath(folder);
    return folder;
}

} // namespace qen::bench

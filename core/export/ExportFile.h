#pragma once

#include <QString>

namespace qen {

// Export files are always new files: one is never written over, so a workbook the user kept
// from an earlier export stays as it was.
class ExportFile final
{
public:
    // Creates an empty file "<stem> yyyy-M-d<suffix>" in folder (made when missing), or with
    // " (2)", " (3)", ... before the suffix when that name is taken. Empty when the folder
    // cannot take a file.
    static QString createUnique(const QString &folder, const QString &stem, const QString &suffix);
};

} // namespace qen

#pragma once

#include <QString>

namespace qen {

class NewFile;

// Export files are always new files: one is never written over, so a workbook the user kept
// from an earlier export stays as it was, and one shows under its name only once complete.
class ExportFile final
{
public:
    // Gives the finished file the name "<stem> yyyy-M-d<suffix>" in its folder, or with " (2)",
    // " (3)", ... before the suffix when that name is taken. Empty when it cannot be named.
    static QString publish(NewFile &file, const QString &stem, const QString &suffix);
    // The name a file of today gets when it is free: what a failure tells the user about.
    static QString firstName(const QString &stem, const QString &suffix);
};

} // namespace qen

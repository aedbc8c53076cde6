#pragma once

#include <QString>

namespace qen::updater {

// What a file in the update folder is a part of: the listed date of the version it was fetched
// for, and the server's total length once known. Kept in a small file beside it, so a part of
// another version is never resumed and a finished file can be told from a partial one.
struct PartRecord {
    QString version;
    qint64 total = -1;

    static QString pathFor(const QString &localPath);
    static PartRecord read(const QString &localPath);
    bool write(const QString &localPath) const;
    // The file exists, belongs to `version` and has exactly the server's length.
    static bool isComplete(const QString &localPath, const QString &version);
};

} // namespace qen::updater

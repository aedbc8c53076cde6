#pragma once

#include <QString>

namespace qen::updater {

// What a file in the update folder is a part of: the listed date of the version it was fetched
// for, and the server's total length once known. Kept in a small file beside it, so a part of
// another version is never resumed and a finished file can be told from a partial one.
struct PartialDownloadRecord {
    QString version;
    qint64 total = -1;
    // Every byte of it came over https (no plain-http request anywhere in the chain).
    bool overHttps = false;

    static QString pathFor(const QString &localPath);
    // Where a file is written while it downloads; it takes its own name only when complete.
    static QString partPathFor(const QString &localPath);
    static PartialDownloadRecord read(const QString &localPath);
    bool write(const QString &localPath) const;
    // The file exists, belongs to `version` and has exactly the server's length.
    static bool isComplete(const QString &localPath, const QString &version);
};

} // namespace qen::updater

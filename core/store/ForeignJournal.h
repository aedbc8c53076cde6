#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace qen {

// Users back up and restore the database files by copying them. A rollback journal or write-ahead
// log left beside a file by a crash belongs to the file as it was then; applied to an older copy
// restored over it, it would corrupt that copy. Throws DbError naming both files when the
// leftover beside `dbPath` cannot belong to it; a journal a writer is using is left alone.
// `dbHeader` is the file's first 100 bytes; `writerActive` tells whether a writer holds the file.
void refuseForeignJournal(const QString &dbPath, const QByteArray &dbHeader, const std::function<bool()> &writerActive);

} // namespace qen

#pragma once

#include <QString>

namespace qen {

// Users back up and restore the database files by copying them. A rollback journal or write-ahead
// log left beside a file by a crash belongs to the file as it was then; applied to an older copy
// restored over it, it would corrupt that copy. Throws DbError naming both files when the
// leftover beside `dbPath` cannot belong to it; a journal another program is using is left alone.
void refuseForeignJournal(const QString &dbPath);

} // namespace qen

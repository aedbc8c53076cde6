#pragma once

#include <QString>

namespace qen {

// Why a file could not be read or written, told to the user in Chinese with the file's name.
// Every program words the failures of its files and databases through here, so one cause
// always reads the same; the system's or the engine's own text may follow in brackets for
// support, never stand alone.
namespace FileProblem {

enum class Cause {
    DiskFull,
    ReadOnlyFile,
    ReadOnlyFolder,
    NoPermission,
    Missing,
    Damaged,
    NameTooLong,
    NotAFolder,      // a part of the path that should be a folder is a file
    FolderMissing,   // the folder a new file was to go into is not there
    MovedAway,   // a database file moved, deleted or replaced while the program had it open
    NotAFile,    // a pipe, folder, device or socket where a file belongs
    LinkLoop,    // a symbolic link that leads back to itself
    Unknown,
};

// The cause behind a failed operation on path, from the system's error number (errno) and a
// look at the file and its folder; writing tells whether the operation meant to write.
Cause diagnose(const QString &path, int systemError, bool writing);
// The cause of a failed database statement from the engine's extended result code and the
// system error it saw (sqlite3_system_errno); Unknown when the code is no file problem.
Cause fromEngine(int extendedCode, int systemError, const QString &path, bool writing);

// NotAFile or LinkLoop when something other than a plain file (or a link to one) sits at path,
// else Unknown (a plain file, or nothing). Reading a pipe would wait for ever.
Cause irregular(const QString &path);

// One sentence naming the file and the cause, with what the user can do about it.
QString sentence(Cause cause, const QString &path);
// "<what>：<sentence>（<detail>）", the bracket only when detail is not empty.
QString message(const QString &what, Cause cause, const QString &path, const QString &detail = QString());

} // namespace FileProblem
} // namespace qen

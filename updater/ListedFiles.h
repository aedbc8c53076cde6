#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace qen::updater {

// A file name from the update list, checked before it touches the disk or the wire.
struct ListedName {
    bool ok = false;
    // With "/" separators, relative to the program folder (and to the update folder).
    QString relative;
    // Where it is stored: inside the update folder.
    QString localPath;
};

// The update list as stored in the update folder.
inline constexpr char16_t kListFileName[] = u"update.ini";

// Only plain relative names: "\" turned into "/", no root or drive, no empty, "." or ".."
// parts, no control characters, nothing ending like the side files the download keeps, and
// never the list itself. Names are compared in any letter case and without trailing dots and
// blanks, as file systems that ignore those would store them.
ListedName checkListedName(const QString &name, const QString &updateDir);

// The listed `datetime`: "yyyy-M-d H:mm:ss" (seconds and time optional), local time.
std::optional<QDateTime> parseListedTime(const QString &text);

// The file's last change, to whole seconds; false when it does not exist.
bool LocalFileTime(const QString &path, QDateTime *time);

// The lowercase hex SHA-256 of a file, empty when it cannot be read.
QString fileSha256(const QString &path);

} // namespace qen::updater

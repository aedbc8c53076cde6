#pragma once

#include <QString>

namespace qen {

// Where a file name kept in a row (a document, a photo, a template, a skin) leads. Every store
// resolves its rows' names here, so one rule holds for all: the name is used exactly as stored
// (blanks, tabs and letter case included, never trimmed), and the file is used only when the
// place the system reaches, every link on the way followed, lies inside the store's folder.
namespace StoredPath {

enum class Depth {
    PlainName,    // a bare file name directly in the folder
    SubFolders,   // "sub/name" below the folder too
};

// The path of relative ("\" or "/" separated) inside root, or empty when it is absolute, holds
// "." or "..", or resolves to a place outside root. A name that is not there yet resolves when
// its folder lies inside root; a link that leads nowhere does not (a write would follow it).
QString resolve(const QString &root, const QString &relative, Depth depth);

// The rest of stored after its first folder, when that folder is folderName (in any letter
// case, as Windows wrote it); empty otherwise. "Documents\a.doc" → "a.doc".
QString below(const QString &folderName, const QString &stored);

} // namespace StoredPath
} // namespace qen

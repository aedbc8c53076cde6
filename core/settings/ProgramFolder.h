#pragma once

#include <QString>

namespace qen {

// The folder of the running program: databases, skins, ini files and sibling programs live there,
// whatever the current directory was at start (a desktop launcher starts in the home folder).
class ProgramFolder final
{
public:
    static QString path();
    // Tests and the installer point the suite at another folder.
    static void setPath(const QString &path);
    // path() + "/" + relative, with stored "\" separators turned into "/".
    static QString file(const QString &relative);
};

} // namespace qen

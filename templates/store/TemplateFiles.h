#pragma once

#include <QString>

namespace qen::templates {

// The folder "template" of the program folder and the files in it. Every path read from
// Temp.dir or built from a typed name is used only when it names a file inside that folder.
// A name means the file of exactly that name: "Offer" and "offer" are two template files, so a
// row never opens, resets or deletes the file of another. Only the blank template's name is
// refused in any letter case.
class TemplateFiles final
{
public:
    static QString folder();
    // The blank template every new one starts as a copy of.
    static QString blankName() { return QStringLiteral("template"); }
    static QString extension() { return QStringLiteral(".docx"); }
    static QString blankPath();
    // What Temp.dir stores for a template name: "template/" + name + ".docx".
    static QString storedDir(const QString &name);

    // The file a stored dir names ("\" or "/" separators, relative to the program folder), or
    // an empty text when it leads outside the template folder.
    static QString resolve(const QString &storedDir);
    static bool isBlank(const QString &path);

    // Why a typed template name cannot be used, or an empty text when it can. The name is a
    // plain file name: no separators, no "." or "..", no characters other systems refuse, no
    // trailing dot or blank, at most maxLength characters, not the blank template's name.
    static QString nameProblem(const QString &name, int maxLength);

    enum class CopyResult { Copied, Exists, Failed };
    // Copies the blank template to the new name; never replaces an existing file. A name that
    // nameProblem refuses (whatever its length) fails here too, with that message.
    static CopyResult copyBlank(const QString &name, QString *error);
    // Resets an existing template file to the blank one (remove, then copy); both steps checked,
    // and the name checked like copyBlank's.
    static bool overwriteWithBlank(const QString &name, QString *error);
    // Deletes a template file named by a stored dir; never the blank, never outside the folder.
    static bool removeStored(const QString &storedDir);

private:
    static QString existingFile(const QString &fileName);
};

} // namespace qen::templates

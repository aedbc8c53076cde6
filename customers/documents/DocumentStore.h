#pragma once

#include <QString>

namespace qen {

// The documents attached to customers and products: each file is copied into the folder
// "Documents" of the program folder under its own file name and the row keeps "Documents\" +
// that name. Nothing is ever overwritten, written, opened or deleted outside that folder.
class DocumentStore final
{
public:
    enum class Copy {
        Copied,
        Failed,    // a file of that name is there already, the source or the folder is missing
        BadName,   // the name cannot be stored ("\" is read back as a folder separator)
    };

    // <program folder>/Documents
    static QString folder();
    // What a row stores for a file of that name: "Documents\" + name.
    static QString storedLocation(const QString &fileName);
    // The file-name part of a path or stored location; "\" and "/" both separate folders.
    static QString fileNamePart(const QString &path);

    // The file a stored location names, only when it lies inside Documents; empty otherwise.
    // Stored locations come from Windows: "\" separates folders, and a name whose letter case
    // differs from the file on disk still finds it.
    static QString resolve(const QString &stored);

    // Copies source into Documents under its own name; on Copied *stored gets the row's location.
    static Copy copyIn(const QString &source, QString *stored = nullptr);

    // Hands the stored document to the desktop; false when it is outside Documents or missing.
    static bool open(const QString &stored);
    // Deletes the stored document's file; false when it is outside Documents or not deleted.
    static bool remove(const QString &stored);
};

} // namespace qen

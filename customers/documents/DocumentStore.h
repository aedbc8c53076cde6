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
        BadName,   // the name cannot be stored and read back exactly (nameRefusal)
    };

    // <program folder>/Documents
    static QString folder();
    // What a row stores for a file of that name: "Documents\" + name.
    static QString storedLocation(const QString &fileName);
    // The file-name part of a path or stored location; "\" and "/" both separate folders.
    static QString fileNamePart(const QString &path);
    // The message that refuses a file of that name; empty when it can be attached. A row must
    // name exactly its own file: a name that a cell, a Windows folder or the "\" separator
    // would change (blanks at either end, line breaks and other control characters, "\",
    // undecodable bytes, more than the column holds) could name another customer's file.
    static QString nameRefusal(const QString &fileName);

    // The file a stored location names, only when it lies inside Documents; empty otherwise.
    // The location is taken exactly as stored, blanks and letter case included: "Report.doc"
    // never finds "report.doc", which another row may own. Stored locations come from Windows:
    // "\" separates folders.
    static QString resolve(const QString &stored);

    // Copies source into Documents under its own name; on Copied *stored gets the row's location.
    // A copy that failed on the way (full disk, read-only folder, ...) leaves nothing and gives
    // *failure the message with the cause; it stays empty when the name is taken.
    static Copy copyIn(const QString &source, QString *stored = nullptr, QString *failure = nullptr);

    // Hands the stored document to the desktop; false when it is outside Documents or missing.
    static bool open(const QString &stored);
    // Deletes the stored document's file; false when it is outside Documents or not deleted.
    static bool remove(const QString &stored);
};

} // namespace qen

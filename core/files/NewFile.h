#pragma once

#include <QString>
#include <functional>

namespace qen {

// A file that shows under its name only once it is complete: it is written under a temporary
// name in a hidden folder of the programs' own beside the place it will live in, then renamed in
// one step to the first free name, never over an existing file. A program killed or failing part
// way leaves no file (and no half of one) under the name the user would open; what it left in
// the hidden folder is cleared by the next file made there. Nothing outside that folder is ever
// taken for a leftover, whatever its name.
class NewFile final
{
public:
    NewFile() = default;
    ~NewFile();   // removes the temporary file unless it was published
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    // Makes folder when missing and creates an empty temporary file for it, named after stem and
    // suffix. False when the folder cannot take a file. Leftovers of killed programs go first:
    // the files of the hidden folder that no running program holds.
    bool create(const QString &folder, const QString &stem, const QString &suffix);
    // Where the writer puts the content. A writer may put files of its own beside it whose names
    // start with this file's name; they count as held while this object lives.
    QString temporaryPath() const { return m_temporary; }

    // Syncs the finished file to disk and gives it nameFor(1), or nameFor(2), ... up to
    // nameFor(tries), the first that is free in the folder. Returns its path; empty when it
    // could not be renamed (the temporary file goes with this object).
    QString publish(const std::function<QString(int attempt)> &nameFor, int tries);

    // The n-th name of a series: "<base><suffix>", then "<base> (2)<suffix>", "<base> (3)<suffix>", ...
    static QString numberedName(const QString &base, int n, const QString &suffix);

    // The system's error number of the last failed step (create, publish), 0 when none failed.
    int lastError() const { return m_lastError; }

    // Copies source into folder under name, never over an existing file and never showing half
    // a copy under that name. Empty on success; when the name is taken *taken is set and the
    // text is empty; any other failure gives the message naming the file and the cause.
    static QString copyIn(const QString &source, const QString &folder, const QString &name, bool *taken);

private:
    bool openOwnFolder();
    void removeLeftovers();
    void removeOwnFolderWhenEmpty();

    QString m_folder;
    QString m_ownFolder;
    QString m_temporary;
    int m_ownFolderFd = -1;   // holds the lock on the temporary file's name
    int m_lastError = 0;
};

} // namespace qen

#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace qen {

// A settings file that could not be written; the text names the file.
class IniWriteError : public std::runtime_error
{
public:
    explicit IniWriteError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A plain ini file: [section] and key=value lines, names compared without regard to letter case.
// A write keeps every other line as it was and creates the file, section or key when missing.
// A value always stays on its one line: control characters are written as blanks. Writers of
// one file, in this program or another, take turns through a lock file; a failed write throws.
// Files are written as UTF-8; one that is not valid UTF-8 came from a Chinese Windows system
// and is read as GB18030 (a superset of GBK), so its values survive the first write.
class IniFile final
{
public:
    enum class Access {
        Shared,      // as the user's file-creation mask leaves it
        OwnerOnly,   // readable and writable by the owner alone, after every write
    };

    explicit IniFile(const QString &path, Access access = Access::Shared);

    QString path() const { return m_path; }
    QString read(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    void write(const QString &section, const QString &key, const QString &value);
    // Every key of a section in file order.
    QStringList keys(const QString &section) const;
    // Every section name in file order (a name repeated later is listed once).
    QStringList sections() const;
    // setup.ini in the program folder (owner only: it holds the remembered login), and the
    // skin settings.
    static IniFile setup();
    static IniFile skin();

private:
    // Every line; an unreadable file reads as empty.
    QStringList load() const;
    // Every line, or the message why a file that is there cannot be read.
    QString readLines(QStringList *lines) const;
    void save(const QStringList &lines) const;
    void writeLocked(const QString &section, const QString &key, const QString &value);

    QString m_path;
    Access m_access;
};

} // namespace qen

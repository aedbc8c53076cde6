/*
 * Reads and edits ini text line by line without keeping a parsed copy: every query reloads the
 * whole file through readLines and scans it with sectionName and keyValue. A write takes a lock
 * file and turns its three arguments into single lines. writeLocked then rereads the file, changes
 * or inserts one line, and save replaces the file whole. Read problems come back as a message
 * string, so load treats the file as empty, while every write problem throws IniWriteError.
 */
#include "IniFile.h"
#include "ProgramFolder.h"
#include "files/FileProblem.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace qen {
namespace {

// "[ Main ]" gives "Main". "[]" is accepted and gives an empty name.
bool sectionName(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Lines starting with ';' or '#' are comments. The first '=' splits the line, so "a=b=c" gives key
// "a" and value "b=c". A line starting with '=' or with only blanks before it yields no key. value
// may be null when only the key is wanted.
bool keyValue(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

// UTF-8 when the bytes are valid UTF-8, else GB18030, the encoding of Chinese Windows systems.
QString decodeText(const QByteArray &bytes)
{
    // Stateless, so hasError reports any invalid byte in the whole input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb18030("GB18030");
    if (gb18030.isValid())
        return gb18030.decode(bytes);
    // Without a GB18030 codec, the UTF-8 result, with replacement characters, is returned.
    return text;
}

// Whatever a user typed stays one line of the file.
QString oneLine(QString text)
{
    // Tabs, CR, LF, DEL, NEL and the Unicode line and paragraph separators all become blanks, so
    // "a\nb" is written as "a b".
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar(0x85) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

} // namespace

IniFile::IniFile(const QString &path, Access access)
    : m_path(path), m_access(access)
{
}

IniFile IniFile::setup()
{
    return IniFile(ProgramFolder::file(QStringLiteral("setup.ini")), Access::OwnerOnly);
}

IniFile IniFile::skin()
{
    return IniFile(ProgramFolder::file(QStringLiteral("QenSkin/skin.ini")));
}

QStringList IniFile::load() const
{
    QStringList lines;
    readLines(&lines);
    return lines;
}

QString IniFile::readLines(QStringList *lines) const
{
    // Cleared first, so every failure path leaves the list empty.
    lines->clear();
    // Only a plain file is read: opening a pipe would wait for a writer for ever.
    const FileProblem::Cause irregular = FileProblem::irregular(m_path);
    if (irregular != FileProblem::Cause::Unknown)
        return FileProblem::message(QStringLiteral("无法读取设置文件，这次的设置没有保存，文件保持原样"), irregular, m_path);
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        const int error = errno;
        // Only a file that really is absent reads as empty. Any other open failure becomes a
        // message, so a caller never takes an unreadable file for an empty one.
        if (error == ENOENT && !QFileInfo::exists(m_path))
            return QString();   // not made yet: an empty file
        return FileProblem::message(QStringLiteral("无法读取设置文件，这次的设置没有保存，文件保持原样"), FileProblem::diagnose(m_path, error, false), m_path,
                                    f.errorString());
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        const int error = errno;
        // errno may still be 0 after a failed read, so EIO stands in for the cause.
        return FileProblem::message(QStringLiteral("无法读取设置文件，这次的设置没有保存，文件保持原样"), FileProblem::diagnose(m_path, error ? error : EIO, false),
                                    m_path, f.errorString());
    }
    QString text = decodeText(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CRLF becomes LF, but a lone CR stays inside its line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    *lines = text.split(QLatin1Char('\n'));
    // The empty piece after the final newline is dropped: "a\nb\n" gives ["a","b"]. This matches
    // save, which always ends with a newline.
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return QString();
}

void IniFile::save(const QStringList &lines) const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Written whole to a temporary file and renamed, so a crash never leaves half a file.
    const QFileInfo info(m_path);
    // A read-only file is refused before anything is written, with a message that says how to
    // allow writing.
    if (info.exists() && !info.isWritable())
        throw IniWriteError(QStringLiteral("设置文件 \"%1\" 是只读的，这次的设置没有保存。请去掉它的只读属性后再试。").arg(m_path));
    QSaveFile f(m_path);
    // Always written as UTF-8 without a BOM, so a GB18030 file becomes UTF-8 on its first write.
    const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    // The mode is set before any byte is written, so no other user ever reads a value.
    errno = 0;
    const bool opened = f.open(QIODevice::WriteOnly)
        && (m_access != Access::OwnerOnly || f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A failed open, permission change, short write or commit throws. An uncommitted QSaveFile
    // leaves the original file untouched.
    if (!opened || f.write(text) != text.size() || !f.commit()) {
        const int error = errno;
        throw IniWriteError(FileProblem::message(QStringLiteral("无法写入设置文件，这次的设置没有保存"),
                                                 FileProblem::diagnose(m_path, error, true), m_path, f.errorString()));
    }
}

QString IniFile::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    bool inSection = false;
    // A key before any section header never matches. A repeated section is scanned again, and the
    // first matching key in file order wins.
    for (const QString &line : load()) {
        QString name, k, v;
        if (sectionName(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        } else if (inSection && keyValue(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            return v;
        }
    }
    return defaultValue;
}

// Keys repeated within the section, or across repeats of it, are all listed.
QStringList IniFile::keys(const QString &section) const
{
    QStringList result;
    bool inSection = false;
    for (const QString &line : load()) {
        QString name, k;
        if (sectionName(line, &name))
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && keyValue(line, &k, nullptr))
            result << k;
    }
    return result;
}

QStringList IniFile::sections() const
{
    QStringList result;
    for (const QString &line : load()) {
        QString name;
        // The first spelling of a name is kept: "Main" then "MAIN" lists only "Main".
        if (sectionName(line, &name) && !result.contains(name, Qt::CaseInsensitive))
            result << name;
    }
    return result;
}

void IniFile::write(const QString &section, const QString &key, const QString &value)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The lock lives beside the file and is released when this object goes out of scope. A lock
    // older than ten seconds counts as stale, and a busy one is waited on for up to ten seconds.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000)) {
        // A lock that cannot even be made means the folder refuses writing (or the disk is
        // full), not a busy file.
        if (lock.error() != QLockFile::LockFailedError) {
            FileProblem::Cause cause = FileProblem::diagnose(m_path, 0, true);
            // diagnose gets no errno here. An unknown cause is reported as a read-only folder.
            if (cause == FileProblem::Cause::Unknown)
                cause = FileProblem::Cause::ReadOnlyFolder;
            throw IniWriteError(FileProblem::message(QStringLiteral("无法写入设置文件，这次的设置没有保存"), cause, m_path));
        }
        throw IniWriteError(QStringLiteral("设置文件 \"%1\" 正被另一个程序写入，这次的设置没有保存。").arg(m_path));
    }
    writeLocked(oneLine(section), oneLine(key), oneLine(value));
}

void IniFile::writeLocked(const QString &section, const QString &key, const QString &value)
{
    // A file that is there but cannot be read is never replaced by the one key of this write.
    QStringList lines;
    // Writing the one key over a file that could not be read would lose every other line, so the
    // write stops here.
    const QString unreadable = readLines(&lines);
    if (!unreadable.isEmpty())
        throw IniWriteError(unreadable);
    int sectionLine = -1;
    int lastInSection = -1;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString name, k;
        if (sectionName(lines[i], &name)) {
            // The scan stops at the next header after the matched section, so only its first
            // occurrence is searched and edited.
            if (inSection)
                break;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionLine = i;
                lastInSection = i;
            }
        } else if (inSection) {
            if (keyValue(lines[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0) {
                // The file's own spelling of the key is kept: "Name=old" written as "NAME" becomes
                // "Name=x".
                lines[i] = k + QLatin1Char('=') + value;
                save(lines);
                return;
            }
            if (!lines[i].trimmed().isEmpty())
                lastInSection = i;
        }
    }
    const QString entry = key + QLatin1Char('=') + value;
    if (sectionLine < 0) {
        // A missing section is appended at the end after one blank separator line, unless the file
        // already ends with a blank line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else {
        lines.insert(lastInSection + 1, entry);
    }
    save(lines);
}

} // namespace qen

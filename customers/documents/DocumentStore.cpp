#include "DocumentStore.h"

#include "files/FileProblem.h"
#include "files/NewFile.h"
#include "files/StoredPath.h"
#include "gui/DesktopOpener.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qen {
namespace {
const QString kFolder = QStringLiteral("Documents");

// filedir holds 255 characters, "Documents\" included.
constexpr int kMaxNameLength = 255 - 10;

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

QString whyNotStorable(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("不是有效的文件名");
    if (name.front().isSpace() || name.back().isSpace())
        return QStringLiteral("文件名的开头或结尾有空格");
    for (const QChar c : name) {
        if (isControl(c))
            return QStringLiteral("文件名中有换行符或其他控制字符");
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            return QStringLiteral("文件名中不能有“\\”");
    }
    // Bytes on disk that are no text come back as U+FFFD and name no file.
    if (name.contains(QChar::ReplacementCharacter) || !name.isValidUtf16())
        return QStringLiteral("文件名中有无法识别的字符");
    if (name.size() > kMaxNameLength)
        return QStringLiteral("文件名太长（最多%1个字符）").arg(kMaxNameLength);
    return QString();
}

// The name as a message shows it: a control character as "?".
QString shownName(QString name)
{
    for (QChar &c : name)
        if (isControl(c))
            c = QLatin1Char('?');
    return name;
}
} // namespace

QString DocumentStore::folder()
{
    return ProgramFolder::path() + QLatin1Char('/') + kFolder;
}

QString DocumentStore::storedLocation(const QString &fileName)
{
    return kFolder + QLatin1Char('\\') + fileName;
}

QString DocumentStore::fileNamePart(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString DocumentStore::nameRefusal(const QString &fileName)
{
    const QString why = whyNotStorable(fileName);
    if (why.isEmpty())
        return QString();
    return QStringLiteral("不能添加文件“%1”：%2。请先给文件改名，再选择它。").arg(shownName(fileName), why);
}

QString DocumentStore::resolve(const QString &stored)
{
    // Never trimmed and never another letter case: "report.doc " and "Report.doc" are other
    // rows' files.
    const QString rest = StoredPath::below(kFolder, stored);
    return rest.isEmpty() ? QString() : StoredPath::resolve(folder(), rest, StoredPath::Depth::SubFolders);
}

DocumentStore::Copy DocumentStore::copyIn(const QString &source, QString *stored, QString *failure)
{
    const QString name = QFileInfo(source).fileName();
    if (!whyNotStorable(name).isEmpty())
        return Copy::BadName;
    const QString root = QFileInfo(folder()).canonicalFilePath();
    const QString target = (root.isEmpty() ? folder() : root) + QLatin1Char('/') + name;
    // Each failure but a taken name says its cause: the copy itself finds a vanished source.
    if (root.isEmpty()) {
        if (failure)
            *failure = FileProblem::message(QStringLiteral("复制没有完成，什么也没有添加"), FileProblem::Cause::FolderMissing, target);
        return Copy::Failed;
    }
    // An existing name, also a dangling link that a copy would write through, is never replaced.
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink())
        return Copy::Failed;
    bool taken = false;
    const QString problem = NewFile::copyIn(source, root, name, &taken);
    if (!problem.isEmpty() || taken) {
        if (failure)
            *failure = problem;
        return Copy::Failed;
    }
    if (stored)
        *stored = storedLocation(name);
    return Copy::Copied;
}

bool DocumentStore::open(const QString &stored)
{
    const QString path = resolve(stored);
    return !path.isEmpty() && DesktopOpener::openFile(path);
}

bool DocumentStore::remove(const QString &stored)
{
    const QString path = resolve(stored);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

} // namespace qen

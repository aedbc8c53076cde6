#include "DesktopLinks.h"

#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace qen::desktop {
namespace {
constexpr int MaxLinkText = 1000;
}

std::optional<QString> leftBarCommand(const QString &address)
{
    const int at = address.indexOf(QLatin1String("qv_,"));
    if (at < 0)
        return std::nullopt;
    return address.mid(at + 4, MaxLinkText);
}

std::optional<QString> knowledgeLinkText(const QString &address)
{
    static const QString marker = QStringLiteral("quenvar://");
    const int at = address.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    QString rest = address.mid(at + marker.size());
    if (rest.startsWith(QLatin1Char(',')))
        rest.remove(0, 1);
    return QUrl::fromPercentEncoding(rest.toUtf8()).left(MaxLinkText);
}

QUrl productPageAddress()
{
    return QUrl(QStringLiteral("https://www.cheheng.example/ex_/ind.asp?use="));
}

QString skinFolder(const QString &name)
{
    return ProgramFolder::file(QStringLiteral("QenSkin/") + name);
}

bool isUsableSkinName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return QFileInfo(skinFolder(name)).isDir();
}

bool isSkinPage(const QUrl &page)
{
    if (!page.isLocalFile())
        return false;
    const QString root = QDir(ProgramFolder::file(QStringLiteral("QenSkin"))).canonicalPath();
    const QString file = QFileInfo(page.toLocalFile()).canonicalFilePath();
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

} // namespace qen::desktop

#include "ExportFile.h"

#include "data/DateText.h"

#include <QDir>
#include <QFile>

namespace qen {

QString ExportFile::createUnique(const QString &folder, const QString &stem, const QString &suffix)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return QString();
    const QString base = stem + u' ' + DateText::today();
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? base + suffix : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        const QString path = dir.absoluteFilePath(name);
        QFile file(path);
        // NewOnly fails when the name exists, also when another export took it a moment ago.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (file.exists())
            continue;
        return QString();
    }
    return QString();
}

} // namespace qen

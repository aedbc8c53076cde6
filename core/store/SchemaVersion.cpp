#include "SchemaVersion.h"

#include "Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qen::SchemaVersion {
namespace {

// Version 1 is <base>.sql; later versions are <base>.v2.sql, <base>.v3.sql, ...
QString schemaPath(const QString &base, int version)
{
    return version == 1 ? QStringLiteral(":/schema/%1.sql").arg(base)
                        : QStringLiteral(":/schema/%1.v%2.sql").arg(base).arg(version);
}

} // namespace

QString suiteBase(const QString &path)
{
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) != 0)
        return QString();
    const QString base = info.completeBaseName();
    return latest(base) > 0 ? base : QString();
}

int latest(const QString &base)
{
    if (base.isEmpty())
        return 0;
    int v = 0;
    // Counts consecutive scripts starting from version 1, so a gap in the numbering ends the count
    // there.
    while (QFile::exists(schemaPath(base, v + 1)))
        ++v;
    return v;
}

void refuseUnknown(int version, const QString &path, const QString &base)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Version 0 is refused before the scripts are counted; a version equal to the latest one
    // passes.
    if (version < 1)
        throw DbError(QStringLiteral("\"%1\" 不是本系统的数据库文件（没有版本号），程序没有打开也没有改动它。").arg(shown));
    const int known = latest(base);
    if (version > known)
        throw DbError(QStringLiteral("数据库文件 \"%1\" 是更新版本的程序建立的（版本 %2），这个程序只认识到版本 %3，"
                                     "没有打开它。请安装新版本的程序。")
                          .arg(shown)
                          .arg(version)
                          .arg(known));
}

void check(Connection &connection)
{
    const QString base = suiteBase(connection.path());
    if (base.isEmpty())
        return;
    refuseUnknown(connection.scalar(QStringLiteral("PRAGMA user_version")).toInt(), connection.path(), base);
}

} // namespace qen::SchemaVersion

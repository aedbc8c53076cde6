#include "DatabaseFiles.h"

#include "store/Connection.h"
#include "store/SchemaVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qen {
namespace {

QString resourceText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Version 1 is <base>.sql; later versions are <base>.v2.sql, <base>.v3.sql, ...
QString schemaPath(const QString &base, int version)
{
    return version == 1 ? QStringLiteral(":/schema/%1.sql").arg(base)
                        : QStringLiteral(":/schema/%1.v%2.sql").arg(base).arg(version);
}

} // namespace

QStringList DatabaseFiles::bases()
{
    return {QStringLiteral("qendata"), QStringLiteral("city"), QStringLiteral("tixing"),
            QStringLiteral("sScript"), QStringLiteral("skin"), QStringLiteral("template"),
            QStringLiteral("szdata"), QStringLiteral("Quiz"), QStringLiteral("rjdata")};
}

int DatabaseFiles::latestVersion(const QString &base)
{
    return SchemaVersion::latest(base);
}

void DatabaseFiles::create(const QString &path, const QString &base)
{
    const int latest = latestVersion(base);
    if (latest == 0)
        throw DbError(QStringLiteral("没有数据库 %1 的结构定义").arg(base));
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    {
        // Built under a temporary name, so a failed set-up never leaves a half-made database.
        Connection conn;
        conn.create(temp);
        conn.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        Transaction tx(conn);
        for (int v = 1; v <= latest; ++v)
            conn.execScript(resourceText(schemaPath(base, v)));
        conn.execScript(resourceText(QStringLiteral(":/rows/%1.sql").arg(base)));
        conn.exec(QStringLiteral("PRAGMA user_version = %1").arg(latest));
        tx.commit();
    }
    if (QFileInfo::exists(path) && QFileInfo(path).size() == 0)
        QFile::remove(path);
    if (!QFile::rename(temp, path))
        throw DbError(QStringLiteral("无法创建数据库文件 \"%1\"").arg(path));
}

void DatabaseFiles::migrate(const QString &path, const QString &base)
{
    Connection conn;
    conn.open(path);
    Transaction tx(conn);
    const int current = conn.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    const int latest = latestVersion(base);
    SchemaVersion::refuseUnknown(current, path, base);
    for (int v = current + 1; v <= latest; ++v)
        conn.execScript(resourceText(schemaPath(base, v)));
    if (current < latest)
        conn.exec(QStringLiteral("PRAGMA user_version = %1").arg(latest));
    tx.commit();
}

void DatabaseFiles::ensureAll(const QString &dataDir)
{
    QDir().mkpath(dataDir);
    for (const QString &base : bases()) {
        const QString path = dataDir + QLatin1Char('/') + fileName(base);
        // An empty file holds nothing to keep: it is made anew like a missing one.
        if (QFileInfo::exists(path) && QFileInfo(path).size() > 0)
            migrate(path, base);
        else
            create(path, base);
    }
}

} // namespace qen

/*
 * Creates and upgrades the suite's database files from schema scripts in the resources. versions()
 * reads every file's user_version and refuses before anything is written; upgrade() then takes the
 * bases in their fixed order, creating each at 0 and migrating the rest, and on the first failure
 * rethrows with a report of each file's version.
 */
#include "DatabaseFiles.h"

#include "store/Connection.h"
#include "store/SchemaVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qen {
namespace {

// A resource that cannot be opened gives an empty script.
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
    // For example, qendata at version 3 gives :/schema/qendata.v3.sql.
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
    // 0 means no schema is shipped for this base, so nothing could be built.
    if (latest == 0)
        throw DbError(QStringLiteral("没有数据库 %1 的结构定义").arg(base));
    const QString temp = path + QStringLiteral(".new");
    // The build starts with no .new file left from an earlier run.
    QFile::remove(temp);
    {
        // Built under a temporary name, so a failed set-up never leaves a half-made database.
        Connection conn;
        conn.create(temp);
        conn.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        Transaction tx(conn);
        // Scripts 1 up to latest run, then the shipped rows, then user_version records latest, all
        // in one transaction.
        for (int v = 1; v <= latest; ++v)
            conn.execScript(resourceText(schemaPath(base, v)));
        conn.execScript(resourceText(QStringLiteral(":/rows/%1.sql").arg(base)));
        conn.exec(QStringLiteral("PRAGMA user_version = %1").arg(latest));
        tx.commit();
    }
    // An empty file at the target counts as missing, as versions() gives it 0, and is removed so
    // the rename can take its place; a non-empty file stays there and the rename fails.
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
    // Read inside the transaction, and handed to refuseUnknown before any script runs.
    const int current = conn.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    const int latest = latestVersion(base);
    SchemaVersion::refuseUnknown(current, path, base);
    // Only versions above current run: at 2 with latest 4, scripts 3 and 4; at current equal to
    // latest nothing runs and user_version stays.
    for (int v = current + 1; v <= latest; ++v)
        conn.execScript(resourceText(schemaPath(base, v)));
    if (current < latest)
        conn.exec(QStringLiteral("PRAGMA user_version = %1").arg(latest));
    tx.commit();
}

QHash<QString, int> DatabaseFiles::versions(const QString &dataDir)
{
    QHash<QString, int> result;
    QStringList refused;
    for (const QString &base : bases()) {
        const QString path = dataDir + QLatin1Char('/') + fileName(base);
        const QFileInfo info(path);
        // Nothing there, or an empty file, which holds nothing to keep: it is made anew. A link
        // that leads nowhere is refused below, never replaced.
        if ((!info.exists() && !info.isSymLink()) || (info.isFile() && info.size() == 0)) {
            result.insert(base, 0);
            continue;
        }
        try {
            result.insert(base, Connection::checkedVersion(path));
        } catch (const DbError &e) {
            // Errors are gathered instead of thrown at once, so one message names every refused
            // file.
            refused << e.message();
        }
    }
    if (!refused.isEmpty())
        throw DbError(refused.join(QLatin1Char('\n'))
                      + QStringLiteral("\n安装没有进行，没有改动任何文件。"));
    return result;
}

namespace {

// Which file is at which version after an installation stopped at `failed`.
QString versionReport(const QStringList &bases, const QHash<QString, int> &before, int failed)
{
    QStringList lines;
    for (int i = 0; i < bases.size(); ++i) {
        const QString &base = bases.at(i);
        const QString name = DatabaseFiles::fileName(base);
        const int old = before.value(base);
        // Bases before the failed index were already brought to the latest version; the failed one
        // and those after it are reported with the version read before.
        if (i < failed)
            lines << QStringLiteral("%1：已是新版本 %2").arg(name).arg(DatabaseFiles::latestVersion(base));
        else if (old == 0)
            lines << QStringLiteral("%1：没有建立").arg(name);
        else if (old == DatabaseFiles::latestVersion(base))
            lines << QStringLiteral("%1：已是新版本 %2，没有改动").arg(name).arg(old);
        else
            lines << QStringLiteral("%1：仍是原来的版本 %2，没有改动").arg(name).arg(old);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void DatabaseFiles::ensureAll(const QString &dataDir)
{
    upgrade(dataDir, versions(dataDir));
}

void DatabaseFiles::upgrade(const QString &dataDir, const QHash<QString, int> &before)
{
    QDir().mkpath(dataDir);
    const QStringList all = bases();
    for (int i = 0; i < all.size(); ++i) {
        const QString &base = all.at(i);
        const QString path = dataDir + QLatin1Char('/') + fileName(base);
        try {
            // before.value gives 0 for a base missing from the map, so such a base is created.
            if (before.value(base) > 0)
                migrate(path, base);
            else
                create(path, base);
        } catch (const DbError &e) {
            throw DbError(e.message() + QStringLiteral("\n数据库没有全部升级完，各文件现在的版本：\n")
                          + versionReport(all, before, i));
        }
    }
}

} // namespace qen

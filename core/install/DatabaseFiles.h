#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace qen {

// The suite's database files, created from the shipped schemas and migrated by version.
class DatabaseFiles final
{
public:
    // Base names ("qendata", ...); the file is data/<base>.mdb.
    static QStringList bases();
    static QString fileName(const QString &base) { return base + QStringLiteral(".mdb"); }
    // Highest schema version shipped for a database.
    static int latestVersion(const QString &base);
    // The version of every database file that holds data (0: missing or empty, to be made).
    // Reads only; throws DbError naming every file this installer refuses.
    static QHash<QString, int> versions(const QString &dataDir);
    // Creates missing files with their shipped rows and brings existing ones up to date. Every
    // version is read before the first file is touched: a refused file leaves all of them as
    // they were. A failure part way leaves each file at its old or its new version, and its
    // message says which file is at which.
    static void ensureAll(const QString &dataDir);
    // ensureAll() with the versions read earlier.
    static void upgrade(const QString &dataDir, const QHash<QString, int> &before);
    static void create(const QString &path, const QString &base);
    static void migrate(const QString &path, const QString &base);
};

} // namespace qen

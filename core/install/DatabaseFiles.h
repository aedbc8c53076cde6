#pragma once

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
    // Creates missing files with their shipped rows and brings existing ones up to date.
    static void ensureAll(const QString &dataDir);
    static void create(const QString &path, const QString &base);
    static void migrate(const QString &path, const QString &base);
};

} // namespace qen

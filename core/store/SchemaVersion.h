#pragma once

#include <QString>

namespace qen {

class Connection;

// Every database file of the suite carries its schema version (user_version). A program works
// only on a version it knows: the installer brings older ones up, a file of a newer program or
// one without a version (not made by the suite) is refused before anything reads or writes it.
namespace SchemaVersion {

// "qendata" for ".../data/qendata.mdb"; empty for a file the suite does not ship.
QString suiteBase(const QString &path);
// Highest version shipped for a database; 0 for an unknown base.
int latest(const QString &base);
// Throws DbError naming the file when version is 0 or above what this program knows.
void refuseUnknown(int version, const QString &path, const QString &base);
// Reads the version of an open suite database and refuses an unknown one.
void check(Connection &connection);

} // namespace SchemaVersion
} // namespace qen

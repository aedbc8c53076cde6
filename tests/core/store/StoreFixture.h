#pragma once

#include "store/Connection.h"

#include <QTemporaryDir>

// A small database in the shapes the shipped schemas use: autoincrement key, Text(n) with its
// check, memo, defaults.
inline QString createFixtureDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("fixture.mdb"));
    qen::Connection c;
    c.create(path);
    c.execScript(QStringLiteral(
        "CREATE TABLE cust (qenid INTEGER PRIMARY KEY AUTOINCREMENT,"
        " name TEXT(10) COLLATE NOCASE CHECK (length(name) <= 10),"
        " note TEXT COLLATE NOCASE,"
        " bfdate TEXT(50) COLLATE NOCASE CHECK (length(bfdate) <= 50),"
        " hour TEXT(50) COLLATE NOCASE,"
        " zjg TEXT(50) COLLATE NOCASE,"
        " sfcj TEXT(50) COLLATE NOCASE DEFAULT '0');"));
    return path;
}

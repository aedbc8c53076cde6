#pragma once

#include "TestKit.h"

namespace qen::test {

// The files the start-up reads: a skin with its two start-up pictures, and the login keys of
// setup.ini emptied (whatever the installed file holds).
void prepareStartupFiles(const TempProgramFolder &folder, const QString &skin = QStringLiteral("TestSkin"));
// Adds an account row directly (the password as given: a hash or an old clear text).
qint64 addAccountRow(const QString &user, const QString &storedPassword);
int accountCount();

} // namespace qen::test

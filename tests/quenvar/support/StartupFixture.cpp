/*
 * Helpers that prepare a program folder for the start-up and reach the account table without going
 * through the program. prepareStartupFiles points skin.ini at a skin, writes that skin's two 40×20
 * pictures into its red folder, and writes the four login keys of setup.ini as empty strings.
 * addAccountRow and accountCount each open their own Connection on data/qendata.mdb and close it
 * on return.
 */
#include "StartupFixture.h"

#include "settings/IniFile.h"
#include "store/Connection.h"

#include <QDir>
#include <QImage>

namespace qen::test {

void prepareStartupFiles(const TempProgramFolder &folder, const QString &skin)
{
    IniFile(folder.file(QStringLiteral("QenSkin/skin.ini"))).write(QStringLiteral("setting"), QStringLiteral("action"), skin);
    const QString red = folder.file(QStringLiteral("QenSkin/%1/red").arg(skin));
    // mkpath makes the skin folder and its red subfolder in one call, so the pictures can be saved
    // into them.
    QDir().mkpath(red);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    picture.save(red + QStringLiteral("/LoadLogo.png"));
    picture.save(red + QStringLiteral("/Quenvar.png"));
    IniFile setup(folder.file(QStringLiteral("setup.ini")));
    for (const char *key : {"userid", "psw", "ko", "tx"})
        setup.write(QStringLiteral("setting"), QString::fromLatin1(key), QString());
}

qint64 addAccountRow(const QString &user, const QString &storedPassword)
{
    Connection db;
    db.open(QStringLiteral("data/qendata.mdb"));
    // The values are bound as parameters, so a name or hash containing quote marks is stored
    // exactly as given.
    db.exec(QStringLiteral("insert into mm (user, password) values (?, ?)"), {user, storedPassword});
    return db.lastInsertId();
}

int accountCount()
{
    Connection db;
    db.open(QStringLiteral("data/qendata.mdb"));
    return db.scalar(QStringLiteral("select count(*) from mm")).toInt();
}

} // namespace qen::test

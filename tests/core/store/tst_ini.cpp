#include "TestKit.h"

#include "settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using qen::IniFile;

class IniTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString writeFile(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("t.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    QByteArray readFile(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QByteArray sample = "; comment\n[Setting]\nUserID=张三\nko = 1\n[option]\nDTop=39\n";
        QTest::newRow("exact") << sample << "Setting" << "UserID" << "张三";
        QTest::newRow("any letter case") << sample << "SETTING" << "userid" << "张三";
        QTest::newRow("spaces around =") << sample << "setting" << "ko" << "1";
        QTest::newRow("key of another section") << sample << "option" << "userid" << "default";
        QTest::newRow("missing key") << sample << "setting" << "psw" << "default";
        QTest::newRow("missing section") << sample << "web" << "web" << "default";
        QTest::newRow("value holding =") << QByteArray("[web]\nweb=http://a/?x=1\n") << "web" << "web" << "http://a/?x=1";
        QTest::newRow("windows line ends and BOM") << QByteArray("\xEF\xBB\xBF[setting]\r\nko=0\r\n") << "setting" << "ko" << "0";
        QTest::newRow("comment line not a key") << QByteArray("[s]\n;k=1\n") << "s" << ";k" << "default";
    }
    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(IniFile(writeFile(content)).read(section, key, QStringLiteral("default")), expected);
    }

    void missingFileReadsTheDefault()
    {
        QCOMPARE(IniFile(m_dir.filePath(QStringLiteral("none.ini"))).read(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    void writingKeepsEveryOtherLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("replace in place, case kept from the file")
            << QByteArray("; top\n[Setting]\nUserId=a\nko=1\n\n[option]\nx=1\n") << "setting" << "userid"
            << QByteArray("; top\n[Setting]\nUserId=b\nko=1\n\n[option]\nx=1\n");
        QTest::newRow("new key goes to the end of its section")
            << QByteArray("[setting]\nko=1\n\n[option]\nx=1\n") << "SETTING" << "psw"
            << QByteArray("[setting]\nko=1\npsw=b\n\n[option]\nx=1\n");
        QTest::newRow("new section at the end")
            << QByteArray("[setting]\nko=1\n") << "web" << "web"
            << QByteArray("[setting]\nko=1\n\n[web]\nweb=b\n");
        QTest::newRow("same key in another section untouched")
            << QByteArray("[a]\nk=1\n[b]\nk=2\n") << "b" << "k"
            << QByteArray("[a]\nk=1\n[b]\nk=b\n");
    }
    void writingKeepsEveryOtherLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        const QString path = writeFile(before);
        IniFile(path).write(section, key, QStringLiteral("b"));
        QCOMPARE(readFile(path), after);
    }

    void writingCreatesTheFileAndFolder()
    {
        const QString path = m_dir.filePath(QStringLiteral("sub/new.ini"));
        IniFile ini(path);
        ini.write(QStringLiteral("setting"), QStringLiteral("action"), QStringLiteral("Ocean"));
        QCOMPARE(ini.read(QStringLiteral("Setting"), QStringLiteral("ACTION")), QStringLiteral("Ocean"));
        QCOMPARE(ini.keys(QStringLiteral("setting")), QStringList{QStringLiteral("action")});
    }
};

QEN_TEST_MAIN(IniTest)
#include "tst_ini.moc"

#include "TestKit.h"

#include "settings/IniFile.h"

#include <QFile>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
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

    void aValueNeverAddsLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("line feed and a section") << QStringLiteral("提示\n[web]\nweb=http://x") << QStringLiteral("提示 [web] web=http://x");
        QTest::newRow("carriage return") << QStringLiteral("a\r\nb") << QStringLiteral("a  b");
        QTest::newRow("tab and escape") << QStringLiteral("a\tb\x1b") << QStringLiteral("a b ");
        QTest::newRow("unicode line separators") << QStringLiteral("a\u2028b\u2029c\u0085d") << QStringLiteral("a b c d");
    }
    void aValueNeverAddsLines()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        const QString path = writeFile("[setting]\ntx=\ntitle=t\n[web]\nweb=https://a.example/\n");
        IniFile ini(path);
        ini.write(QStringLiteral("setting"), QStringLiteral("tx"), value);
        QCOMPARE(ini.read(QStringLiteral("setting"), QStringLiteral("tx")), stored.trimmed());
        QCOMPARE(ini.read(QStringLiteral("setting"), QStringLiteral("title")), QStringLiteral("t"));
        QCOMPARE(ini.read(QStringLiteral("web"), QStringLiteral("web")), QStringLiteral("https://a.example/"));
        QCOMPARE(readFile(path).count('\n'), 5);
    }

    void twoProgramsWritingOneFileKeepEachOthersKeys()
    {
        const QString path = m_dir.filePath(QStringLiteral("shared.ini"));
        QFile::remove(path);
        QList<QProcess *> writers;
        for (const char *who : {"a", "b", "c"}) {
            auto *p = new QProcess(this);
            p->start(QStringLiteral(STORE_WRITER), {path, QStringLiteral("ini"), QString::fromLatin1(who)});
            writers << p;
        }
        for (QProcess *p : writers) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
        }
        QCOMPARE(IniFile(path).keys(QStringLiteral("option")).size(), 3 * 40);
    }

    void aFailedWriteIsReported()
    {
        const QString blocker = writeFile("not a folder");
        IniFile ini(blocker + QStringLiteral("/setup.ini"));
        QVERIFY_THROWS_EXCEPTION(qen::IniWriteError, ini.write(QStringLiteral("setting"), QStringLiteral("tx"), QStringLiteral("x")));
    }

    // A folder or a file that refuses writing is named as the cause, never "another program".
    // The write runs as an ordinary user, for whom the permissions hold.
    void aReadOnlyFolderOrFileIsNamed_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<bool>("fileWritable");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only folder") << false << true << "所在的文件夹";
        QTest::newRow("read-only file") << true << false << "去掉它的只读属性";
        QTest::newRow("both writable") << true << true << "";
    }
    void aReadOnlyFolderOrFileIsNamed()
    {
        QFETCH(bool, folderWritable);
        QFETCH(bool, fileWritable);
        QFETCH(QString, cause);
        QTemporaryDir root;
        QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther);
        const QString folder = root.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/setup.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[setting]\nuserid=李四\n");
        f.close();
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                         | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile::setPermissions(path, fileWritable ? QFileDevice::Permissions(all) : QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::ReadOther));
        QFile::setPermissions(folder, folderWritable ? QFileDevice::Permissions(all) : QFileDevice::Permissions(readOnly));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, all); });
        QProcess writer;
        writer.start(QStringLiteral(STORE_WRITER), {path, QStringLiteral("iniuser"), QStringLiteral("65534")});
        QVERIFY(writer.waitForFinished(60000));
        const QString message = QString::fromUtf8(writer.readAllStandardOutput());
        if (cause.isEmpty()) {
            QCOMPARE(writer.exitCode(), 0);
            QCOMPARE(IniFile(path).read(QStringLiteral("setting"), QStringLiteral("userid")), QStringLiteral("张三"));
            return;
        }
        QCOMPARE(writer.exitCode(), 1);
        QVERIFY2(message.contains(cause) && message.contains(path), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("另一个程序")), qPrintable(message));
        QCOMPARE(IniFile(path).read(QStringLiteral("setting"), QStringLiteral("userid")), QStringLiteral("李四"));
    }
};

QEN_TEST_MAIN(IniTest)
#include "tst_ini.moc"

/*
 * Tests IniFile, the settings file reader and writer. It covers case-insensitive lookup and writes
 * that leave every other line byte for byte. It checks that a value cannot add lines and that
 * three writer processes sharing one file keep all their keys. It also covers the messages for a
 * folder, file or non-file that refuses a write, GBK input rewritten as UTF-8, and the owner-only
 * mode of setup.ini. The helper programs are started from the STORE_WRITER path. writeFile always
 * rewrites the same t.ini in m_dir, so each test or data row starts from its own content.
 */
#include "FileInPlace.h"
#include "TestKit.h"

#include "settings/IniFile.h"

#include <QFile>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

using qen::IniFile;

class IniTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Truncates t.ini, so nothing from an earlier, longer content survives below the new bytes.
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
        // A leading comment line, a key with spaces around "=", and a second section that lacks
        // the first section's keys.
        const QByteArray sample = "; comment\n[Setting]\nUserID=张三\nko = 1\n[option]\nDTop=39\n";
        QTest::newRow("exact") << sample << "Setting" << "UserID" << "张三";
        QTest::newRow("any letter case") << sample << "SETTING" << "userid" << "张三";
        QTest::newRow("spaces around =") << sample << "setting" << "ko" << "1";
        // userid exists only under Setting, so the lookup is scoped to the named section and falls
        // back to the default.
        QTest::newRow("key of another section") << sample << "option" << "userid" << "default";
        QTest::newRow("missing key") << sample << "setting" << "psw" << "default";
        QTest::newRow("missing section") << sample << "web" << "web" << "default";
        // Only the first "=" splits key from value, so the "?x=1" of the address stays in the
        // value.
        QTest::newRow("value holding =") << QByteArray("[web]\nweb=http://a/?x=1\n") << "web" << "web" << "http://a/?x=1";
        // The expected "0" shows the BOM before "[" and the carriage return before each line feed
        // are both dropped.
        QTest::newRow("windows line ends and BOM") << QByteArray("\xEF\xBB\xBF[setting]\r\nko=0\r\n") << "setting" << "ko" << "0";
        // A line starting with ";" is a comment even when it looks like key=value, so the key ";k"
        // is not found.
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

    // A file that does not exist reads as empty and returns the given default; no exception is
    // expected.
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
        // The lookup ignores letter case, but the file keeps "[Setting]" and "UserId" as it
        // spelled them, and the comment and blank line are untouched.
        QTest::newRow("replace in place, case kept from the file")
            << QByteArray("; top\n[Setting]\nUserId=a\nko=1\n\n[option]\nx=1\n") << "setting" << "userid"
            << QByteArray("; top\n[Setting]\nUserId=b\nko=1\n\n[option]\nx=1\n");
        // psw is inserted right after the section's last key, ko, before the blank line that
        // separates it from [option].
        QTest::newRow("new key goes to the end of its section")
            << QByteArray("[setting]\nko=1\n\n[option]\nx=1\n") << "SETTING" << "psw"
            << QByteArray("[setting]\nko=1\npsw=b\n\n[option]\nx=1\n");
        // A missing section is appended after one blank line.
        QTest::newRow("new section at the end")
            << QByteArray("[setting]\nko=1\n") << "web" << "web"
            << QByteArray("[setting]\nko=1\n\n[web]\nweb=b\n");
        QTest::newRow("same key in another section untouched")
            << QByteArray("[a]\nk=1\n[b]\nk=2\n") << "b" << "k"
            << QByteArray("[a]\nk=1\n[b]\nk=b\n");
    }
    // Every row writes the value "b" and compares the whole file byte for byte, so any
    // reformatting of an untouched line fails the row.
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
        // The "sub" folder does not exist yet; the write has to create it as well as the file.
        const QString path = m_dir.filePath(QStringLiteral("sub/new.ini"));
        IniFile ini(path);
        ini.write(QStringLiteral("setting"), QStringLiteral("action"), QStringLiteral("Ocean"));
        QCOMPARE(ini.read(QStringLiteral("Setting"), QStringLiteral("ACTION")), QStringLiteral("Ocean"));
        // keys() returns the name as written, lowercase, even though the read above used "ACTION".
        QCOMPARE(ini.keys(QStringLiteral("setting")), QStringList{QStringLiteral("action")});
    }

    void aValueNeverAddsLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        // Each line break becomes a space, so the text "[web]" stays inside the value and cannot
        // open a section that would shadow the real [web].
        QTest::newRow("line feed and a section") << QStringLiteral("提示\n[web]\nweb=http://x") << QStringLiteral("提示 [web] web=http://x");
        // Each character is replaced on its own, so "\r\n" turns into two spaces, not one.
        QTest::newRow("carriage return") << QStringLiteral("a\r\nb") << QStringLiteral("a  b");
        // A tab and an escape character each become a space; the trailing space left by the escape
        // disappears on reading, hence the trimmed() comparison below.
        QTest::newRow("tab and escape") << QStringLiteral("a\tb\x1b") << QStringLiteral("a b ");
        // U+2028, U+2029 and U+0085 are treated as line breaks too.
        QTest::newRow("unicode line separators") << QStringLiteral("a\u2028b\u2029c\u0085d") << QStringLiteral("a b c d");
    }
    void aValueNeverAddsLines()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        // The file starts with 5 lines; the count at the end checks that the write kept it at 5.
        const QString path = writeFile("[setting]\ntx=\ntitle=t\n[web]\nweb=https://a.example/\n");
        IniFile ini(path);
        ini.write(QStringLiteral("setting"), QStringLiteral("tx"), value);
        QCOMPARE(ini.read(QStringLiteral("setting"), QStringLiteral("tx")), stored.trimmed());
        QCOMPARE(ini.read(QStringLiteral("setting"), QStringLiteral("title")), QStringLiteral("t"));
        QCOMPARE(ini.read(QStringLiteral("web"), QStringLiteral("web")), QStringLiteral("https://a.example/"));
        QCOMPARE(readFile(path).count('\n'), 5);
    }

    // Three store_writer processes run at the same time, each writing 40 keys with its own prefix.
    // All 3 × 40 keys must be present afterwards, so no writer's rewrite may drop keys another
    // added meanwhile.
    void twoProgramsWritingOneFileKeepEachOthersKeys()
    {
        const QString path = m_dir.filePath(QStringLiteral("shared.ini"));
        // Removes a shared.ini left by an earlier run, whose keys would otherwise be counted too.
        QFile::remove(path);
        QList<QProcess *> writers;
        for (const char *who : {"a", "b", "c"}) {
            // Parented to the test object, so the process objects are deleted with it.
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
        // t.ini is a plain file, so the path below it has a file where its folder should be;
        // creating that folder fails, and write must throw IniWriteError.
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
        QTest::addColumn<bool>("fileReadable");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("folderOpen");
        QTest::newRow("read-only folder") << false << true << true << "所在的文件夹" << true;
        // A file the user may not write must be reported with the hint to remove its read-only
        // attribute.
        QTest::newRow("read-only file") << true << false << true << "去掉它的只读属性" << true;
        // Writable but not readable (mode 0222): a write must not replace the unread keys.
        QTest::newRow("unreadable file") << true << true << false << "无法读取设置文件" << true;
        // An empty cause means the write is expected to succeed.
        QTest::newRow("both writable") << true << true << true << "" << true;
        // Another user's folder of mode 0700 is no read-only folder: the user has no rights there.
        QTest::newRow("folder closed to the user") << false << true << true << "没有权限" << false;
    }
    void aReadOnlyFolderOrFileIsNamed()
    {
        QFETCH(bool, folderWritable);
        QFETCH(bool, fileWritable);
        QFETCH(bool, fileReadable);
        QFETCH(QString, cause);
        QFETCH(bool, folderOpen);
        QTemporaryDir root;
        // Root gets mode 0755 so the unprivileged user the writer switches to can reach the
        // program folder inside it.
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
        const QByteArray before = readFile(path);
        // Mode 0222 for the unreadable case, otherwise 0777, or 0444 for a read-only file.
        if (!fileReadable)
            QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::WriteOther);
        else
            QFile::setPermissions(path, fileWritable ? QFileDevice::Permissions(all) : QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::ReadOther));
        const auto closed = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        // 0700 for a folder closed to the user, 0777 for a writable folder, 0555 for a read-only
        // one.
        QFile::setPermissions(folder, !folderOpen ? QFileDevice::Permissions(closed)
                                      : folderWritable ? QFileDevice::Permissions(all) : QFileDevice::Permissions(readOnly));
        // Gives the folder back full rights at scope exit, so the temporary directory can delete
        // setup.ini again.
        const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, all); });
        QProcess writer;
        // store_writer switches to uid and gid 65534 only when started as root; otherwise it
        // writes as the current user.
        writer.start(QStringLiteral(STORE_WRITER), {path, QStringLiteral("iniuser"), QStringLiteral("65534")});
        QVERIFY(writer.waitForFinished(60000));
        const QString message = QString::fromUtf8(writer.readAllStandardOutput());
        if (cause.isEmpty()) {
            QCOMPARE(writer.exitCode(), 0);
            // On success, the earlier userid 李四 must be replaced by 张三.
            QCOMPARE(IniFile(path).read(QStringLiteral("setting"), QStringLiteral("userid")), QStringLiteral("张三"));
            return;
        }
        QCOMPARE(writer.exitCode(), 1);
        // The message must name both the cause and the full path of the file.
        QVERIFY2(message.contains(cause) && message.contains(path), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("另一个程序")), qPrintable(message));
        // For a folder the user has no rights in, the message must not call it read-only.
        if (!folderOpen)
            QVERIFY2(!message.contains(QStringLiteral("只读")), qPrintable(message));
        // A refused write must leave the file's bytes exactly as they were before the test changed
        // its mode.
        QCOMPARE(readFile(path), before);
    }

    // Only a plain file is read: at the file's place a pipe (whose reading would wait for ever),
    // a folder or a link that leads back to itself reads as empty, and a write is refused with
    // the file named as what it is; the thing itself is left alone.
    void whatIsNoFileIsNamed_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("cause");
        QTest::newRow("a pipe") << "pipe" << "是一个管道";
        QTest::newRow("a folder") << "folder" << "是一个文件夹";
        QTest::newRow("a link that leads back to itself") << "loop" << "绕回自身的符号链接";
    }
    void whatIsNoFileIsNamed()
    {
        QFETCH(QString, what);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("setup.ini"));
        // Puts a pipe, a folder or a self-referencing link at the path where setup.ini would be.
        QVERIFY(qen::test::putInPlaceOfFile(path, what));
        IniFile ini(path);
        QCOMPARE(ini.read(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("默认")), QStringLiteral("默认"));
        // A non-file yields no sections at all, not just no value for this key.
        QVERIFY(ini.sections().isEmpty());
        try {
            ini.write(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("张三"));
            QFAIL("the write went through");
        } catch (const qen::IniWriteError &e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.contains(path) && message.contains(cause) && !message.contains(QStringLiteral("找不到")), qPrintable(message));
        }
        // The thing placed at the path must still be of the same kind after the failed write.
        QCOMPARE(qen::test::whatStandsAt(path), what);
    }

    // Files from a Chinese Windows system are in GBK: read as such, every value kept, and
    // written back as UTF-8.
    void gbkFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QByteArray zhangsan = QByteArray::fromHex("d5c5c8fd");                     // 张三
        const QByteArray birthday = QByteArray::fromHex("ced2b5c4c9fac8d5d4dac8fdd4c2");  // 我的生日在三月
        const QByteArray program = QByteArray::fromHex("bfcdc7e9b9dcc0ed");               // 客情管理
        QTest::newRow("name") << "[setting]\r\nuserid=" + zhangsan + "\r\ntx=" + birthday + "\r\n"
                              << "setting" << "userid" << "张三";
        QTest::newRow("hint") << "[setting]\r\nuserid=" + zhangsan + "\r\ntx=" + birthday + "\r\n"
                              << "setting" << "tx" << "我的生日在三月";
        QTest::newRow("section and key in Chinese") << "[" + program + "]\r\n" + zhangsan + "=1\r\n"
                                                    << "客情管理" << "张三" << "1";
        // The expected character lies outside the Basic Multilingual Plane, so reading must handle
        // a four-byte sequence and not only two-byte ones.
        QTest::newRow("four-byte character") << QByteArray("[s]\r\nv=") + QByteArray::fromHex("95328236") + "\r\n"
                                             << "s" << "v" << QStringLiteral("\U00020000");
        // Plain ASCII text must read unchanged in a file that also holds GBK bytes.
        QTest::newRow("latin text beside it") << "[web]\r\nweb=http://a.example/\r\n[setting]\r\ntx=" + birthday + "\r\n"
                                              << "web" << "web" << "http://a.example/";
    }
    void gbkFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString path = writeFile(content);
        IniFile ini(path);
        QCOMPARE(ini.read(section, key), expected);
        const QStringList sections = ini.sections();
        // Snapshots every section/key value before the write, so the loop below can confirm the
        // rewrite lost or changed none of them.
        QHash<QString, QString> before;
        for (const QString &s : sections)
            for (const QString &k : ini.keys(s))
                before.insert(s + QLatin1Char('/') + k, ini.read(s, k));

        // Adding a key forces the whole file to be written again.
        ini.write(QStringLiteral("option"), QStringLiteral("added"), QStringLiteral("新值"));
        const QByteArray after = readFile(path);
        // A strict decode with no error and no replacement character shows every line was
        // re-encoded as UTF-8, not copied as raw GBK bytes.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(after);
        QVERIFY(!utf8.hasError());
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        QVERIFY(text.contains(expected));
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // The snapshot key is split at its first "/": the section before it, the key after it.
            const QString s = it.key().section(QLatin1Char('/'), 0, 0), k = it.key().section(QLatin1Char('/'), 1);
            QCOMPARE(ini.read(s, k), it.value());
        }
        QCOMPARE(ini.read(QStringLiteral("option"), QStringLiteral("added")), QStringLiteral("新值"));
    }

    // setup.ini holds the remembered login: only its owner may read it, after every write,
    // whatever mode the file had before.
    void setupFileIsForItsOwnerOnly()
    {
        qen::test::TempProgramFolder folder;
        // The check relies on IniFile::setup() writing this same file inside the temporary program
        // folder.
        const QString path = folder.file(QStringLiteral("setup.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[setting]\nko=1\n");
        f.close();
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const auto everyone = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (int round = 0; round < 2; ++round) {
            // Each round first opens the file to group and others, so the write itself must take
            // those rights away again.
            QVERIFY(QFile::setPermissions(path, everyone | QFileDevice::ReadUser | QFileDevice::WriteUser));
            IniFile::setup().write(QStringLiteral("setting"), QStringLiteral("psw"), QStringLiteral("token%1").arg(round));
            // Only the owner's read and write bits may remain among the owner, group and other
            // bits. The second round proves a file the program has already rewritten is reset too.
            QCOMPARE(QFileInfo(path).permissions() & (everyone | QFileDevice::WriteGroup | QFileDevice::WriteOther), ownerOnly);
        }
        QFile::remove(path);
        // The rule holds as well when the write has to create setup.ini anew.
        IniFile::setup().write(QStringLiteral("setting"), QStringLiteral("ko"), QStringLiteral("0"));
        QCOMPARE(QFileInfo(path).permissions() & (everyone | QFileDevice::WriteGroup | QFileDevice::WriteOther), ownerOnly);
        QCOMPARE(IniFile::setup().read(QStringLiteral("setting"), QStringLiteral("ko")), QStringLiteral("0"));

        // Other settings files keep the mode the user's file-creation mask gives them.
        const QString other = writeFile("[s]\nk=1\n");
        QVERIFY(QFile::setPermissions(other, everyone));
        IniFile(other).write(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"));
        // Only ReadOther is checked, because the rest of the mode depends on the file-creation
        // mask.
        QVERIFY(QFileInfo(other).permissions() & QFileDevice::ReadOther);
    }
};

QEN_TEST_MAIN(IniTest)
#include "tst_ini.moc"

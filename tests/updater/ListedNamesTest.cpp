// Names from the update list and server addresses: what is refused, where a file lands and
// what goes on the wire.
#include "ListedFiles.h"
#include "PartialDownloadRecord.h"
#include "ServerUrl.h"

#include <QTest>

using namespace qen::updater;

// Data-driven QTest cases. Each _data slot adds named columns and rows, and the slot of the same
// name runs once per row, fetching those columns by name.
class ListedNamesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a name as written in the update list, whether checkListedName must accept it,
    // the relative path it must normalise to, and the request target expected under the base path
    // "/up/". Refused rows leave relative and target empty, because listedNames returns before it
    // compares them.
    void listedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QByteArray>("target");

        const QByteArray base = "/up/";
        QTest::newRow("plain") << "a.exe" << true << "a.exe" << base + "a.exe";
        // A backslash is accepted as a folder separator and comes out as "/", both in the relative
        // path and in the target.
        QTest::newRow("backslash folder") << "sub\\b.dll" << true << "sub/b.dll" << base + "sub/b.dll";
        QTest::newRow("blank") << "a b.exe" << true << "a b.exe" << base + "a%20b.exe";
        // Non-ASCII names are expected as the UTF-8 bytes of each character, percent-encoded. The
        // "/" between folder and file stays literal.
        QTest::newRow("Chinese") << QStringLiteral("升级/说明.txt") << true << QStringLiteral("升级/说明.txt")
                                 << base + "%E5%8D%87%E7%BA%A7/%E8%AF%B4%E6%98%8E.txt";
        // "%" must become %25 and "#" must become %23. Left as they are, "%" would read as the
        // start of an escape and "#" as the start of a fragment.
        QTest::newRow("percent and hash") << "100%#1.txt" << true << "100%#1.txt" << base + "100%25%231.txt";
        // "?" must become %3F so it is not taken as the start of a query, while "=" is left as it
        // is.
        QTest::newRow("question mark") << "a?b=1" << true << "a?b=1" << base + "a%3Fb=1";
        QTest::newRow("parent") << "..\\x" << false << "" << QByteArray();
        QTest::newRow("parent inside") << "sub/../../x" << false << "" << QByteArray();
        // A ".." is refused even when it would resolve back inside the update folder, so every
        // parent part is rejected, not only those that leave it.
        QTest::newRow("parent that stays inside") << "sub/../x" << false << "" << QByteArray();
        QTest::newRow("dot part") << "./x" << false << "" << QByteArray();
        QTest::newRow("root") << "/etc/x" << false << "" << QByteArray();
        QTest::newRow("backslash root") << "\\etc\\x" << false << "" << QByteArray();
        QTest::newRow("drive") << "C:\\x" << false << "" << QByteArray();
        // Control characters are refused. A CR LF inside a name would otherwise end the request
        // line and add a header of its own.
        QTest::newRow("CR LF") << "a.exe\r\nHost: evil" << false << "" << QByteArray();
        QTest::newRow("tab") << "a\tb" << false << "" << QByteArray();
        QTest::newRow("empty") << "" << false << "" << QByteArray();
        QTest::newRow("empty part") << "sub//x" << false << "" << QByteArray();
        QTest::newRow("trailing separator") << "sub/" << false << "" << QByteArray();
        // Names with the downloader's own side-file suffixes are refused, so a listed entry cannot
        // land on another file's part data or record.
        QTest::newRow("side file name") << "a.exe.dlinfo" << false << "" << QByteArray();
        QTest::newRow("part file name") << "a.exe.part" << false << "" << QByteArray();
        // The suffix check must ignore case and trailing dots and blanks, because Windows file
        // systems treat such a name as the same name without them.
        QTest::newRow("side file name in capitals, trailing dot") << "a.exe.DLINFO." << false << "" << QByteArray();
        QTest::newRow("part file name, trailing blank") << "sub\\a.exe.part " << false << "" << QByteArray();
        // A part that is only dots once trailing blanks are removed is refused, as is "...".
        QTest::newRow("parent with a trailing blank") << "sub/.. /x" << false << "" << QByteArray();
        QTest::newRow("dots only") << "sub/.../x" << false << "" << QByteArray();
        // The list itself, however written.
        QTest::newRow("the list") << "update.ini" << false << "" << QByteArray();
        QTest::newRow("the list in capitals") << "UPDATE.INI" << false << "" << QByteArray();
        QTest::newRow("the list in mixed case") << "Update.Ini" << false << "" << QByteArray();
        QTest::newRow("the list with trailing dots and blanks") << "update.ini. ." << false << "" << QByteArray();
        // The list's own name is also refused when reached through a folder and back or through
        // "./", though the parent and dot rules already refuse those forms.
        QTest::newRow("the list through a folder and back") << "sub\\..\\update.ini" << false << "" << QByteArray();
        QTest::newRow("the list through dot") << "./update.ini" << false << "" << QByteArray();
        // Only the list at the top of the update folder is protected. The same name inside a
        // folder, or a longer name that starts with it, is accepted.
        QTest::newRow("a list of the same name in a folder") << "sub/update.ini" << true << "sub/update.ini" << base + "sub/update.ini";
        QTest::newRow("a longer name") << "update.ini.bak" << true << "update.ini.bak" << base + "update.ini.bak";
    }

    // Checks acceptance, then the relative path, the local path, and both the target and the full
    // URL that the row's name gives under the server address.
    void listedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, relative);
        QFETCH(QByteArray, target);

        const QString updateDir = QStringLiteral("/opt/suite/update");
        const ListedName checked = checkListedName(name, updateDir);
        QCOMPARE(checked.ok, accepted);
        if (!accepted)
            return;
        QCOMPARE(checked.relative, relative);
        // The local path is the update folder, "/", then the relative path; for example the
        // "backslash folder" row gives "/opt/suite/update/sub/b.dll".
        QCOMPARE(checked.localPath, updateDir + QLatin1Char('/') + relative);
        const auto url = ServerUrl::parse(QStringLiteral("http://127.0.0.1:8080/up/"));
        QVERIFY(url);
        QCOMPARE(url->withFile(checked.relative).target(), target);
        // The network layer sends it as encoded here: "%", "#" and "?" stay file-name characters.
        QCOMPARE(url->withFile(checked.relative).toQUrl().toEncoded(), "http://127.0.0.1:8080" + target);
    }

    // Each row gives an address as typed and, when valid, the Host header value, the host name to
    // connect to, the port, the request target and the fully encoded URL. An empty wire column
    // skips that last comparison.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("hostHeader");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("wire");

        QTest::newRow("plain") << "http://upd.example/pub/" << true << "upd.example" << "upd.example" << 80 << QByteArray("/pub/")
                               << "http://upd.example/pub/";
        QTest::newRow("https") << "https://upd.example/pub/" << true << "upd.example" << "upd.example" << 443
                               << QByteArray("/pub/") << "https://upd.example/pub/";
        // The scheme is matched in any case and written in lower case on the wire. An escape that
        // is already in the path, such as %20, is kept and not encoded a second time.
        QTest::newRow("https in capitals, with port")
            << "HTTPS://upd.example:8443/a%20b/" << true << "upd.example:8443" << "upd.example" << 8443 << QByteArray("/a%20b/")
            << "https://upd.example:8443/a%20b/";
        // The Host header leaves the port out only when it is the scheme's default: https on 443
        // gives "upd.example", but http on 443 gives "upd.example:443".
        QTest::newRow("http on port 443 keeps its port")
            << "http://upd.example:443/" << true << "upd.example:443" << "upd.example" << 443 << QByteArray("/")
            << "http://upd.example:443/";
        QTest::newRow("scheme in capitals, blanks")
            << "  HTTP://upd.example/pub/  " << true << "upd.example" << "upd.example" << 80 << QByteArray("/pub/") << QString();
        // An address without a scheme is taken as http on port 80, and an address without a path
        // gets the target "/".
        QTest::newRow("no scheme") << "upd.example/a/b" << true << "upd.example" << "upd.example" << 80 << QByteArray("/a/b") << QString();
        QTest::newRow("host only") << "http://upd.example" << true << "upd.example" << "upd.example" << 80 << QByteArray("/") << QString();
        QTest::newRow("port") << "http://127.0.0.1:8080/up/" << true << "127.0.0.1:8080" << "127.0.0.1" << 8080
                              << QByteArray("/up/") << QString();
        // For IPv6 the Host header keeps the brackets, while the host name used to connect has
        // none.
        QTest::newRow("IPv6 with port") << "http://[::1]:8081/x" << true << "[::1]:8081" << "::1" << 8081 << QByteArray("/x") << QString();
        QTest::newRow("escapes in the base stay") << "http://h/a%20b/" << true << "h" << "h" << 80 << QByteArray("/a%20b/") << QString();
        // A literal blank in the base path is encoded to %20, which gives the same target as the
        // already-escaped row above.
        QTest::newRow("blank in the base") << "http://h/a b/" << true << "h" << "h" << 80 << QByteArray("/a%20b/") << QString();
        QTest::newRow("bare scheme") << "http://" << false << "" << "" << 0 << QByteArray() << QString();
        QTest::newRow("empty") << "" << false << "" << "" << 0 << QByteArray() << QString();
        QTest::newRow("other scheme") << "ftp://h/" << false << "" << "" << 0 << QByteArray() << QString();
        QTest::newRow("port not a number") << "http://h:80a/" << false << "" << "" << 0 << QByteArray() << QString();
        QTest::newRow("port too large") << "http://h:65536/" << false << "" << "" << 0 << QByteArray() << QString();
        QTest::newRow("empty port") << "http://h:/" << false << "" << "" << 0 << QByteArray() << QString();
        // A user part before "@" makes the address invalid. So do an empty, non-numeric or
        // out-of-range port; 65536 is one past the largest 16-bit port.
        QTest::newRow("user part") << "http://u@h/" << false << "" << "" << 0 << QByteArray() << QString();
    }

    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        const auto url = ServerUrl::parse(address);
        QCOMPARE(bool(url), valid);
        if (!valid)
            return;
        QTEST(url->hostHeader(), "hostHeader");
        QTEST(url->hostName(), "hostName");
        QTEST(int(url->port()), "port");
        QTEST(url->target(), "target");
        QFETCH(QString, wire);
        if (!wire.isEmpty())
            QCOMPARE(url->toQUrl().toString(QUrl::FullyEncoded), wire);
    }

    // Each row gives a time as written in the list and the local time expected from it. An invalid
    // QDateTime marks text that must not parse.
    void listedTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // Single-digit fields need no zero padding. Missing seconds, or a missing time of day, are
        // read as zero.
        QTest::newRow("full") << "2026-3-5 8:07:09" << QDateTime(QDate(2026, 3, 5), QTime(8, 7, 9));
        QTest::newRow("padded") << "2026-03-05 08:07:09" << QDateTime(QDate(2026, 3, 5), QTime(8, 7, 9));
        QTest::newRow("no seconds") << "2026-3-5 18:07" << QDateTime(QDate(2026, 3, 5), QTime(18, 7));
        QTest::newRow("date only") << "2026-3-5" << QDateTime(QDate(2026, 3, 5), QTime(0, 0));
        QTest::newRow("not a date") << "yesterday" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        // February 30 does not exist, so this row must fail rather than roll over into March.
        QTest::newRow("impossible day") << "2026-2-30 1:00:00" << QDateTime();
    }

    void listedTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = parseListedTime(text);
        // The result must be empty exactly when the expected time is invalid.
        QCOMPARE(bool(parsed), expected.isValid());
        if (parsed)
            QCOMPARE(*parsed, expected);
    }
};

QTEST_GUILESS_MAIN(ListedNamesTest)
#include "ListedNamesTest.moc"

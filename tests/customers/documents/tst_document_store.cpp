// The document store: a file is copied into Documents under its own name and never over another;
// stored locations are opened and deleted only inside Documents, exactly as stored, "\" read as
// a separator; names a row cannot store exactly are refused.
#include "TestKit.h"

#include "DocumentStore.h"
#include "gui/DesktopOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qen;
using namespace qen::test;

namespace {
} // namespace

class DocumentStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_outside = std::make_unique<QTemporaryDir>();
        m_opened.clear();
        DesktopOpener::setOpenHook([this](const QUrl &url) { m_opened << url.toLocalFile(); });
        writeFile(DocumentStore::folder() + QStringLiteral("/报价单.doc"), "quote");
        writeFile(DocumentStore::folder() + QStringLiteral("/sub/inner.txt"), "inner");
        writeFile(m_folder->file(QStringLiteral("secret.txt")), "secret");
        writeFile(m_outside->filePath(QStringLiteral("elsewhere.txt")), "elsewhere");
        QFile::link(m_outside->filePath(QStringLiteral("elsewhere.txt")),
                    DocumentStore::folder() + QStringLiteral("/link-out.txt"));
    }
    void cleanup()
    {
        DesktopOpener::setOpenHook({});
        m_folder.reset();
    }

    // Which stored locations name a file that may be opened or deleted.
    void pathCases_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("resolved");   // relative to Documents; empty: refused
        QTest::newRow("backslash") << "Documents\\报价单.doc" << "报价单.doc";
        QTest::newRow("slash") << "Documents/报价单.doc" << "报价单.doc";
        QTest::newRow("folder in another letter case") << "documents\\报价单.doc" << "报价单.doc";
        QTest::newRow("sub folder in another letter case") << "Documents\\SUB\\inner.txt" << "";
        QTest::newRow("sub folder") << "Documents\\sub\\inner.txt" << "sub/inner.txt";
        QTest::newRow("climbs out") << "Documents\\..\\secret.txt" << "";
        QTest::newRow("climbs out and back") << "Documents\\sub\\..\\..\\Documents\\报价单.doc" << "";
        QTest::newRow("dot") << "Documents\\.\\报价单.doc" << "";
        QTest::newRow("not under Documents") << "secret.txt" << "";
        QTest::newRow("parent") << "..\\secret.txt" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("drive") << "C:\\Documents\\报价单.doc" << "";
        QTest::newRow("folder alone") << "Documents\\" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("link leading out") << "Documents\\link-out.txt" << "";
    }
    void pathCases()
    {
        QFETCH(QString, stored);
        QFETCH(QString, resolved);
        const QString expected = resolved.isEmpty() ? QString() : DocumentStore::folder() + QLatin1Char('/') + resolved;
        QCOMPARE(DocumentStore::resolve(stored), expected);

        QCOMPARE(DocumentStore::open(stored), !resolved.isEmpty());
        QCOMPARE(m_opened, resolved.isEmpty() ? QStringList() : QStringList{expected});

        QCOMPARE(DocumentStore::remove(stored), !resolved.isEmpty());
        if (!resolved.isEmpty())
            QVERIFY(!QFile::exists(expected));
        // Nothing outside Documents is ever touched.
        QCOMPARE(readFile(m_folder->file(QStringLiteral("secret.txt"))), QByteArray("secret"));
        QCOMPARE(readFile(m_outside->filePath(QStringLiteral("elsewhere.txt"))), QByteArray("elsewhere"));
    }

    void copyKeepsTheOwnNameAndNeverOverwrites()
    {
        const QString source = m_outside->filePath(QStringLiteral("合同 2024.txt"));
        writeFile(source, "contract");
        QString stored;
        QCOMPARE(DocumentStore::copyIn(source, &stored), DocumentStore::Copy::Copied);
        QCOMPARE(stored, QStringLiteral("Documents\\合同 2024.txt"));
        QCOMPARE(readFile(DocumentStore::folder() + QStringLiteral("/合同 2024.txt")), QByteArray("contract"));
        QCOMPARE(DocumentStore::resolve(stored), DocumentStore::folder() + QStringLiteral("/合同 2024.txt"));

        // Another file of the same name, from another folder, is refused; the first stays.
        const QString second = m_outside->filePath(QStringLiteral("other/合同 2024.txt"));
        writeFile(second, "another contract");
        stored.clear();
        QCOMPARE(DocumentStore::copyIn(second, &stored), DocumentStore::Copy::Failed);
        QVERIFY(stored.isEmpty());
        QCOMPARE(readFile(DocumentStore::folder() + QStringLiteral("/合同 2024.txt")), QByteArray("contract"));
    }

    // Two rows whose names differ only in letter case own two files: the row whose file is gone
    // neither opens nor deletes the other row's file.
    void aNameInAnotherLetterCaseIsAnotherFile()
    {
        const QString lower = m_outside->filePath(QStringLiteral("lower/report.doc"));
        const QString upper = m_outside->filePath(QStringLiteral("upper/Report.doc"));
        writeFile(lower, "lower");
        writeFile(upper, "upper");
        QString storedLower, storedUpper;
        QCOMPARE(DocumentStore::copyIn(lower, &storedLower), DocumentStore::Copy::Copied);
        QCOMPARE(DocumentStore::copyIn(upper, &storedUpper), DocumentStore::Copy::Copied);
        QCOMPARE(readFile(DocumentStore::resolve(storedUpper)), QByteArray("upper"));
        QVERIFY(DocumentStore::remove(storedUpper));

        QVERIFY(!DocumentStore::open(storedUpper));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(!DocumentStore::remove(storedUpper));
        QCOMPARE(readFile(DocumentStore::folder() + QStringLiteral("/report.doc")), QByteArray("lower"));
        QVERIFY(DocumentStore::open(storedLower));
        QCOMPARE(m_opened, QStringList{DocumentStore::folder() + QStringLiteral("/report.doc")});
    }

    void copyRefusals_data()
    {
        QTest::addColumn<QString>("source");   // relative to the outside folder
        QTest::addColumn<bool>("removeFolder");
        QTest::addColumn<int>("result");
        QTest::newRow("missing source") << "gone.txt" << false << int(DocumentStore::Copy::Failed);
        QTest::newRow("missing Documents") << "elsewhere.txt" << true << int(DocumentStore::Copy::Failed);
        QTest::newRow("backslash in the name") << "a\\b.txt" << false << int(DocumentStore::Copy::BadName);
        QTest::newRow("dangling link of that name") << "dangling.txt" << false << int(DocumentStore::Copy::Failed);
    }
    void copyRefusals()
    {
        QFETCH(QString, source);
        QFETCH(bool, removeFolder);
        QFETCH(int, result);
        const QString path = m_outside->filePath(source);
        if (source != QLatin1String("gone.txt"))
            writeFile(path, "x");
        if (source == QLatin1String("dangling.txt"))
            QVERIFY(QFile::link(m_outside->filePath(QStringLiteral("written-through.txt")),
                                DocumentStore::folder() + QStringLiteral("/dangling.txt")));
        if (removeFolder)
            QVERIFY(QDir(DocumentStore::folder()).removeRecursively());
        QString stored;
        QCOMPARE(int(DocumentStore::copyIn(path, &stored)), result);
        QVERIFY(stored.isEmpty());
        QVERIFY(!QFile::exists(m_outside->filePath(QStringLiteral("written-through.txt"))));
        if (removeFolder)
            QVERIFY(!QFile::exists(DocumentStore::folder()));
    }

    // A location is used exactly as stored: one that differs from a stored file by a blank or
    // a line break must not reach that file, which may be another customer's.
    void locationIsUsedExactlyAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("trailing blank") << "Documents\\报价单.doc ";
        QTest::newRow("trailing line break") << "Documents\\报价单.doc\n";
        QTest::newRow("trailing CR LF") << "Documents\\报价单.doc\r\n";
        QTest::newRow("trailing tab") << "Documents\\报价单.doc\t";
        QTest::newRow("leading blank") << " Documents\\报价单.doc";
        QTest::newRow("blank before the name") << "Documents\\ 报价单.doc";
        QTest::newRow("full-width blank") << QStringLiteral("Documents\\报价单.doc\u3000");
    }
    void locationIsUsedExactlyAsStored()
    {
        QFETCH(QString, stored);
        const QString other = DocumentStore::folder() + QStringLiteral("/报价单.doc");
        QVERIFY(DocumentStore::resolve(stored) != other);
        QVERIFY(!DocumentStore::open(stored));
        QVERIFY(!DocumentStore::remove(stored));
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(readFile(other), QByteArray("quote"));
    }

    // A file whose own name ends in a blank (possible on this system) is found as itself.
    void storedBlankFindsItsOwnFile()
    {
        const QString own = DocumentStore::folder() + QStringLiteral("/报价单.doc ");
        writeFile(own, "own");
        QCOMPARE(DocumentStore::resolve(QStringLiteral("Documents\\报价单.doc ")), own);
        QVERIFY(DocumentStore::remove(QStringLiteral("Documents\\报价单.doc ")));
        QVERIFY(!QFile::exists(own));
        QCOMPARE(readFile(DocumentStore::folder() + QStringLiteral("/报价单.doc")), QByteArray("quote"));
    }

    // Names that a row could not store and read back as the same file are refused before any
    // copy; names that can are taken as they are.
    void hostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("trailing blank") << "报价单.doc " << true;
        QTest::newRow("leading blank") << " 报价单.doc" << true;
        QTest::newRow("trailing line break") << "报价单.doc\n" << true;
        QTest::newRow("line break inside") << "报价\n单.doc" << true;
        QTest::newRow("carriage return") << "报价单\r.doc" << true;
        QTest::newRow("tab") << "报价\t单.doc" << true;
        QTest::newRow("escape character") << "a\x1b[31m.doc" << true;
        QTest::newRow("delete character") << "a\x7f.doc" << true;
        QTest::newRow("line separator") << QStringLiteral("a\u2028b.doc") << true;
        QTest::newRow("full-width blank at the end") << QStringLiteral("报价单.doc\u3000") << true;
        QTest::newRow("backslash") << "a\\b.txt" << true;
        QTest::newRow("too long for the column") << QString(246, QLatin1Char('x')) << true;
        QTest::newRow("longest that fits") << QString(245, QLatin1Char('x')) << false;
        QTest::newRow("blank inside") << "合同 2024.txt" << false;
        QTest::newRow("quotes and percent") << "it's 100% \"ok\".doc" << false;
        QTest::newRow("outside the basic plane") << QStringLiteral("\U0001F600 笑.txt") << false;
    }
    void hostileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const QString refusal = DocumentStore::nameRefusal(name);
        QCOMPARE(!refusal.isEmpty(), refused);
        if (refused) {
            QVERIFY(refusal.contains(QStringLiteral("请先给文件改名")));
            // The message stays on its lines: no control character of the name reaches it.
            for (const QChar c : refusal)
                QVERIFY(c.unicode() >= 0x20 && c != QChar(0x2028));
        }
        const QString source = m_outside->filePath(QStringLiteral("src/") + name);
        writeFile(source, "x");
        QVERIFY(QFileInfo(source).isFile());
        const QStringList before = QDir(DocumentStore::folder()).entryList(QDir::Files);
        QString stored;
        const auto result = DocumentStore::copyIn(source, &stored);
        if (refused) {
            QCOMPARE(int(result), int(DocumentStore::Copy::BadName));
            QVERIFY(stored.isEmpty());
            QCOMPARE(QDir(DocumentStore::folder()).entryList(QDir::Files), before);
        } else {
            QCOMPARE(int(result), int(DocumentStore::Copy::Copied));
            // Read back, the row names exactly the copied file.
            QCOMPARE(DocumentStore::resolve(stored), DocumentStore::folder() + QLatin1Char('/') + name);
        }
    }

    // Bytes on disk that are no UTF-8 text reach the program as U+FFFD; a name holding one
    // names no file that could be found again.
    void undecodableNamesAreRefused()
    {
        QVERIFY(!DocumentStore::nameRefusal(QStringLiteral("bad\uFFFD.doc")).isEmpty());
        QVERIFY(!DocumentStore::nameRefusal(QStringLiteral("bad") + QChar(0xD800) + QStringLiteral(".doc")).isEmpty());
    }

    void fileNamePartReadsBothSeparators()
    {
        QCOMPARE(DocumentStore::fileNamePart(QStringLiteral("Documents\\a.doc")), QStringLiteral("a.doc"));
        QCOMPARE(DocumentStore::fileNamePart(QStringLiteral("/home/u/b c.txt")), QStringLiteral("b c.txt"));
        QCOMPARE(DocumentStore::fileNamePart(QStringLiteral("plain")), QStringLiteral("plain"));
    }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_outside;
    QStringList m_opened;
};

QEN_TEST_MAIN(DocumentStoreTest)
#include "tst_document_store.moc"

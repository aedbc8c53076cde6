// The document store: a file is copied into Documents under its own name and never over another;
// stored locations are opened and deleted only inside Documents, "\" read as a separator.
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
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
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
        QTest::newRow("other letter case") << "documents\\报价单.DOC" << "报价单.doc";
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

// The rest of the installed program folder: the folders the suite expects and never creates,
// the default customer photos, the blank template and the manual.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTest>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

// Comes from the QEN_STAGE_DIR definition; every check reads files below this folder.
const QString Stage = QStringLiteral(QEN_STAGE_DIR);
// The blank template's root and body elements must be in this namespace.
const QString WordMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// One entry of the template's zip, or an empty array when it is missing.
QByteArray zipEntry(zip_t *archive, const char *name)
{
    zip_stat_t st;
    // A missing entry, or one without a known size, reads as empty.
    if (zip_stat(archive, name, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return {};
    zip_file_t *file = zip_fopen(archive, name, 0);
    if (!file)
        return {};
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, data.data(), st.size);
    zip_fclose(file);
    // A short read also gives an empty array, so a damaged entry fails just like a missing one.
    return read == zip_int64_t(st.size) ? data : QByteArray();
}

// Only what the checks need: the namespace, local name and attributes of one start element.
struct Element
{
    QString namespaceUri;
    QString name;
    QXmlStreamAttributes attributes;
};

// Every element of a well-formed document, in order; fails the test on an XML error.
QList<Element> elements(const QByteArray &xml, bool *wellFormed)
{
    QList<Element> found;
    QXmlStreamReader reader(xml);
    // QXmlStreamReader reports atEnd after an error, so the loop stops at the first malformed
    // spot.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            found.append({reader.namespaceUri().toString(), reader.name().toString(), reader.attributes()});
    *wellFormed = !reader.hasError() && !found.isEmpty();
    return found;
}

} // namespace

class StagedProgramFolderTest final : public QObject
{
    Q_OBJECT

private:
    // Opened once before the tests and shared by the template checks; it stays nullptr when
    // opening fails.
    zip_t *m_template = nullptr;

private slots:
    void initTestCase()
    {
        int error = 0;
        const QByteArray path = QFile::encodeName(Stage + QStringLiteral("/template/template.docx"));
        // ZIP_CHECKCONS makes libzip check the archive's consistency when it opens it read-only.
        m_template = zip_open(path.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        QVERIFY2(m_template, "the blank template is no readable zip");
    }

    void cleanupTestCase()
    {
        if (m_template)
            zip_discard(m_template);
    }

    void foldersExist_data()
    {
        QTest::addColumn<QString>("folder");
        // One row per folder; each folder must already exist in the staged folder.
        for (const char *folder : {"Image", "Documents", "template", "update", "QenSkin"})
            QTest::newRow(folder) << QString::fromLatin1(folder);
    }

    void foldersExist()
    {
        QFETCH(QString, folder);
        QVERIFY(QDir(Stage + QLatin1Char('/') + folder).exists());
    }

    void defaultPhotos_data()
    {
        QTest::addColumn<QString>("name");
        // The row names tell the two photos apart; the expected file names are fixed.
        QTest::newRow("男") << "QvLogoB.jpg";
        QTest::newRow("女") << "QvLogoG.jpg";
    }

    // Cards show photos stretched to 100 x 100; a file named .jpg must really be a JPEG.
    void defaultPhotos()
    {
        QFETCH(QString, name);
        QImageReader reader(Stage + QStringLiteral("/Image/") + name);
        // The reader must report JPEG and the read must succeed, so a file that only carries the
        // suffix fails.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage photo = reader.read();
        QVERIFY(!photo.isNull());
        // At least 100 pixels on each side and square, so stretching to 100 x 100 neither enlarges
        // nor distorts the photo.
        QVERIFY(photo.width() >= 100 && photo.height() >= 100);
        QCOMPARE(photo.width(), photo.height());
    }

    void defaultPhotosDifferBySex()
    {
        const QImage male(Stage + QStringLiteral("/Image/QvLogoB.jpg"));
        const QImage female(Stage + QStringLiteral("/Image/QvLogoG.jpg"));
        QVERIFY(!male.isNull() && !female.isNull());
        // Compares pixels, so the same picture stored under both names fails.
        QVERIFY(male != female);
    }

    // The package's relationships lead to the main document part, typed as a word-processing document.
    void templateIsAWordProcessingPackage()
    {
        bool ok = false;
        // The content types must mark /word/document.xml as the main word-processing part.
        const auto types = elements(zipEntry(m_template, "[Content_Types].xml"), &ok);
        QVERIFY2(ok, "[Content_Types].xml");
        bool mainTyped = false;
        for (const Element &e : types)
            if (e.name == QLatin1String("Override") &&
                e.attributes.value(QLatin1String("PartName")) == QLatin1String("/word/document.xml") &&
                e.attributes.value(QLatin1String("ContentType"))
                    .contains(QLatin1String("wordprocessingml.document.main+xml")))
                mainTyped = true;
        QVERIFY(mainTyped);

        // Separately, the package relationships must point to that part as the office document.
        const auto rels = elements(zipEntry(m_template, "_rels/.rels"), &ok);
        QVERIFY2(ok, "_rels/.rels");
        bool reachesDocument = false;
        for (const Element &e : rels)
            if (e.name == QLatin1String("Relationship") &&
                e.attributes.value(QLatin1String("Type")).endsWith(QLatin1String("/officeDocument")) &&
                e.attributes.value(QLatin1String("Target")) == QLatin1String("word/document.xml"))
                reachesDocument = true;
        QVERIFY(reachesDocument);
    }

    // A new template starts as a copy of this one, so it must hold a body and no text at all.
    void templateDocumentIsBlank()
    {
        bool ok = false;
        const auto doc = elements(zipEntry(m_template, "word/document.xml"), &ok);
        QVERIFY2(ok, "word/document.xml is missing or not well-formed");
        // ok is true only when at least one element was read, so first() has an element to return.
        QCOMPARE(doc.first().namespaceUri, WordMain);
        QCOMPARE(doc.first().name, QStringLiteral("document"));
        bool body = false;
        for (const Element &e : doc) {
            body = body || (e.namespaceUri == WordMain && e.name == QLatin1String("body"));
            // Any element named t, in any namespace, fails the test.
            QVERIFY2(e.name != QLatin1String("t"), "the blank template holds text");
        }
        QVERIFY(body);
    }

    void manualIsReadableChineseHtml()
    {
        QFile f(Stage + QStringLiteral("/Quenvar软件手册.html"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // One decoder for the whole file, so hasError reports an invalid byte sequence anywhere in
        // it.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        QVERIFY(!utf8.hasError());
        // With this tag, browsers read the manual as UTF-8 whatever their default encoding is.
        QVERIFY(text.contains(QStringLiteral("<meta charset=\"utf-8\">"), Qt::CaseInsensitive));
        // A fixed phrase of the manual must come through the decoding intact.
        QVERIFY(text.contains(QStringLiteral("客情管理系统")));
    }
};

// Runs every private slot, with initTestCase before the tests and cleanupTestCase after them. The
// .moc include is needed because a Q_OBJECT class is declared in this file.
QTEST_MAIN(StagedProgramFolderTest)
#include "StagedProgramFolderTest.moc"

/*
 * Builds and inspects small word-processing packages for the template tests. write assembles five
 * XML parts (content types, package relationships, the main document holding the given body, the
 * document's relationships and one header) and zips them with libzip. parts unzips every entry
 * back into a map from entry name to bytes. readerParagraphs passes a file to python-docx in a
 * child python3 process and returns the body paragraph texts it reports. The three calls share no
 * state and may be made in any order.
 */
#include "DocxFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

#include <zip.h>

namespace qen::test {

// Both prefixes are declared on the root element of each part, so the w: and r: names in the body,
// header and section properties resolve.
QString DocxFixture::wordNamespaces()
{
    return QStringLiteral(
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"");
}

// One paragraph holding one run, with xml:space="preserve" so leading, trailing and repeated
// spaces in the text are kept by readers.
QString DocxFixture::para(const QString &text)
{
    return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">%1</w:t></w:r></w:p>").arg(text);
}

void DocxFixture::write(const QString &path, const QString &bodyXml, const QString &headerText)
{
    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
        "</Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
        "</Relationships>";
    const QByteArray docRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>"
        "</Relationships>";
    // The section's headerReference uses r:id rId1, which the document's relationships part
    // (docRels) maps to header1.xml; the content-types part overrides both parts' types, so all
    // three must name the same files.
    const QByteArray document = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document %1><w:body>%2<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId1\"/>"
        "<w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>")
        .arg(wordNamespaces(), bodyXml).toUtf8();
    // The header text goes through para, so it is one paragraph inside <w:hdr>, kept apart from
    // the body paragraphs that readerParagraphs returns.
    const QByteArray header = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:hdr %1>%2</w:hdr>").arg(wordNamespaces(), para(headerText)).toUtf8();

    int code = 0;
    // ZIP_TRUNCATE empties a file already at path, so writing again over a template replaces every
    // part rather than adding to it.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A failed check here returns from write only, not from the test that called it.
    QVERIFY2(z, "cannot create the fixture");
    const QList<QPair<const char *, QByteArray>> entries{{"[Content_Types].xml", types}, {"_rels/.rels", rels},
        {"word/document.xml", document}, {"word/_rels/document.xml.rels", docRels}, {"word/header1.xml", header}};
    // The buffers live until zip_close.
    for (const auto &e : entries) {
        // A freep of 0 leaves ownership with the QByteArray; libzip reads the bytes only when the
        // archive is closed.
        zip_source_t *s = zip_source_buffer(z, e.second.constData(), zip_uint64_t(e.second.size()), 0);
        QVERIFY(zip_file_add(z, e.first, s, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // The archive is actually written at zip_close, so this is where write errors surface.
    QCOMPARE(zip_close(z), 0);
}

QMap<QString, QByteArray> DocxFixture::parts(const QString &path)
{
    QMap<QString, QByteArray> out;
    int code = 0;
    // A file that cannot be opened as an archive gives an empty map rather than a failure.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // Each entry is read whole into a buffer sized from its stat record and stored under its
        // name in the package, such as "word/document.xml".
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        out.insert(QString::fromUtf8(st.name), data);
    }
    // zip_discard closes a read-only archive without writing anything back.
    zip_discard(z);
    return out;
}

QStringList DocxFixture::readerParagraphs(const QString &path)
{
    // body.iter walks every w:p under the body in document order, including paragraphs nested in
    // table cells; the header's paragraph is outside the body and is never listed.
    static const char *script =
        "import sys, json\n"
        "import docx\n"
        "from docx.oxml.ns import qn\n"
        "from docx.text.paragraph import Paragraph\n"
        "d = docx.Document(sys.argv[1])\n"
        "print(json.dumps([Paragraph(p, d).text for p in d.element.body.iter(qn('w:p'))]))\n";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // A timeout or a nonzero exit logs python's error output and returns a single "<reader
    // failed>" entry, which no expected paragraph list in these tests equals.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {QStringLiteral("<reader failed>")};
    }
    QStringList texts;
    // The script prints one JSON array of strings; each element becomes one paragraph text.
    for (const QJsonValue &v : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        texts << v.toString();
    return texts;
}

} // namespace qen::test

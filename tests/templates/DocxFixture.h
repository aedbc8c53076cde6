#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace qen::test {

// Small word-processing packages written by the tests themselves: a body given as the XML
// inside <w:body>, and a header part with its own text.
struct DocxFixture
{
    static QString wordNamespaces();
    // Writes a package whose body holds bodyXml and whose header holds headerText.
    static void write(const QString &path, const QString &bodyXml, const QString &headerText = QStringLiteral("Q_khxm"));
    // Every part of a package by name.
    static QMap<QString, QByteArray> parts(const QString &path);
    // A paragraph of one run.
    static QString para(const QString &text);
    // The text of every body paragraph (table cells included) as python-docx reads it; the test
    // fails when the reader cannot open the file.
    static QStringList readerParagraphs(const QString &path);
};

} // namespace qen::test

#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace qen::templates {

class BodyText;

// A word-processing template (.docx) read into memory for filling. Only the main document part
// is searched and edited (the body, as a whole-document search sees it; headers, footers and
// notes are not part of it). The template file is only read; the filled result goes to another
// file, with every other part of the package kept byte for byte.
class TemplateDocument final
{
public:
    // Throws TemplateError when the file is missing or is no word-processing document.
    explicit TemplateDocument(const QString &path);
    ~TemplateDocument();
    TemplateDocument(const TemplateDocument &) = delete;
    TemplateDocument &operator=(const TemplateDocument &) = delete;

    // One replacement: the first whole-word occurrence of word, letter case ignored.
    bool replaceFirst(const QString &word, const QString &value);
    // Every whole-word occurrence.
    int replaceAll(const QString &word, const QString &value);

    // Writes the filled package to target (created or replaced). Throws TemplateError.
    void saveAs(const QString &target);

    QString mainPartName() const { return QString::fromStdString(m_partName); }
    BodyText &body() { return *m_body; }

    // One part of a package, for tests and checks; throws TemplateError when it is missing.
    static QByteArray readPart(const QString &packagePath, const QString &partName);

private:
    QString m_source;
    QByteArray m_bytes;
    std::string m_partName;
    pugi::xml_document m_xml;
    std::unique_ptr<BodyText> m_body;
};

} // namespace qen::templates

#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace qen::templates {

class BodyText;

// A word-processing template (.docx) read into memory for filling. The body is searched first,
// then the headers and footers in the order the document lists them, so a letterhead's
// placeholders are filled too. The template file is only read; the filled result goes to another
// file, with every part that holds no placeholder kept byte for byte.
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

    // Writes the filled package into the file at path, as it stands: the template itself,
    // byte for byte, when nothing was replaced. Throws TemplateError naming shownAs (path when
    // empty) and the cause.
    void writePackage(const QString &path, const QString &shownAs = QString());
    // Writes the filled package to target (created or replaced, never left half written).
    // Throws TemplateError.
    void saveAs(const QString &target);

    QString mainPartName() const { return QString::fromStdString(m_stories.front()->name); }
    BodyText &body() { return *m_stories.front()->text; }

    // One part of a package, for tests and checks; throws TemplateError when it is missing.
    static QByteArray readPart(const QString &packagePath, const QString &partName);

private:
    struct Story {
        std::string name;   // the part in the package
        size_t size = 0;    // its bytes as read
        pugi::xml_document xml;
        std::unique_ptr<BodyText> text;
    };
    void load(void *archive, const std::string &name, bool required);

    QString m_source;
    QByteArray m_bytes;
    std::vector<std::unique_ptr<Story>> m_stories;   // the body first
};

} // namespace qen::templates

#include "TemplateDocument.h"

#include "BodyText.h"
#include "TemplateError.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <zip.h>

namespace qen::templates {
namespace {
constexpr auto kNoDocument = "“%1”不是有效的Word文档：%2";

// An archive over bytes in memory; the bytes must outlive it.
zip_t *openInMemory(const QByteArray &bytes, QString *error)
{
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &e);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &e) : nullptr;
    if (!archive) {
        *error = QString::fromUtf8(zip_error_strerror(&e));
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&e);
    return archive;
}

bool readEntry(zip_t *archive, const char *name, QByteArray *out)
{
    const zip_int64_t index = zip_name_locate(archive, name, 0);
    zip_stat_t st;
    if (index < 0 || zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        return false;
    out->resize(qsizetype(st.size));
    const zip_int64_t got = zip_fread(file, out->data(), st.size);
    zip_fclose(file);
    return got == zip_int64_t(st.size);
}

// The main part named by the package relationships; word/document.xml when they name none.
std::string locateMainPart(zip_t *archive)
{
    QByteArray rels;
    if (readEntry(archive, "_rels/.rels", &rels)) {
        pugi::xml_document doc;
        if (doc.load_buffer(rels.constData(), size_t(rels.size()))) {
            for (pugi::xml_node r : doc.document_element().children()) {
                const char *type = r.attribute("Type").value();
                const size_t n = std::strlen(type);
                static const char suffix[] = "/officeDocument";
                if (n >= sizeof suffix - 1 && std::strcmp(type + n - (sizeof suffix - 1), suffix) == 0) {
                    std::string target = r.attribute("Target").value();
                    while (!target.empty() && target.front() == '/')
                        target.erase(0, 1);
                    if (!target.empty())
                        return target;
                }
            }
        }
    }
    return "word/document.xml";
}

struct StringWriter final : pugi::xml_writer
{
    std::string data;
    void write(const void *bytes, size_t size) override { data.append(static_cast<const char *>(bytes), size); }
};

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata
    | pugi::parse_doctype | pugi::parse_pi | pugi::parse_comments;
} // namespace

TemplateDocument::TemplateDocument(const QString &path)
    : m_source(path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("找不到模板文件“%1”").arg(QFileInfo(path).fileName()));
    m_bytes = file.readAll();
    file.close();

    QString error;
    zip_t *archive = openInMemory(m_bytes, &error);
    if (!archive)
        throw TemplateError(QString::fromUtf8(kNoDocument).arg(QFileInfo(path).fileName(), error));
    m_partName = locateMainPart(archive);
    QByteArray xml;
    const bool read = readEntry(archive, m_partName.c_str(), &xml);
    zip_discard(archive);
    if (!read)
        throw TemplateError(QString::fromUtf8(kNoDocument)
                                .arg(QFileInfo(path).fileName(), QStringLiteral("缺少正文部分 %1").arg(mainPartName())));
    const pugi::xml_parse_result parsed = m_xml.load_buffer(xml.constData(), size_t(xml.size()), kParseOptions);
    if (!parsed)
        throw TemplateError(QString::fromUtf8(kNoDocument).arg(QFileInfo(path).fileName(), QString::fromUtf8(parsed.description())));
    m_body = std::make_unique<BodyText>(m_xml.document_element());
}

TemplateDocument::~TemplateDocument() = default;

bool TemplateDocument::replaceFirst(const QString &word, const QString &value)
{
    return m_body->replaceFirst(word, value);
}

int TemplateDocument::replaceAll(const QString &word, const QString &value)
{
    return m_body->replaceAll(word, value);
}

void TemplateDocument::saveAs(const QString &target)
{
    const QString shown = QFileInfo(target).fileName();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(m_bytes) != m_bytes.size() || !out.flush())
        throw TemplateError(QStringLiteral("无法写入文件“%1”：%2").arg(shown, out.errorString()));
    out.close();
    if (!m_body->writeBack())
        return;   // nothing replaced: the copy is the template, byte for byte

    StringWriter writer;
    m_xml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);

    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(target).constData(), 0, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw TemplateError(QStringLiteral("无法写入文件“%1”：%2").arg(shown, why));
    }
    const zip_int64_t index = zip_name_locate(archive, m_partName.c_str(), 0);
    // libzip takes the buffer over only on success; it must live until zip_close.
    zip_source_t *source = zip_source_buffer(archive, writer.data.data(), writer.data.size(), 0);
    if (index < 0 || !source || zip_file_replace(archive, zip_uint64_t(index), source, 0) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(archive));
        if (source)
            zip_source_free(source);
        zip_discard(archive);
        throw TemplateError(QStringLiteral("无法写入文件“%1”：%2").arg(shown, why));
    }
    if (zip_close(archive) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        throw TemplateError(QStringLiteral("无法写入文件“%1”：%2").arg(shown, why));
    }
}

QByteArray TemplateDocument::readPart(const QString &packagePath, const QString &partName)
{
    QFile file(packagePath);
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("找不到文件“%1”").arg(packagePath));
    const QByteArray bytes = file.readAll();
    QString error;
    zip_t *archive = openInMemory(bytes, &error);
    if (!archive)
        throw TemplateError(error);
    QByteArray part;
    const bool ok = readEntry(archive, partName.toUtf8().constData(), &part);
    zip_discard(archive);
    if (!ok)
        throw TemplateError(QStringLiteral("缺少部分 %1").arg(partName));
    return part;
}

} // namespace qen::templates

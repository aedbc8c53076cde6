#include "TemplateDocument.h"

#include "BodyText.h"
#include "TemplateError.h"
#include "files/FileProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <zip.h>

namespace qen::templates {
namespace {
constexpr auto kNoDocument = "“%1”不是有效的Word文档：%2";
constexpr auto kCannotWrite = "无法写入文件“%1”：%2";

// What a package error means to the user; the library's own texts are English.
QString packageProblem(int zipError)
{
    switch (zipError) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("文件格式不对，它不是Word文档（.docx）");
    case ZIP_ER_CRC:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("文件已损坏或不完整");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("文件使用了不支持的压缩方式");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("文件已加密");
    case ZIP_ER_MEMORY:
        return QStringLiteral("内存不足");
    default:
        return QStringLiteral("文件已损坏（错误代码 %1）").arg(zipError);
    }
}

// An archive over bytes in memory; the bytes must outlive it.
zip_t *openInMemory(const QByteArray &bytes, QString *error)
{
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &e);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &e) : nullptr;
    if (!archive) {
        *error = packageProblem(zip_error_code_zip(&e));
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&e);
    return archive;
}

// Reads an entry whole into the buffer `place` gives for its size; false when the entry is
// missing or cannot be read. `place` may return null (no memory).
template <typename Place>
bool readEntryInto(zip_t *archive, const char *name, Place place)
{
    const zip_int64_t index = zip_name_locate(archive, name, 0);
    zip_stat_t st;
    if (index < 0 || zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        return false;
    void *into = place(size_t(st.size));
    const zip_int64_t got = into ? zip_fread(file, into, st.size) : -1;
    zip_fclose(file);
    return got == zip_int64_t(st.size);
}

bool readEntry(zip_t *archive, const char *name, QByteArray *out)
{
    return readEntryInto(archive, name, [out](size_t size) {
        out->resize(qsizetype(size));
        return static_cast<void *>(out->data());
    });
}

// An entry's bytes in memory the XML parser may own (its allocation function), or null.
void *readEntryForParser(zip_t *archive, const char *name, size_t *size)
{
    void *bytes = nullptr;
    const bool read = readEntryInto(archive, name, [&](size_t n) {
        *size = n;
        // At least one byte, so an empty part is still a buffer the parser can own.
        bytes = pugi::get_memory_allocation_function()(std::max<size_t>(n, 1));
        return bytes;
    });
    if (!read && bytes) {
        pugi::get_memory_deallocation_function()(bytes);
        bytes = nullptr;
    }
    return bytes;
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

// The header and footer parts the main part's relationships name, in their order.
std::vector<std::string> headersAndFooters(zip_t *archive, const std::string &mainPart)
{
    std::vector<std::string> parts;
    const size_t slash = mainPart.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : mainPart.substr(0, slash + 1);
    const std::string relsName = folder + "_rels/" + mainPart.substr(folder.size()) + ".rels";
    QByteArray rels;
    pugi::xml_document doc;
    if (!readEntry(archive, relsName.c_str(), &rels) || !doc.load_buffer(rels.constData(), size_t(rels.size())))
        return parts;
    for (pugi::xml_node r : doc.document_element().children()) {
        const std::string type = r.attribute("Type").value();
        const bool wanted = type.size() > 7
            && (type.compare(type.size() - 7, 7, "/header") == 0 || type.compare(type.size() - 7, 7, "/footer") == 0);
        if (!wanted || std::strcmp(r.attribute("TargetMode").value(), "External") == 0)
            continue;
        std::string target = r.attribute("Target").value();
        // Targets are relative to the main part's folder unless they start at the package root.
        const QString resolved = target.rfind('/', 0) == 0
            ? QDir::cleanPath(QString::fromStdString(target.substr(1)))
            : QDir::cleanPath(QString::fromStdString(folder + target));
        if (resolved.startsWith(QLatin1String("..")) || resolved.isEmpty())
            continue;
        const std::string name = resolved.toStdString();
        if (std::find(parts.begin(), parts.end(), name) == parts.end())
            parts.push_back(name);
    }
    return parts;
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
    // An empty file would pass as an empty package.
    if (m_bytes.isEmpty())
        throw TemplateError(QString::fromUtf8(kNoDocument).arg(QFileInfo(path).fileName(), QStringLiteral("文件是空的")));

    QString error;
    zip_t *archive = openInMemory(m_bytes, &error);
    if (!archive)
        throw TemplateError(QString::fromUtf8(kNoDocument).arg(QFileInfo(path).fileName(), error));
    try {
        const std::string main = locateMainPart(archive);
        load(archive, main, true);
        for (const std::string &part : headersAndFooters(archive, main))
            load(archive, part, false);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    zip_discard(archive);
}

void TemplateDocument::load(void *handle, const std::string &name, bool required)
{
    auto *archive = static_cast<zip_t *>(handle);
    const QString shown = QFileInfo(m_source).fileName();
    const QString part = QString::fromStdString(name);
    if (zip_name_locate(archive, name.c_str(), 0) < 0) {
        if (!required)
            return;
        throw TemplateError(QString::fromUtf8(kNoDocument).arg(shown, QStringLiteral("缺少正文部分 %1").arg(part)));
    }
    // The part is read straight into a buffer the parser then owns and parses in place: a long
    // document is neither copied nor held twice.
    size_t size = 0;
    void *xml = readEntryForParser(archive, name.c_str(), &size);
    if (!xml)
        throw TemplateError(QString::fromUtf8(kNoDocument).arg(shown, QStringLiteral("文档部分 %1 已损坏，无法读出").arg(part)));
    auto story = std::make_unique<Story>();
    story->name = name;
    story->size = size;
    const pugi::xml_parse_result parsed = story->xml.load_buffer_inplace_own(xml, size, kParseOptions);
    if (!parsed)
        throw TemplateError(QString::fromUtf8(kNoDocument)
                                .arg(shown, QStringLiteral("文档部分 %1 已损坏（第 %2 字节处格式错误）").arg(part).arg(parsed.offset)));
    story->text = std::make_unique<BodyText>(story->xml.document_element());
    m_stories.push_back(std::move(story));
}

TemplateDocument::~TemplateDocument() = default;

bool TemplateDocument::replaceFirst(const QString &word, const QString &value)
{
    for (const auto &story : m_stories)
        if (story->text->replaceFirst(word, value))
            return true;
    return false;
}

int TemplateDocument::replaceAll(const QString &word, const QString &value)
{
    int count = 0;
    for (const auto &story : m_stories)
        count += story->text->replaceAll(word, value);
    return count;
}

void TemplateDocument::writePackage(const QString &path, const QString &shownAs)
{
    const QString shown = shownAs.isEmpty() ? path : shownAs;
    // The cause is looked for where the writing failed, the message names what the user asked for.
    const auto failed = [&](int systemError, const QString &otherwise) {
        const FileProblem::Cause cause = FileProblem::diagnose(path, systemError, true);
        if (cause == FileProblem::Cause::Unknown)
            return TemplateError(QString::fromUtf8(kCannotWrite).arg(QDir::toNativeSeparators(shown), otherwise));
        return TemplateError(FileProblem::message(QStringLiteral("无法写入文件"), cause, shown));
    };
    QFile out(path);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(m_bytes) != m_bytes.size() || !out.flush())
        throw failed(errno, QStringLiteral("文件无法写入"));
    out.close();
    std::vector<std::pair<const Story *, std::string>> changed;
    for (const auto &story : m_stories) {
        if (!story->text->writeBack())
            continue;
        StringWriter writer;
        // Room for the part as read and a good share of values longer than their placeholders:
        // growing a string of megabytes step by step costs more than the saving itself.
        writer.data.reserve(story->size + story->size / 4 + 4096);
        story->xml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        changed.emplace_back(story.get(), std::move(writer.data));
    }
    if (changed.empty())
        return;   // nothing replaced: the copy is the template, byte for byte

    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), 0, &code);
    if (!archive)
        throw failed(0, packageProblem(code));
    for (const auto &[story, data] : changed) {
        const zip_int64_t index = zip_name_locate(archive, story->name.c_str(), 0);
        // libzip takes the buffer over only on success; it must live until zip_close.
        zip_source_t *source = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (index < 0 || !source || zip_file_replace(archive, zip_uint64_t(index), source, 0) != 0) {
            const zip_error_t *e = zip_get_error(archive);
            const QString why = packageProblem(zip_error_code_zip(e));
            const int systemError = zip_error_system_type(e) == ZIP_ET_SYS ? zip_error_code_system(e) : 0;
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            throw failed(systemError, why);
        }
    }
    if (zip_close(archive) != 0) {
        const zip_error_t *e = zip_get_error(archive);
        const QString why = packageProblem(zip_error_code_zip(e));
        const int systemError = zip_error_system_type(e) == ZIP_ET_SYS ? zip_error_code_system(e) : 0;
        zip_discard(archive);
        throw failed(systemError, why);
    }
}

void TemplateDocument::saveAs(const QString &target)
{
    // Written whole under a temporary name beside target, then renamed over it in one step.
    const QFileInfo info(target);
    QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw TemplateError(QString::fromUtf8(kCannotWrite).arg(info.fileName(), QStringLiteral("文件夹不可写或磁盘已满")));
    temporary.close();
    writePackage(temporary.fileName());
    if (::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw TemplateError(QString::fromUtf8(kCannotWrite).arg(info.fileName(), QStringLiteral("文件夹不可写")));
    temporary.setAutoRemove(false);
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
        throw TemplateError(QString::fromUtf8(kNoDocument).arg(QFileInfo(packagePath).fileName(), error));
    QByteArray part;
    const bool ok = readEntry(archive, partName.toUtf8().constData(), &part);
    zip_discard(archive);
    if (!ok)
        throw TemplateError(QStringLiteral("缺少部分 %1").arg(partName));
    return part;
}

} // namespace qen::templates

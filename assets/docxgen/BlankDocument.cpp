/*
 * Builds a minimal word-processing package from five fixed XML parts and writes it as a zip
 * archive. The Parts table pairs each entry name with its text. write walks that table in order,
 * adding each part from its static string and stamping the entry with EntryTime. It then closes
 * the archive, which is when libzip actually writes it. The archive goes to a sibling ".part" file
 * that is renamed over the target at the end, so the target is touched only by that final rename.
 */
#include "BlankDocument.h"

#include <zip.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace qen::docxgen {
namespace {

// Names one archive entry and its full contents; both point at string literals that live for the
// whole program.
struct Part
{
    const char *name;
    const char *xml;
};

constexpr const char *ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>
</Types>
)";

// Points the package at word/document.xml as its main document; without this entry the package has
// no body to open.
constexpr const char *PackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>
)";

// Relationships of document.xml itself, linking it to styles.xml; it is stored under the entry
// name word/_rels/document.xml.rels in Parts.
constexpr const char *DocumentRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>
)";

// A4 portrait with the usual Chinese margins (2.54 cm top and bottom, 3.17 cm left and right).
constexpr const char *Document =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:body>
<w:p/>
<w:sectPr>
<w:pgSz w:w="11906" w:h="16838"/>
<w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800" w:header="851" w:footer="992" w:gutter="0"/>
</w:sectPr>
</w:body>
</w:document>
)";

// Sizes in w:sz are half-points, so 21 gives 10.5 pt; the eastAsia font slot covers Chinese
// characters while the other slots cover Latin text.
constexpr const char *Styles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:docDefaults>
<w:rPrDefault><w:rPr>
<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:eastAsia="宋体" w:cs="Times New Roman"/>
<w:sz w:val="21"/><w:szCs w:val="21"/>
<w:lang w:val="en-US" w:eastAsia="zh-CN" w:bidi="ar-SA"/>
</w:rPr></w:rPrDefault>
<w:pPrDefault/>
</w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal">
<w:name w:val="Normal"/>
<w:qFormat/>
<w:pPr><w:jc w:val="both"/></w:pPr>
</w:style>
</w:styles>
)";

// Each entry name here must agree with the PartName and Target values in the XML above, since
// those are how the parts find each other.
constexpr Part Parts[] = {
    {"[Content_Types].xml", ContentTypes},
    {"_rels/.rels", PackageRels},
    {"word/document.xml", Document},
    {"word/_rels/document.xml.rels", DocumentRels},
    {"word/styles.xml", Styles},
};

// A fixed entry time keeps the file identical from build to build.
constexpr std::time_t EntryTime = 1577836800; // 2020-01-01

// Turns libzip's last error for the archive into a std::string so it can be joined into the error
// message.
std::string zipMessage(zip_t *archive)
{
    return zip_strerror(archive);
}

} // namespace

bool BlankDocument::write(const std::string &path, std::string *error)
{
    // Example: path "out/t.docx" gives temporary "out/t.docx.part" and parent "out"; a bare
    // "t.docx" has an empty parent, so no directory is created.
    const std::string temporary = path + ".part";
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);
    // Clears any leftover from an earlier failed run; errors here and from create_directories are
    // ignored, and zip_open reports them if they matter.
    std::filesystem::remove(temporary, ignored);
    int code = 0;
    // ZIP_TRUNCATE starts from an empty archive even if the file exists; on failure code holds a
    // libzip error number, turned into text below.
    zip_t *archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *error = "cannot create " + temporary + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    for (const Part &part : Parts) {
        // The last argument 0 tells libzip not to free the buffer, which suits static literals. On
        // success zip_file_add takes over the source; on failure it stays the caller's, hence the
        // free below.
        zip_source_t *source = zip_source_buffer(archive, part.xml, std::char_traits<char>::length(part.xml), 0);
        const zip_int64_t index = source ? zip_file_add(archive, part.name, source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            *error = std::string("cannot add ") + part.name + ": " + zipMessage(archive);
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // Overrides the time libzip would otherwise record for the entry; the index returned by
        // zip_file_add is what addresses it.
        zip_file_set_mtime(archive, zip_uint64_t(index), EntryTime, 0);
    }
    // zip_close is where the archive is actually written to disk; if it fails the handle is still
    // open and must be discarded.
    if (zip_close(archive) != 0) {
        *error = "cannot write " + temporary + ": " + zipMessage(archive);
        zip_discard(archive);
        return false;
    }
    std::error_code renamed;
    // Only a fully written archive reaches path; if anything fails earlier the .part file stays
    // behind and the next run removes it.
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        *error = "cannot replace " + path + ": " + renamed.message();
        return false;
    }
    return true;
}

} // namespace qen::docxgen

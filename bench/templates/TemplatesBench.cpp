// Filling a long template: a 200-page document with 5,000 placeholders filled for a customer
// with 1,000 deals, beside the least a fill takes with the bare libraries in the same run: libzip
// reads the part, sqlite3 reads the customer and the deals, one pass puts the values in, libzip
// writes the copy. The two sides alternate.
#include "docx/TemplateDocument.h"
#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/FilledCopy.h"
#include "store/TemplateFill.h"


#include "BenchStats.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>
#include <sqlite3.h>
#include <zip.h>

using namespace qen;

namespace {
// The 200 pages are not laid out: documentXml turns them into 200 × 40 = 8,000 block items, of
// which 600 are deal table rows and 7,400 are text paragraphs.
constexpr int kPages = 200;
// 600 × 7 = 4,200 deal placeholders, leaving 800 customer ones to reach 5,000; correct() in main
// depends on exactly 600 rows being filled.
constexpr int kDealRows = 600;   // 600 table rows × 7 deal placeholders
// More deals than table rows, so a correct fill must stop at deal 600 and leave deals 601 to 1,000
// unused.
constexpr int kDeals = 1000;

// With split, the text is cut at half its length, so "Q_khxm" (6 chars, half 3) becomes a plain
// "Q_k" run, a proofErr marker and a bold "hxm" run; fillPart's replace at 184 matches exactly
// this markup, so both must change together.
QByteArray run(const QString &text, bool split)
{
    if (!split)
        return "<w:r><w:t xml:space=\"preserve\">" + text.toUtf8() + "</w:t></w:r>";
    // Split the way a word processor does after a spell check.
    const int half = int(text.size()) / 2;
    return "<w:r><w:t xml:space=\"preserve\">" + text.left(half).toUtf8() + "</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
        + "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + text.mid(half).toUtf8() + "</w:t></w:r>";
}

// About 40 paragraphs a page of ordinary text with customer placeholders between them, and a
// deal table; 5,000 placeholders in all.
QByteArray documentXml(int *placeholders)
{
    // Eight words, matching the eight keys readValues puts into BareValues::customer.
    static const char *customerWords[] = {"Q_khxm", "Q_khgs", "Q_khdhg", "Q_khsj", "T_date", "Q_gsmc", "Q_khyx", "Q_khzz"};
    static const char *dealWords[] = {"Q_gmcp", "Q_gmsl", "Q_gmdj", "Q_gmzj", "Q_gmbz", "Q_gmrq", "Q_gmfj"};
    const QString filler = QStringLiteral("本合同由双方在平等自愿的基础上签订，双方应当遵守合同约定的各项条款，履行各自的义务。");
    QByteArray body;
    int count = 0;
    // 5000 − 600 × 7 = 800 customer placeholders.
    const int customerPlaceholders = 5000 - kDealRows * 7;
    // 200 × 40 − 600 = 7,400 text paragraphs, so that the table rows bring the total to 8,000.
    const int paragraphs = kPages * 40 - kDealRows;
    for (int p = 0; p < paragraphs; ++p) {
        body += "<w:p>" + run(QStringLiteral("第%1条 ").arg(p + 1) + filler.mid(p % 7), false);
        // 7,400 / 800 = 9 in integer division, so a placeholder goes into every ninth paragraph;
        // that gives 823 candidates, and the count test stops them at 800.
        if (p % (paragraphs / customerPlaceholders) == 0 && count < customerPlaceholders) {
            // Each placeholder follows a space run, and every third one (count 0, 3, 6, …) is
            // split.
            body += run(QStringLiteral(" "), false) + run(QString::fromLatin1(customerWords[count % 8]), count % 3 == 0);
            ++count;
        }
        body += "</w:p>";
    }
    body += "<w:tbl>";
    for (int r = 0; r < kDealRows; ++r) {
        body += "<w:tr>";
        for (const char *w : dealWords) {
            // Rows 0, 4, 8, … have all seven deal placeholders split.
            body += "<w:tc><w:p>" + run(QString::fromLatin1(w), r % 4 == 0) + "</w:p></w:tc>";
            ++count;
        }
        body += "</w:tr>";
    }
    body += "</w:tbl>";
    *placeholders = count;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
        + body + "<w:sectPr/></w:body></w:document>";
}

// Writes a minimal package: content types, the package relationship and the main part, with
// nothing else.
void writeTemplate(const QString &path, const QByteArray &document)
{
    // These buffers and the caller's document are handed to zip_source_buffer without freeing, and
    // libzip reads them only at zip_close, so each must stay alive until this function returns.
    static const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    static const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // Each pair holds an entry name and a pointer to the buffer that entry takes.
    for (const auto &[name, data] : {std::pair{"[Content_Types].xml", &types}, std::pair{"_rels/.rels", &rels},
                                     std::pair{"word/document.xml", &document}})
        zip_file_add(z, name, zip_source_buffer(z, data->constData(), zip_uint64_t(data->size()), 0), 0);
    zip_close(z);
}

// Sizes the buffer from zip_stat, then reads the part in one zip_fread; zip_discard closes the
// archive without writing anything.
QByteArray readMainPart(const QString &path)
{
    int code = 0;
    zip_t *in = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    zip_stat_t st;
    zip_stat(in, "word/document.xml", 0, &st);
    QByteArray xml(qsizetype(st.size), '\0');
    zip_file_t *f = zip_fopen(in, "word/document.xml", 0);
    zip_fread(f, xml.data(), st.size);
    zip_fclose(f);
    zip_discard(in);
    return xml;
}

// The customer's and the deals' values by placeholder, read with bare sqlite3.
struct BareValues {
    QHash<QByteArray, QByteArray> customer;
    std::vector<QHash<QByteArray, QByteArray>> deals;
};

// Reads the database file directly, opened read-only and without going through Connection, and
// fills the eight customer keys and one hash per deal.
BareValues readValues(const QString &mainFile)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(mainFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    BareValues v;
    const auto text = [](sqlite3_stmt *s, int c) {
        // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count describes
        // the text form of the column.
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "select name, compname, phoneOffice, sj, email, homeAdd from Customer where qenid = 1", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) {
        // The words follow the select list in order: name → Q_khxm, through homeAdd → Q_khzz.
        const char *words[] = {"Q_khxm", "Q_khgs", "Q_khdhg", "Q_khsj", "Q_khyx", "Q_khzz"};
        for (int c = 0; c < 6; ++c)
            v.customer.insert(words[c], text(s, c));
    }
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "select cpname from cpzl limit 1", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        v.customer.insert("Q_gsmc", text(s, 0));
    sqlite3_finalize(s);
    // yyyy-M-d writes the month and day without leading zeros.
    v.customer.insert("T_date", QDate::currentDate().toString(QStringLiteral("yyyy-M-d")).toUtf8());
    // Ordered by qenid, so the nth table row gets the nth inserted deal.
    sqlite3_prepare_v2(db, "select gmcp, sl, cjjg, zjg, cjbz, cjdate, fjxx from gmcp where cid = '1' order by qenid", -1, &s, nullptr);
    const char *dealWords[] = {"Q_gmcp", "Q_gmsl", "Q_gmdj", "Q_gmzj", "Q_gmbz", "Q_gmrq", "Q_gmfj"};
    while (sqlite3_step(s) == SQLITE_ROW) {
        QHash<QByteArray, QByteArray> deal;
        for (int c = 0; c < 7; ++c)
            deal.insert(dealWords[c], text(s, c));
        v.deals.push_back(std::move(deal));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
}

// One pass over the part: each placeholder word gets its value; a table row's deal placeholders
// take the next deal's. The word processor's split runs of this document are joined first with
// one replace (a general fill has more to do there).
QByteArray fillPart(QByteArray xml, const BareValues &values)
{
    // One replace removes each split point that run() made, rejoining the word into the first run;
    // the bold formatting of the second half is dropped along with it.
    xml.replace("</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">", "");
    QByteArray out;
    // An eighth of headroom, so the appended values rarely force a reallocation.
    out.reserve(xml.size() + xml.size() / 8);
    // Starts at −1 so that the first Q_gmcp moves it to deal 0.
    int deal = -1;
    qsizetype from = 0;
    for (;;) {
        qsizetype at = xml.indexOf('_', from);
        if (at < 0)
            break;
        // A placeholder is recognised by a Q or T just before '_'; the at == 0 test keeps xml[at −
        // 1] inside the array. Any other '_' is copied through together with the text before it.
        if (at == 0 || (xml[at - 1] != 'Q' && xml[at - 1] != 'T')) {
            out.append(xml.constData() + from, at + 1 - from);
            from = at + 1;
            continue;
        }
        // The word runs to the first byte that is not alphanumeric, normally the '<' of </w:t>.
        // For "Q_khxm", end stops 5 past at, and mid(at − 1, 6) takes the whole word.
        qsizetype end = at + 1;
        while (end < xml.size() && std::isalnum(static_cast<unsigned char>(xml[end])))
            ++end;
        const QByteArray word = xml.mid(at - 1, end - at + 1);
        // Copies the text up to the word, leaving out its leading Q or T, which belongs to the
        // word.
        out.append(xml.constData() + from, at - 1 - from);
        // Q_gmcp is the first placeholder in each table row, so each row moves on to the next
        // deal.
        if (word == "Q_gmcp")
            ++deal;
        if (const auto c = values.customer.constFind(word); c != values.customer.cend())
            out += *c;
        else if (word.startsWith("Q_gm"))
            out += deal >= 0 && deal < int(values.deals.size()) ? values.deals[size_t(deal)].value(word) : QByteArray();
        else
            out += word;
        from = end;
    }
    out.append(xml.constData() + from, xml.size() - from);
    return out;
}

// What any filling costs at least: read the part and the values, fill, write a copy of the
// package with the filled part put back.
void bareFill(const QString &path, const QString &mainFile, const QString &target)
{
    // QFile::copy does not overwrite, so the earlier copy is removed first. The copy is then
    // opened without flags, so only its main part is replaced, and zip_close writes it.
    const QByteArray xml = fillPart(readMainPart(path), readValues(mainFile));
    QFile::remove(target);
    QFile::copy(path, target);
    int code = 0;
    zip_t *out = zip_open(QFile::encodeName(target).constData(), 0, &code);
    zip_file_replace(out, zip_uint64_t(zip_name_locate(out, "word/document.xml", 0)),
                     zip_source_buffer(out, xml.constData(), zip_uint64_t(xml.size()), 0), 0);
    zip_close(out);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The temporary folder becomes the program folder, with the database files created under data
    // before the connections open them.
    ProgramFolder::setPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    DatabaseFiles::ensureAll(dir.filePath(QStringLiteral("data")));
    templates::FilledCopy::setOutputFolder(dir.filePath(QStringLiteral("out")));

    Connection main, store;
    main.open(QStringLiteral("data/qendata.mdb"));
    store.open(QStringLiteral("data/template.mdb"));
    {
        // One transaction around the 1,000 inserts, committed before any fill reads them.
        Transaction t(main);
        main.exec(QStringLiteral("insert into Customer (qenid, name, compname, phoneOffice, sj, email, homeAdd) "
                                 "values (1, '张三', '某某贸易有限公司', '010-12345678', '13900000000', 'z@example.com', '北京市')"));
        main.exec(QStringLiteral("insert into cpzl (cpname) values ('我的公司')"));
        for (int k = 1; k <= kDeals; ++k)
            main.exec(QStringLiteral("insert into gmcp (name, cid, gmcp, sl, cjjg, zjg, cjbz, cjdate, fjxx) "
                                     "values ('张三', '1', ?, '2', '100', '200', '人民币', '2024-1-1', '备注')"),
                      {QStringLiteral("产品%1").arg(k)});
        t.commit();
    }

    int placeholders = 0;
    const QByteArray xml = documentXml(&placeholders);
    const QString tpl = dir.filePath(QStringLiteral("long.docx"));
    writeTemplate(tpl, xml);
    std::printf("template: %d pages of about 40 paragraphs, %d placeholders, document part %.1f MB, file %.0f KB; %d deals\n",
                kPages, placeholders, xml.size() / 1048576.0, QFile(tpl).size() / 1024.0, kDeals);

    const QString mainFile = ProgramFolder::file(QStringLiteral("data/qendata.mdb"));
    const QString bareCopy = dir.filePath(QStringLiteral("bare.docx"));
    // The figures count only for a correct fill on both sides: every customer placeholder gone,
    // deals 1 to 600 in the table and no more.
    const auto correct = [](const QByteArray &filled) {
        // The trailing '<' ties the match to the end of a cell's text, so "产品601<" cannot be found
        // inside a longer value.
        return !filled.contains("Q_khxm") && !filled.contains("T_date") && filled.contains("产品600<")
            && !filled.contains("产品601<") && filled.contains("我的公司");
    };
    QString out;
    const qen::bench::PairTiming t = qen::bench::timeAlternating(
        [&] {
            // Removes the suite's previous copy before the next fill; on the first call out is
            // still empty.
            QFile::remove(out);
            // "1" is the customer inserted above with qenid 1, and it matches the cid of every
            // deal.
            out = templates::TemplateFill(store, main).writeCustomerCopy(tpl, QStringLiteral("1"));
        },
        [&] { bareFill(tpl, mainFile, bareCopy); });
    // Only the copies from the last timed round are checked.
    const bool ok = correct(templates::TemplateDocument::readPart(out, QStringLiteral("word/document.xml")))
        && correct(templates::TemplateDocument::readPart(bareCopy, QStringLiteral("word/document.xml")));
    std::printf("filled copies checked: %s\n", ok ? "correct" : "WRONG");
    // A wrong fill on either side exits with 1 before any figures are printed.
    if (!ok)
        return 1;
    qen::bench::printHeader();
    qen::bench::printBaseline("bare libzip + sqlite3: read the part and the values, fill in one pass, write the copy");
    qen::bench::printRow("fill one customer's long template", t.suite, t.bare, 3.0);
    return 0;
}

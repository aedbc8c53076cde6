// Filling a long template: a 200-page document with 5,000 placeholders filled for a customer
// with 1,000 deals, beside a bare libzip read and write of the same file in the same run.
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
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <zip.h>

using namespace qen;

namespace {
constexpr int kPages = 200;
constexpr int kDealRows = 600;   // 600 table rows × 7 deal placeholders
constexpr int kDeals = 1000;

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
    static const char *customerWords[] = {"Q_khxm", "Q_khgs", "Q_khdhg", "Q_khsj", "T_date", "Q_gsmc", "Q_khyx", "Q_khzz"};
    static const char *dealWords[] = {"Q_gmcp", "Q_gmsl", "Q_gmdj", "Q_gmzj", "Q_gmbz", "Q_gmrq", "Q_gmfj"};
    const QString filler = QStringLiteral("本合同由双方在平等自愿的基础上签订，双方应当遵守合同约定的各项条款，履行各自的义务。");
    QByteArray body;
    int count = 0;
    const int customerPlaceholders = 5000 - kDealRows * 7;
    const int paragraphs = kPages * 40 - kDealRows;
    for (int p = 0; p < paragraphs; ++p) {
        body += "<w:p>" + run(QStringLiteral("第%1条 ").arg(p + 1) + filler.mid(p % 7), false);
        if (p % (paragraphs / customerPlaceholders) == 0 && count < customerPlaceholders) {
            body += run(QStringLiteral(" "), false) + run(QString::fromLatin1(customerWords[count % 8]), count % 3 == 0);
            ++count;
        }
        body += "</w:p>";
    }
    body += "<w:tbl>";
    for (int r = 0; r < kDealRows; ++r) {
        body += "<w:tr>";
        for (const char *w : dealWords) {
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

void writeTemplate(const QString &path, const QByteArray &document)
{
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
    for (const auto &[name, data] : {std::pair{"[Content_Types].xml", &types}, std::pair{"_rels/.rels", &rels},
                                     std::pair{"word/document.xml", &document}})
        zip_file_add(z, name, zip_source_buffer(z, data->constData(), zip_uint64_t(data->size()), 0), 0);
    zip_close(z);
}

// What any filling costs at least: read the main part with libzip and write a copy of the
// package with that part put back.
void bareReadAndWrite(const QString &path, const QString &target)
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

    QFile::remove(target);
    QFile::copy(path, target);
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
    ProgramFolder::setPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    DatabaseFiles::ensureAll(dir.filePath(QStringLiteral("data")));
    templates::FilledCopy::setOutputFolder(dir.filePath(QStringLiteral("out")));

    Connection main, store;
    main.open(QStringLiteral("data/qendata.mdb"));
    store.open(QStringLiteral("data/template.mdb"));
    {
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

    std::vector<double> fill, bare;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        bareReadAndWrite(tpl, dir.filePath(QStringLiteral("bare.docx")));
        bare.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const QString out = templates::TemplateFill(store, main).writeCustomerCopy(tpl, QStringLiteral("1"));
        fill.push_back(t.nsecsElapsed() / 1e6);
        if (i == 0) {
            // The figures count only for a correct fill: every customer placeholder gone, deals
            // 1 to 600 in the table and no more.
            const QByteArray filled = templates::TemplateDocument::readPart(out, QStringLiteral("word/document.xml"));
            const bool ok = !filled.contains("Q_khxm") && !filled.contains("T_date") && filled.contains("产品600<")
                && !filled.contains("产品601<") && filled.contains("我的公司");
            std::printf("filled copy checked: %s\n", ok ? "correct" : "WRONG");
            if (!ok)
                return 1;
        }
        QFile::remove(out);
    }
    std::printf("\n%-34s %10s %12s %8s %6s\n", "measurement", "fill ms", "bare zip ms", "ratio", "goal");
    std::printf("%-34s %10.1f %12.1f %8.2f %6s\n", "fill one customer (median of 5)", qen::bench::median(fill), qen::bench::median(bare),
                qen::bench::median(fill) / qen::bench::median(bare), "<= 3");
    return 0;
}

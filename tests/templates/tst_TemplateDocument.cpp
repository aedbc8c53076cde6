// The .docx filling: placeholders found as whole words ignoring case wherever a word processor
// split them, values put in safely, and the rest of the package left alone.
#include "DocxFixture.h"
#include "TestKit.h"
#include "docx/BodyText.h"
#include "docx/TemplateDocument.h"
#include "docx/TemplateError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <pugixml.hpp>

using qen::templates::TemplateDocument;
using qen::templates::TemplateError;
using qen::test::DocxFixture;

// Each test builds a .docx with DocxFixture in a temporary directory, loads it into
// TemplateDocument and replaces words. It then saves to a second file and reads back either the
// paragraphs a reader sees or the raw package parts.
class TemplateDocumentTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Paths inside m_dir, which is removed together with the test object.
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Fills "Q_khxm" in a document of the given body and returns what a reader sees.
    QStringList fillAll(const QString &body, const QString &value)
    {
        // Fixed file names: every call overwrites in.docx and out.docx, so data rows do not
        // interfere.
        const QString in = file(QStringLiteral("in.docx")), out = file(QStringLiteral("out.docx"));
        DocxFixture::write(in, body);
        TemplateDocument doc(in);
        doc.replaceAll(QStringLiteral("Q_khxm"), value);
        doc.saveAs(out);
        return DocxFixture::readerParagraphs(out);
    }

private slots:
    void placeholderIsFoundWherever_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("expected");
        // p points at DocxFixture::para, which wraps text as one paragraph of body XML.
        const auto p = &DocxFixture::para;
        // Chinese characters are not word characters (see wordCharacters), so the placeholder
        // between them is still a whole word.
        QTest::newRow("whole, between Chinese text") << p(QStringLiteral("尊敬的Q_khxm先生：")) << QStringList{QStringLiteral("尊敬的张三先生：")};
        // Both spellings differ in case from the searched word, and both are replaced.
        QTest::newRow("other letter case") << p(QStringLiteral("q_KHXM 与 Q_KhXm")) << QStringList{QStringLiteral("张三 与 张三")};
        // The word is split into "Q_", "kh" and "xm" across three runs. Proofing marks, a bookmark
        // and an inserted-revision wrapper lie between them, yet it is replaced as one word.
        QTest::newRow("split across three runs with marks")
            << QStringLiteral("<w:p><w:r><w:t>致 Q_</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
                              "<w:r><w:rPr><w:b/></w:rPr><w:t>kh</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"a\"/>"
                              "<w:ins w:id=\"1\" w:author=\"x\"><w:r><w:t>xm</w:t></w:r></w:ins>"
                              "<w:proofErr w:type=\"spellEnd\"/><w:r><w:t>，您好</w:t></w:r></w:p>")
            << QStringList{QStringLiteral("致 张三，您好")};
        QTest::newRow("inside a table cell")
            << QStringLiteral("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>姓名</w:t></w:r></w:p></w:tc>"
                              "<w:tc><w:p><w:r><w:t>Q_khxm</w:t></w:r></w:p></w:tc></w:tr></w:tbl>")
            << QStringList{QStringLiteral("姓名"), QStringLiteral("张三")};
        // Letters, digits and underscore on either side make it part of a longer word. "_2" and
        // "2" count as word characters, so all four stay.
        QTest::newRow("inside longer words: kept")
            << p(QStringLiteral("XQ_khxm Q_khxmY Q_khxm_2 Q_khxm2"))
            << QStringList{QStringLiteral("XQ_khxm Q_khxmY Q_khxm_2 Q_khxm2")};
        // The boundary check looks into the next run: "Z" follows "xm" there, so the split word is
        // kept.
        QTest::newRow("a longer word split across runs: kept")
            << QStringLiteral("<w:p><w:r><w:t>Q_kh</w:t></w:r><w:r><w:t>xmZ</w:t></w:r></w:p>")
            << QStringList{QStringLiteral("Q_khxmZ")};
        // Parentheses and the tab element end words; the tab reads back as \t.
        QTest::newRow("punctuation and a tab end words")
            << QStringLiteral("<w:p><w:r><w:t>(Q_khxm)</w:t><w:tab/><w:t>Q_khxm</w:t></w:r></w:p>")
            << QStringList{QStringLiteral("(张三)\t张三")};
        // Deleted-revision text and field instructions are not searched; only "!" remains as
        // reader text.
        QTest::newRow("deleted text and field codes are not text")
            << QStringLiteral("<w:p><w:del w:id=\"2\" w:author=\"x\"><w:r><w:delText>Q_khxm</w:delText></w:r></w:del>"
                              "<w:r><w:instrText> Q_khxm </w:instrText></w:r><w:r><w:t>!</w:t></w:r></w:p>")
            << QStringList{QStringLiteral("!")};
    }
    void placeholderIsFoundWherever()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, expected);
        QCOMPARE(fillAll(body, QStringLiteral("张三")), expected);
    }

    // Letter case is ignored in every script a placeholder may be written in, not only in ASCII.
    void letterCaseIsIgnoredInEveryScript_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("text");
        // Each text holds two occurrences that differ from the word only in case, so replaceAll
        // must return 2.
        QTest::newRow("Latin with accents") << QStringLiteral("Q_Äpfel") << QStringLiteral("q_äPFEL 与 Q_ÄPFEL");
        QTest::newRow("Greek") << QStringLiteral("Q_ΣΙΓΜΑ") << QStringLiteral("q_σιγμα 与 Q_Σιγμα");
        QTest::newRow("Cyrillic") << QStringLiteral("Q_Имя") << QStringLiteral("q_имя 与 Q_ИМЯ");
        // Full-width letters with an ASCII underscore between them.
        QTest::newRow("full-width Latin") << QStringLiteral("Ｑ_ｋｈ") << QStringLiteral("ｑ_ＫＨ 与 Ｑ_Ｋｈ");
        // The placeholder itself may contain characters that are not word characters.
        QTest::newRow("Chinese beside ASCII") << QStringLiteral("Q_客户名") << QStringLiteral("q_客户名 与 Q_客户名");
    }
    void letterCaseIsIgnoredInEveryScript()
    {
        QFETCH(QString, word);
        QFETCH(QString, text);
        const QString in = file(QStringLiteral("in.docx")), out = file(QStringLiteral("out.docx"));
        DocxFixture::write(in, DocxFixture::para(text));
        TemplateDocument doc(in);
        QCOMPARE(doc.replaceAll(word, QStringLiteral("张三")), 2);
        doc.saveAs(out);
        QCOMPARE(DocxFixture::readerParagraphs(out), QStringList{QStringLiteral("张三 与 张三")});
    }

    void valuesGoInAsText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Markup characters are escaped on write and read back unchanged, so the value cannot add
        // XML elements.
        QTest::newRow("markup characters") << QStringLiteral("A<b>&amp;\"'</w:t>") << QStringLiteral("A<b>&amp;\"'</w:t>");
        QTest::newRow("Chinese") << QStringLiteral("北京市海淀区") << QStringLiteral("北京市海淀区");
        // CRLF and LF each become a single break, which reads back as \n.
        QTest::newRow("line breaks become breaks") << QStringLiteral("第一行\r\n第二行\n第三行") << QStringLiteral("第一行\n第二行\n第三行");
        // Split into separate literals so "b" and "c" are not taken as further hex digits of the
        // \x escapes; \x01 and \x0b are dropped.
        QTest::newRow("control characters dropped") << QStringLiteral("a\x01" "b\x0b" "c") << QStringLiteral("abc");
        // An empty value removes the placeholder, leaving "[]".
        QTest::newRow("empty value") << QString() << QString();
        QTest::newRow("blanks kept") << QStringLiteral("  两端空格  ") << QStringLiteral("  两端空格  ");
        QTest::newRow("long value") << QString(5000, QLatin1Char('x')) << QString(5000, QLatin1Char('x'));
    }
    void valuesGoInAsText()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // The brackets mark exactly where the value landed and show that blanks at its ends are
        // kept.
        QCOMPARE(fillAll(DocxFixture::para(QStringLiteral("[Q_khxm]")), value),
                 QStringList{QLatin1Char('[') + expected + QLatin1Char(']')});
    }

    // Row k of a child table goes into occurrence k; extra occurrences keep the word, extra rows
    // are dropped.
    void rowsFillOccurrencesInOrder_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("expected");
        // One occurrence per paragraph, each in a different letter case.
        QTest::newRow("no rows") << 0 << QStringList{QStringLiteral("Q_gmcp"), QStringLiteral("q_gmcp"), QStringLiteral("Q_GMCP")};
        QTest::newRow("two rows") << 2 << QStringList{QStringLiteral("产品1"), QStringLiteral("产品2"), QStringLiteral("Q_GMCP")};
        // Rows 4 and 5 find no occurrence left and are dropped.
        QTest::newRow("five rows") << 5 << QStringList{QStringLiteral("产品1"), QStringLiteral("产品2"), QStringLiteral("产品3")};
    }
    void rowsFillOccurrencesInOrder()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, expected);
        const QString in = file(QStringLiteral("rows.docx")), out = file(QStringLiteral("rows-out.docx"));
        DocxFixture::write(in, DocxFixture::para(QStringLiteral("Q_gmcp")) + DocxFixture::para(QStringLiteral("q_gmcp"))
                                   + DocxFixture::para(QStringLiteral("Q_GMCP")));
        TemplateDocument doc(in);
        for (int k = 1; k <= rows; ++k)
            QCOMPARE(doc.replaceFirst(QStringLiteral("Q_gmcp"), QStringLiteral("产品%1").arg(k)), k <= 3);
        doc.saveAs(out);
        QCOMPARE(DocxFixture::readerParagraphs(out), expected);
    }

    // A value holding the placeholder word itself is the next "remaining occurrence", and the
    // search for another word starts over from the top.
    void nextOccurrenceCountsFromTheTop()
    {
        const QString in = file(QStringLiteral("again.docx"));
        // Trace: Q_x gives "A 1 Q_y B Q_y C Q_x". Q_y then hits the inserted one, giving "A 1 y1 B
        // Q_y C Q_x". Q_x gives "… C 2 Q_x", and Q_x again takes the inserted copy, giving "… C 2
        // 3". The fifth call finds none.
        DocxFixture::write(in, DocxFixture::para(QStringLiteral("A Q_x B Q_y C Q_x")));
        TemplateDocument doc(in);
        QVERIFY(doc.replaceFirst(QStringLiteral("Q_x"), QStringLiteral("1 Q_y")));
        QVERIFY(doc.replaceFirst(QStringLiteral("Q_y"), QStringLiteral("y1")));
        QVERIFY(doc.replaceFirst(QStringLiteral("Q_x"), QStringLiteral("2 Q_x")));
        QVERIFY(doc.replaceFirst(QStringLiteral("Q_x"), QStringLiteral("3")));
        QVERIFY(!doc.replaceFirst(QStringLiteral("Q_x"), QStringLiteral("4")));
        // The body is checked directly without saving; paragraphText(0) reads the current text of
        // the first paragraph.
        QCOMPARE(doc.body().paragraphText(0), QStringLiteral("A 1 y1 B Q_y C 2 3"));
    }

    // The header is filled like the body; every other part and the template stay as they were.
    void headerIsFilledAndTheRestKept()
    {
        const QString in = file(QStringLiteral("keep.docx")), out = file(QStringLiteral("keep-out.docx"));
        // The second argument is the header text, so the package holds one occurrence in the body
        // and one in the header.
        DocxFixture::write(in, DocxFixture::para(QStringLiteral("Q_khxm")), QStringLiteral("抬头 Q_KHXM"));
        QFile f(in);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The input's bytes are kept to show that saving to another file leaves the template
        // untouched.
        const QByteArray before = f.readAll();
        f.close();

        TemplateDocument doc(in);
        QCOMPARE(doc.replaceAll(QStringLiteral("Q_khxm"), QStringLiteral("<张三>")), 2);
        doc.saveAs(out);

        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // parts maps each package part name to its bytes.
        const auto original = DocxFixture::parts(in), filled = DocxFixture::parts(out);
        QCOMPARE(filled.keys(), original.keys());
        const QStringList edited{QStringLiteral("word/document.xml"), QStringLiteral("word/header1.xml")};
        // Only the body and the header differ; every other part must be byte-identical.
        for (const QString &name : original.keys()) {
            if (edited.contains(name))
                QVERIFY(filled[name] != original[name]);
            else
                QCOMPARE(filled[name], original[name]);
        }
        // The header value is stored escaped, as &lt; and &gt;.
        QVERIFY(filled[QStringLiteral("word/header1.xml")].contains(QStringLiteral("抬头 &lt;张三&gt;").toUtf8()));
        // The declaration and the section properties survive the rewrite.
        QVERIFY(filled[QStringLiteral("word/document.xml")].startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
        // The header reference in the body is kept exactly, so the filled header stays attached.
        QVERIFY(filled[QStringLiteral("word/document.xml")].contains("<w:headerReference w:type=\"default\" r:id=\"rId1\"/>"));
    }

    // Rows are counted through the body first, then the header.
    void headerOccurrencesComeAfterTheBody()
    {
        const QString in = file(QStringLiteral("order.docx")), out = file(QStringLiteral("order-out.docx"));
        // One occurrence in the body and one in the header: the first call fills the body, the
        // second the header, and the third finds none.
        DocxFixture::write(in, DocxFixture::para(QStringLiteral("Q_gmcp")), QStringLiteral("Q_gmcp"));
        TemplateDocument doc(in);
        QVERIFY(doc.replaceFirst(QStringLiteral("Q_gmcp"), QStringLiteral("一")));
        QVERIFY(doc.replaceFirst(QStringLiteral("Q_gmcp"), QStringLiteral("二")));
        QVERIFY(!doc.replaceFirst(QStringLiteral("Q_gmcp"), QStringLiteral("三")));
        doc.saveAs(out);
        QCOMPARE(DocxFixture::readerParagraphs(out), QStringList{QStringLiteral("一")});
        // The header is checked through its raw part, since the reader paragraphs here hold only
        // the body text.
        QVERIFY(TemplateDocument::readPart(out, QStringLiteral("word/header1.xml")).contains(QStringLiteral(">二<").toUtf8()));
    }

    void unchangedTemplateIsCopiedWhole()
    {
        const QString in = file(QStringLiteral("plain.docx")), out = file(QStringLiteral("plain-out.docx"));
        DocxFixture::write(in, DocxFixture::para(QStringLiteral("没有引用")), QStringLiteral("页眉"));
        TemplateDocument doc(in);
        // Zero replacements, so the saved file must equal the input byte for byte.
        QCOMPARE(doc.replaceAll(QStringLiteral("Q_khxm"), QStringLiteral("x")), 0);
        doc.saveAs(out);
        QFile a(in), b(out);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
    }

    // A text box as word processors write it: the main copy, and a VML fallback copy that
    // older readers show. Both get every replacement; only the main copy is counted.
    void textBoxFallbackIsFilledToo_data()
    {
        QTest::addColumn<QString>("mainRuns");
        QTest::addColumn<QString>("fallbackRuns");
        QTest::addColumn<QStringList>("mainAfter");
        QTest::addColumn<QStringList>("fallbackAfter");
        // One run whose text keeps its blanks, filled with %1.
        const QString one = QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>");
        // The box gets 产品2 because the paragraph before it takes the first row and the one after
        // it takes the third.
        QTest::newRow("same runs") << one.arg(QStringLiteral("收件人：Q_gmcp")) << one.arg(QStringLiteral("收件人：Q_gmcp"))
                                   << QStringList{QStringLiteral("收件人：产品2")} << QStringList{QStringLiteral("收件人：产品2")};
        // Here the fallback splits the word differently from the main copy: "Q_" in one run,
        // "gmcp" in a bold run.
        QTest::newRow("fallback split differently")
            << one.arg(QStringLiteral("收件人：Q_gmcp"))
            << one.arg(QStringLiteral("收件人：Q_")) + QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t>gmcp</w:t></w:r>")
            << QStringList{QStringLiteral("收件人：产品2")} << QStringList{QStringLiteral("收件人：产品2")};
        // The fallback's text differs from the main copy, so it is left alone.
        QTest::newRow("fallback of other text: left alone")
            << one.arg(QStringLiteral("Q_gmcp")) << one.arg(QStringLiteral("旧版 Q_gmcp"))
            << QStringList{QStringLiteral("产品2")} << QStringList{QStringLiteral("旧版 Q_gmcp")};
    }
    void textBoxFallbackIsFilledToo()
    {
        QFETCH(QString, mainRuns);
        QFETCH(QString, fallbackRuns);
        QFETCH(QStringList, mainAfter);
        QFETCH(QStringList, fallbackAfter);
        // The mc, wps and v prefixes are declared on the AlternateContent element itself.
        const QString box = QStringLiteral(
            "<w:p><w:r><mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
            " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
            " xmlns:v=\"urn:schemas-microsoft-com:vml\">"
            "<mc:Choice Requires=\"wps\"><w:drawing><wps:wsp><wps:txbx><w:txbxContent>"
            "<w:p>%1</w:p></w:txbxContent></wps:txbx></wps:wsp></w:drawing></mc:Choice>"
            "<mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>"
            "<w:p>%2</w:p></w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
            "</mc:AlternateContent></w:r></w:p>").arg(mainRuns, fallbackRuns);
        const QString in = file(QStringLiteral("box.docx")), out = file(QStringLiteral("box-out.docx"));
        DocxFixture::write(in, DocxFixture::para(QStringLiteral("Q_gmcp")) + box + DocxFixture::para(QStringLiteral("Q_gmcp")),
                           QStringLiteral("页眉"));
        TemplateDocument doc(in);
        // The k-th row goes into the k-th occurrence: the box counts once.
        for (int k = 1; k <= 3; ++k)
            QVERIFY(doc.replaceFirst(QStringLiteral("Q_gmcp"), QStringLiteral("产品%1").arg(k)));
        QVERIFY(!doc.replaceFirst(QStringLiteral("Q_gmcp"), QStringLiteral("产品4")));
        doc.saveAs(out);

        // The saved body is parsed with pugixml so the text under each branch can be read
        // separately.
        pugi::xml_document xml;
        const QByteArray part = TemplateDocument::readPart(out, QStringLiteral("word/document.xml"));
        QVERIFY(xml.load_buffer(part.constData(), size_t(part.size())));
        auto texts = [&xml](const char *copy) {
            QStringList paragraphs;
            // For example "mc:Choice" gives "//mc:Choice//w:p", every paragraph below the main
            // copy.
            const std::string path = std::string("//") + copy + "//w:p";
            for (const pugi::xpath_node &p : xml.select_nodes(path.c_str())) {
                QString text;
                for (const pugi::xpath_node &t : p.node().select_nodes(".//w:t"))
                    text += QString::fromUtf8(t.node().text().get());
                paragraphs << text;
            }
            return paragraphs;
        };
        QCOMPARE(texts("mc:Choice"), mainAfter);
        QCOMPARE(texts("mc:Fallback"), fallbackAfter);
        // A reader sees the outer paragraphs as the first and third rows.
        QCOMPARE(DocxFixture::readerParagraphs(out).first(), QStringLiteral("产品1"));
        QCOMPARE(DocxFixture::readerParagraphs(out).last(), QStringLiteral("产品3"));
    }

    void unreadableFilesAreReported_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // "missing" and "zero-length file" have contents that compare equal. They are told apart
        // by the message: the one starting with 找不到 writes no file, and the other writes an empty
        // one.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("找不到模板文件");
        QTest::newRow("not a package") << QByteArray("plain text") << QStringLiteral("不是有效的Word文档");
        QTest::newRow("zero-length file") << QByteArray("") << QStringLiteral("不是有效的Word文档：文件是空的");
        // "truncate", "nobody" and "badxml" are markers for a real package that is damaged below,
        // not file contents.
        QTest::newRow("a truncated package") << QByteArray("truncate") << QStringLiteral("不是有效的Word文档");
        QTest::newRow("a package without a body") << QByteArray("nobody") << QStringLiteral("缺少正文部分 word/document.xml");
        QTest::newRow("a body that is no XML") << QByteArray("badxml") << QStringLiteral("word/document.xml 已损坏");
    }
    void unreadableFilesAreReported()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = file(QStringLiteral("bad.docx"));
        // Every row uses the same path, so a file left by an earlier row is removed first.
        QFile::remove(path);
        if (content == "truncate" || content == "nobody" || content == "badxml") {
            // The badxml body has a missing </w:t>, so it is not well-formed XML.
            DocxFixture::write(path, content == "badxml" ? QStringLiteral("<w:p><w:r><w:t>x</w:r></w:p>")
                                                         : DocxFixture::para(QStringLiteral("Q_khxm")));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            if (content == "truncate")
                bytes.truncate(bytes.size() / 2);
            else if (content == "nobody")
                bytes.replace("word/document.xml", "word/documenx.xml");
            // Truncates, then rewinds and writes the altered bytes over the original file.
            f.resize(0);
            f.seek(0);
            f.write(bytes);
        } else if (!message.startsWith(QStringLiteral("找不到"))) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        try {
            TemplateDocument doc(path);
            // The constructor must throw TemplateError; reaching this line fails the row.
            QFAIL("no error");
        } catch (const TemplateError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            // Chinese throughout: nothing of a library's English reaches the user.
            static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
            QString rest = e.message();
            for (const char *name : {"bad.docx", "word/document.xml", "Word", ".docx"})
                rest.remove(QString::fromLatin1(name));
            QVERIFY2(!rest.contains(english), qPrintable(e.message()));
        }
    }

    void wordCharacters()
    {
        using qen::templates::BodyText;
        // ASCII letters, digits, underscore, accented Latin and Cyrillic are word characters.
        for (const QChar c : QStringLiteral("aZ09_éЖ"))
            QVERIFY2(BodyText::isWordChar(c), qPrintable(QString(c)));
        // Blanks, tab, punctuation of both widths, Han, kana and Hangul are not word characters.
        for (const QChar c : QStringLiteral(" ，。:(-汉あ한\t"))
            QVERIFY2(!BodyText::isWordChar(c), qPrintable(QString(c)));
    }

    // A document saved by LibreOffice Writer, whose runs split words in its own way.
    void documentSavedByWriter()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // QVERIFY2 fails rather than skips when soffice is not found.
        QVERIFY2(!soffice.isEmpty(), "LibreOffice Writer is part of the set-up (libreoffice-writer-nogui)");
        const QString fodt = file(QStringLiteral("writer.fodt"));
        QFile f(fodt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A flat ODF text: a placeholder split over bold and italic spans, a table cell, a longer
        // word XQ_khxm, and T_DATE in upper case.
        f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="I" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
</office:automatic-styles>
<office:body><office:text>
<text:p>客户：<text:span text:style-name="B">Q_k</text:span><text:span text:style-name="I">hx</text:span>m，日期 T_DATE</text:p>
<table:table table:name="T"><table:table-column/><table:table-row><table:table-cell><text:p>Q_khxm</text:p></table:table-cell></table:table-row></table:table>
<text:p>XQ_khxm</text:p>
</office:text></office:body></office:document>
)");
        f.close();
        // A throwaway user profile for the conversion, passed as a file URL.
        QTemporaryDir profile;
        QProcess lo;
        // The converter writes writer.docx into m_dir next to the source.
        lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                           QStringLiteral("--convert-to"), QStringLiteral("docx"), QStringLiteral("--outdir"), m_dir.path(), fodt});
        // Waits up to 120 seconds for the conversion to finish.
        QVERIFY(lo.waitForFinished(120000));
        const QString saved = file(QStringLiteral("writer.docx"));
        // On failure the converter's standard error is shown.
        QVERIFY2(QFile::exists(saved), lo.readAllStandardError().constData());

        TemplateDocument doc(saved);
        // Two replacements: the split occurrence and the table cell. XQ_khxm is kept, and T_date
        // matches T_DATE ignoring case.
        QCOMPARE(doc.replaceAll(QStringLiteral("Q_khxm"), QStringLiteral("李四 & <王五>")), 2);
        QCOMPARE(doc.replaceAll(QStringLiteral("T_date"), QStringLiteral("2024-3-5")), 1);
        const QString out = file(QStringLiteral("writer-out.docx"));
        doc.saveAs(out);
        QCOMPARE(DocxFixture::readerParagraphs(out),
                 (QStringList{QStringLiteral("客户：李四 & <王五>，日期 2024-3-5"), QStringLiteral("李四 & <王五>"),
                              QStringLiteral("XQ_khxm")}));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QEN_TEST_MAIN(TemplateDocumentTest)
#include "tst_TemplateDocument.moc"

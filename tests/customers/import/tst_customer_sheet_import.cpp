/*
 * Tests CustomerSheetImport end to end: each case writes a real .xls through workbooks::write,
 * runs the import on the test's own connection and compares the Customer table afterwards. init
 * gives every test a fresh temporary program folder and database that already holds one older
 * customer. Each check expects that customer unchanged and listed first. Failure cases expect a
 * CustomerImportError whose text names the row, column, heading or file, and expect no new
 * customers. The data-driven cases describe workbooks as JSON so rows can hold nulls and date
 * objects.
 */
#include "TestKit.h"
#include "Workbooks.h"

#include "CustomerSheetImport.h"

#include "store/Connection.h"
#include "store/Dataset.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace qen::test;

namespace {

// Sheets from JSON: [{"name": ..., "rows": [[...], ...]}, ...]
QList<workbooks::Sheet> sheetsFrom(const QByteArray &json)
{
    // Invalid JSON or a non-array document yields an empty array and so no sheets.
    QList<workbooks::Sheet> sheets;
    for (const QJsonValue &v : QJsonDocument::fromJson(json).array())
        sheets << workbooks::Sheet{v[QStringLiteral("name")].toString(), v[QStringLiteral("rows")].toArray()};
    return sheets;
}

// Headings row first, then the given rows, as one compact JSON sheet named sheet1 by default.
// standardSheet({}) gives a sheet with headings only.
QByteArray standardSheet(const QList<QJsonArray> &rows, const QString &name = QStringLiteral("sheet1"))
{
    QJsonArray all{workbooks::standardHeadings()};
    for (const QJsonArray &r : rows)
        all.append(r);
    return QJsonDocument(QJsonArray{QJsonObject{{"name", name}, {"rows", all}}}).toJson(QJsonDocument::Compact);
}

// Same order as standardHeadings, so a stored row lines up field by field with the arguments of
// row().
const char *const kColumns = "compname, name, zhicheng, phoneHome, sj, cz, email, compAdd";

} // namespace

class CustomerSheetImportTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<qen::Connection> m_conn;

    // The eight imported columns of every customer, in the order of adding, "|"-joined.
    QStringList customers()
    {
        return storedRows(*m_conn, QStringLiteral("select %1 from Customer order by qenid").arg(QLatin1String(kColumns)));
    }

    // Runs the import; the error text, or empty on success with the count in `added`.
    QString import(const QString &path, int *added = nullptr)
    {
        try {
            // count is written only on success, so a caller's starting value of -1 survives a
            // failure.
            const int n = qen::CustomerSheetImport(*m_conn).run(path);
            if (added)
                *added = n;
            return QString();
        } catch (const qen::CustomerImportError &e) {
            // An empty message is replaced by a marker so a failed import can never look like
            // success.
            return e.message().isEmpty() ? QStringLiteral("(empty message)") : e.message();
        }
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        // init makes the folder before the connection, and cleanup resets them in the reverse
        // order.
        m_conn = std::make_unique<qen::Connection>();
        m_conn->open(QStringLiteral("data/qendata.mdb"));
        // One customer from before, which every import must leave as it is.
        m_conn->exec(QStringLiteral("insert into Customer (compname, name, sfcj) values ('老客户公司', '老王', '1')"));
    }

    void cleanup()
    {
        m_conn.reset();
        m_folder.reset();
    }

    void sheets_data()
    {
        QTest::addColumn<QByteArray>("sheets");
        QTest::addColumn<int>("added");            // -1: the import fails
        QTest::addColumn<QStringList>("stored");   // customers after the one from before
        QTest::addColumn<QStringList>("errorNames");

        using workbooks::row;
        // Missing optional fields come back empty: eight fields joined by seven separators.
        QTest::newRow("good rows")
            << standardSheet({row("甲公司", "张三", "经理", "010-6666", "13800000001", "010-6667", "z@a.cn", "北京"),
                              row("乙公司", "李四")})
            << 2
            << QStringList{"甲公司|张三|经理|010-6666|13800000001|010-6667|z@a.cn|北京", "乙公司|李四||||||"}
            << QStringList{};
        // Headings are matched by name, not by position. A mixed-case EMAIL is still recognised,
        // and the extra first column is ignored.
        QTest::newRow("headings shuffled, other columns ignored, names in any case")
            << QByteArray(R"([{"name":"Sheet1","rows":[
                   ["备注","地址","EMAIL","传真","手机","电话","职位","姓名","公司名称"],
                   ["不导入","上海","m@b.cn","021-2","139","021-1","总监","王五","丙公司"]]}])")
            << 1 << QStringList{"丙公司|王五|总监|021-1|139|021-2|m@b.cn|上海"} << QStringList{};
        // Whole numbers lose any ".0": 13800138000.0 is stored as "13800138000", while 0.5 stays
        // "0.5".
        QTest::newRow("numbers and dates become the texts the user typed")
            << standardSheet({row("丁公司", "赵六", {}, 12345, 13800138000.0, 0.5, {}, {})})
            << 1 << QStringList{"丁公司|赵六||12345|13800138000|0.5||"} << QStringList{};
        // A date cell becomes a date text without leading zeros on month and day.
        QTest::newRow("a date cell is stored as a date text")
            << QByteArray(R"([{"name":"sheet1","rows":[
                   ["公司名称","姓名","职位","电话","手机","传真","Email","地址"],
                   ["戊公司","孙七",{"date":"2024-05-01"},null,null,null,null,null]]}])")
            << 1 << QStringList{"戊公司|孙七|2024-5-1|||||"} << QStringList{};
        QTest::newRow("headings only: success, nothing added") << standardSheet({}) << 0 << QStringList{}
                                                               << QStringList{};
        // Empty arrays are blank rows and are skipped; a row with only a name is still added.
        QTest::newRow("blank rows are skipped, a row with only a name is kept")
            << standardSheet({QJsonArray{}, row({}, "周八"), QJsonArray{}}) << 1 << QStringList{"|周八||||||"}
            << QStringList{};
        QTest::newRow("sheet1 found behind another sheet")
            << QByteArray(R"([{"name":"说明","rows":[["这里不是客户"]]},{"name":"sheet1","rows":[
                   ["公司名称","姓名","职位","电话","手机","传真","Email","地址"],["己公司","吴九"]]}])")
            << 1 << QStringList{"己公司|吴九||||||"} << QStringList{};
        // Exactly 50 characters are accepted; the over-long cases below use 51.
        QTest::newRow("50 characters fit a Text(50) column")
            << standardSheet({row(QString(50, QChar(u'长')), "郑十")}) << 1
            << QStringList{QString(50, QChar(u'长')) + "|郑十||||||"} << QStringList{};
        QTest::newRow("Email has no length limit")
            << standardSheet({row("庚公司", "钱一", {}, {}, {}, {}, QString(300, QChar(u'e')))}) << 1
            << QStringList{"庚公司|钱一|||||" + QString(300, QChar(u'e')) + "|"} << QStringList{};

        // The missing mobile heading is reported against row 1, the headings row.
        QTest::newRow("a heading missing")
            << QByteArray(R"([{"name":"sheet1","rows":[
                   ["公司名称","姓名","职位","电话","传真","Email","地址"],["辛公司","冯二","","","","",""]]}])")
            << -1 << QStringList{} << QStringList{"第 1 行", "“手机”"};
        // The error names both the sheet it looked for and the sheet it found.
        QTest::newRow("no sheet named sheet1")
            << QByteArray(R"([{"name":"客户名单","rows":[
                   ["公司名称","姓名","职位","电话","手机","传真","Email","地址"],["壬公司","陈三"]]}])")
            << -1 << QStringList{} << QStringList{"sheet1", "客户名单"};
        QTest::newRow("an empty sheet")
            << QByteArray(R"([{"name":"sheet1","rows":[]}])") << -1 << QStringList{}
            << QStringList{"缺少列标题", "“公司名称”", "“地址”"};
        // Headings are row 1, so the third data row is row 4. The mobile heading is the fifth
        // column, E. 51 characters exceed the limit of 50, and neither earlier row is stored.
        QTest::newRow("an over-long cell stops the rows before it too")
            << standardSheet({row("癸公司", "褚四"), row("子公司", "卫五"),
                              row("丑公司", "蒋六", {}, {}, QString(51, QChar(u'9')))})
            << -1 << QStringList{} << QStringList{"第 4 行", "E 列", "手机", "51", "50"};
        // The address heading sits in column A here, and the long cell is in the second data row,
        // which is row 3.
        QTest::newRow("an over-long cell found in a shuffled column")
            << QByteArray(R"([{"name":"sheet1","rows":[
                   ["地址","姓名","公司名称","职位","电话","手机","传真","Email"],
                   ["北京","沈七","寅公司","","","","",""],
                   ["xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx","韩八","卯公司","","","","",""]]}])")
            << -1 << QStringList{} << QStringList{"第 3 行", "A 列", "地址"};
    }

    void sheets()
    {
        QFETCH(QByteArray, sheets);
        QFETCH(int, added);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, errorNames);
        // The in/ subfolder does not exist yet; workbooks::write makes it.
        const QString path = m_folder->file(QStringLiteral("in/客户.xls"));
        workbooks::write(path, sheetsFrom(sheets));
        int count = -1;
        const QString error = import(path, &count);
        if (added < 0) {
            QVERIFY2(!error.isEmpty(), "the import should fail");
            for (const QString &part : errorNames)
                QVERIFY2(error.contains(part), qPrintable(error + " lacks " + part));
        } else {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(count, added);
        }
        // The older customer always comes first, followed by exactly the expected rows.
        QCOMPARE(customers(), QStringList{"老客户公司|老王||||||"} + stored);
    }

    void filesThatAreNoWorkbook_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: no file at all
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("text named .xls") << QByteArray("公司名称,姓名\n甲,张三\n") << "不是 Excel 97-2003";
        // The length of 8 is given explicitly because the bytes contain NULs.
        QTest::newRow("an .xlsx zip named .xls") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << "不是 Excel 97-2003";
        // An empty but non-null array still writes a zero-byte file. A null one writes no file at
        // all, which gives the missing-file case.
        QTest::newRow("an empty file") << QByteArray("") << "不是 Excel 97-2003";
        QTest::newRow("a missing file") << QByteArray() << "找不到文件";
    }

    void filesThatAreNoWorkbook()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, errorPart);
        const QString path = m_folder->file(QStringLiteral("名单.xls"));
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QString error = import(path);
        QVERIFY2(error.contains(errorPart), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("名单.xls")), qPrintable(error));
        // Only the older customer remains: nothing was added.
        QCOMPARE(customers().size(), 1);
    }

    void pathWithBracketsBlanksAndChinese()
    {
        // Square brackets, spaces and Chinese appear in both the folder and the file name.
        const QString path = m_folder->file(QStringLiteral("客户 资料]/名单 [2024]].xls"));
        workbooks::write(path, sheetsFrom(standardSheet({workbooks::row("路径公司", "方括号")})));
        QCOMPARE(import(path), QString());
        QCOMPARE(customers().last(), QStringLiteral("路径公司|方括号||||||"));
    }

    void aRowTheDatabaseRefusesUndoesTheWholeImport()
    {
        // The trigger aborts any insert whose name is the refused one. That is the third data row,
        // so row 4 of the sheet.
        m_conn->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Customer WHEN NEW.name = '拒收' "
                                    "BEGIN SELECT RAISE(ABORT, '不收这个客户'); END"));
        const QString path = m_folder->file(QStringLiteral("in.xls"));
        workbooks::write(path, sheetsFrom(standardSheet({workbooks::row("一", "甲"), workbooks::row("二", "乙"),
                                                         workbooks::row("三", "拒收"), workbooks::row("四", "丁")})));
        const QString error = import(path);
        QVERIFY2(error.contains(QStringLiteral("第 4 行")) && error.contains(QStringLiteral("不收这个客户")),
                 qPrintable(error));
        // The two rows before the refused one are rolled back too.
        QCOMPARE(customers(), QStringList{"老客户公司|老王||||||"});
        // The connection is usable again: nothing was left open.
        m_conn->exec(QStringLiteral("DROP TRIGGER refuse"));
        // With the trigger dropped, the same file imports four rows, giving 1 + 4 = 5 customers.
        QCOMPARE(import(path), QString());
        QCOMPARE(customers().size(), 5);
    }

    void importedCustomersTakeTheTableDefaults()
    {
        const QString path = m_folder->file(QStringLiteral("in.xls"));
        workbooks::write(path, sheetsFrom(standardSheet({workbooks::row("新公司", "新人"), workbooks::row({}, "二号")})));
        QCOMPARE(import(path), QString());
        qen::Dataset ds(m_conn.get(), QStringLiteral("check"));
        ds.reopen(QStringLiteral("select qenid, sfcj, bmp, fl, bornAdd, compname, email from Customer order by qenid"));
        // The older customer plus the two imported ones.
        QCOMPARE(ds.recordCount(), 3);
        // Rows 1 and 2 are the imported ones. qenid increases, sfcj takes "0", and bmp, fl,
        // bornAdd and the empty email stay NULL.
        for (int r = 1; r < 3; ++r) {
            QVERIFY(ds.text(r, 0).toInt() > ds.text(r - 1, 0).toInt());
            QCOMPARE(ds.text(r, 1), QStringLiteral("0"));
            QVERIFY(ds.isNull(r, 2));
            QVERIFY(ds.isNull(r, 3));
            QVERIFY(ds.isNull(r, 4));
            QVERIFY2(ds.isNull(r, 6), "an empty cell is stored as NULL");
        }
        // The second imported row passed an empty company, which is stored as NULL.
        QVERIFY(ds.isNull(2, 5));
    }

    // Rows are written as they are read: the progress counts every row once, in order.
    void progressCoversEveryRow()
    {
        QList<QJsonArray> rows;
        for (int i = 0; i < 1200; ++i)
            rows << workbooks::row(QStringLiteral("公司%1").arg(i), QStringLiteral("人%1").arg(i));
        const QString path = m_folder->file(QStringLiteral("in.xls"));
        workbooks::write(path, sheetsFrom(standardSheet(rows)));
        QList<QPair<int, int>> calls;
        qen::CustomerSheetImport importer(*m_conn);
        importer.setProgress([&calls](int done, int total) { calls << qMakePair(done, total); });
        QCOMPARE(importer.run(path), 1200);
        // At least three reports whose done count never goes down, ending at exactly 1200 of 1200.
        QVERIFY(calls.size() >= 3);
        for (int i = 1; i < calls.size(); ++i)
            QVERIFY(calls[i].first >= calls[i - 1].first);
        QCOMPARE(calls.last(), qMakePair(1200, 1200));
        QCOMPARE(customers().size(), 1201);
    }
};

QEN_TEST_MAIN(CustomerSheetImportTest)
#include "tst_customer_sheet_import.moc"

// Customer import benchmark: 20,000 rows read from an .xls workbook and added in one transaction,
// beside the least work that takes: the bare FreeXL reading the same cells and the bare SQLite C
// API inserting them in one transaction. The bare insert of rows already in memory is shown too,
// for scale. The sides alternate, each on a fresh database file.
#include "CustomerSheetImport.h"

#include "install/DatabaseFiles.h"
#include "store/Connection.h"

#include "BenchStats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <freexl.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 20000;
constexpr int kRounds = 5;

std::vector<std::vector<QByteArray>> makeRows()
{
    const char *surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵"};
    const char *given[] = {"伟", "芳", "秀英", "敏", "静", "强", "磊", "洋"};
    const char *cities[] = {"北京", "上海", "广州", "深圳", "杭州", "成都"};
    std::vector<std::vector<QByteArray>> rows;
    for (int i = 0; i < kRows; ++i) {
        const QByteArray city = cities[i % 6];
        rows.push_back({city + "科技有限公司" + QByteArray::number(i), QByteArray(surnames[i % 8]) + given[(i / 8) % 8],
                        "销售经理", "010-" + QByteArray::number(60000000 + i), QByteArray::number(13800000000LL + i),
                        "010-" + QByteArray::number(70000000 + i), "user" + QByteArray::number(i) + "@example.com",
                        city + "市中心大道" + QByteArray::number(i % 500) + "号"});
    }
    return rows;
}

bool writeWorkbook(const QString &path, const std::vector<std::vector<QByteArray>> &rows)
{
    QJsonArray sheet{QJsonArray{"公司名称", "姓名", "职位", "电话", "手机", "传真", "Email", "地址"}};
    for (const auto &r : rows) {
        QJsonArray cells;
        for (size_t c = 0; c < r.size(); ++c) {
            // Mobile numbers as number cells, as they usually arrive.
            if (c == 4)
                cells.append(double(r[c].toLongLong()));
            else
                cells.append(QString::fromUtf8(r[c]));
        }
        sheet.append(cells);
    }
    const QString spec = path + QStringLiteral(".json");
    QFile f(spec);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(QJsonObject{{"sheets", QJsonArray{QJsonObject{{"name", "sheet1"}, {"rows", sheet}}}}}).toJson());
    f.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEN_WORKBOOK_SCRIPT), path, spec});
    return python.waitForFinished(300000) && python.exitCode() == 0;
}

QString freshDatabase(const QTemporaryDir &dir, int round, const char *what)
{
    const QString path = dir.filePath(QStringLiteral("%1-%2.mdb").arg(QLatin1String(what)).arg(round));
    qen::DatabaseFiles::create(path, QStringLiteral("qendata"));
    return path;
}

sqlite3 *openBare(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // The journal and sync settings of the suite's store, so both sides pay the same commit.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    return db;
}

// One transaction, one prepared statement; `row` binds the eight values of row i and says
// whether there was one.
template <typename BindRow>
void bareInsert(sqlite3 *db, BindRow bindRow)
{
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Customer (compname, name, zhicheng, phoneHome, sj, cz, email, compAdd) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &stmt, nullptr);
    for (int i = 0; bindRow(stmt, i); ++i) {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            std::fprintf(stderr, "bare insert failed: %s\n", sqlite3_errmsg(db));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The rows already parsed, as a program that never reads a workbook would insert them.
void bareInsertParsed(const QString &path, const std::vector<std::vector<QByteArray>> &rows)
{
    sqlite3 *db = openBare(path);
    bareInsert(db, [&rows](sqlite3_stmt *stmt, int i) {
        if (i >= int(rows.size()))
            return false;
        for (int c = 0; c < 8; ++c)
            sqlite3_bind_text(stmt, c + 1, rows[i][c].constData(), int(rows[i][c].size()), SQLITE_STATIC);
        return true;
    });
    sqlite3_close(db);
}

// The workbook read cell by cell with bare FreeXL (headings in the first row, in the order
// written) and each row inserted as it is read.
void bareReadAndInsert(const QString &path, const QString &workbook)
{
    const void *xls = nullptr;
    if (freexl_open(workbook.toLocal8Bit().constData(), &xls) != FREEXL_OK) {
        std::fprintf(stderr, "bare read: cannot open the workbook\n");
        return;
    }
    freexl_select_active_worksheet(xls, 0);
    unsigned int rowCount = 0;
    unsigned short columns = 0;
    freexl_worksheet_dimensions(xls, &rowCount, &columns);
    sqlite3 *db = openBare(path);
    char numbers[8][32];
    bareInsert(db, [&](sqlite3_stmt *stmt, int i) {
        const unsigned int r = unsigned(i) + 1;
        if (r >= rowCount)
            return false;
        for (unsigned short c = 0; c < 8; ++c) {
            FreeXL_CellValue v;
            freexl_get_cell_value(xls, r, c, &v);
            if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT) {
                sqlite3_bind_text(stmt, c + 1, v.value.text_value, -1, SQLITE_STATIC);
            } else if (v.type == FREEXL_CELL_INT) {
                sqlite3_bind_text(stmt, c + 1, numbers[c], std::snprintf(numbers[c], 32, "%d", v.value.int_value), SQLITE_STATIC);
            } else if (v.type == FREEXL_CELL_DOUBLE) {
                sqlite3_bind_text(stmt, c + 1, numbers[c], std::snprintf(numbers[c], 32, "%.0f", v.value.double_value), SQLITE_STATIC);
            } else {
                sqlite3_bind_null(stmt, c + 1);
            }
        }
        return true;
    });
    sqlite3_close(db);
    freexl_close(xls);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const auto rows = makeRows();
    const QString workbook = dir.filePath(QStringLiteral("customers.xls"));
    if (!writeWorkbook(workbook, rows)) {
        std::fprintf(stderr, "could not write the workbook with /usr/bin/python3 (python3-xlwt)\n");
        return 1;
    }

    // Every run gets a fresh database, made before the clock starts.
    int made = 0;
    const auto freshFiles = [&](const char *what) {
        std::vector<QString> files;
        for (int i = 0; i < kRounds; ++i)
            files.push_back(freshDatabase(dir, ++made, what));
        return files;
    };
    const auto import = [&](std::vector<QString> &files) {
        qen::Connection conn;
        conn.open(files.back());
        files.pop_back();
        const int added = qen::CustomerSheetImport(conn).run(workbook);
        if (added != kRows)
            std::fprintf(stderr, "imported %d rows instead of %d\n", added, kRows);
    };
    const auto next = [](std::vector<QString> &files) {
        const QString path = files.back();
        files.pop_back();
        return path;
    };
    std::vector<QString> ours = freshFiles("import"), bare = freshFiles("bare");
    const qen::bench::PairTiming whole = qen::bench::timeAlternating(
        [&] { import(ours); }, [&] { bareReadAndInsert(next(bare), workbook); }, kRounds);
    ours = freshFiles("import");
    bare = freshFiles("parsed");
    const qen::bench::PairTiming parsed = qen::bench::timeAlternating(
        [&] { import(ours); }, [&] { bareInsertParsed(next(bare), rows); }, kRounds);

    std::printf("customer import of %d rows of 8 columns from an .xls workbook\n", kRows);
    qen::bench::printHeader();
    qen::bench::printBaseline("bare FreeXL reads the same cells, bare sqlite3 inserts each row as read, one transaction");
    qen::bench::printRow("import: read .xls + insert, one transaction", whole.suite, whole.bare, 2.0);
    qen::bench::printBaseline("bare sqlite3 inserts the rows already parsed in memory (no workbook read), for scale");
    qen::bench::printRow("import: read .xls + insert, one transaction", parsed.suite, parsed.bare, 0);
    return 0;
}

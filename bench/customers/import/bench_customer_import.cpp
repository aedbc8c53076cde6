// Customer import benchmark: 20,000 rows read from an .xls workbook and added in one transaction,
// beside the bare SQLite C API inserting the same rows in one transaction in the same run.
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

// The same rows through the bare C API: one transaction, one prepared statement.
double bareInsert(const QString &path, const std::vector<std::vector<QByteArray>> &rows)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // The journal and sync settings of the suite's store, so both sides pay the same commit.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Customer (compname, name, zhicheng, phoneHome, sj, cz, email, compAdd) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &stmt, nullptr);
    for (const auto &r : rows) {
        for (int c = 0; c < 8; ++c)
            sqlite3_bind_text(stmt, c + 1, r[c].constData(), int(r[c].size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            std::fprintf(stderr, "bare insert failed: %s\n", sqlite3_errmsg(db));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double elapsed = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return elapsed;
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

    std::vector<double> ours, bare;
    for (int round = 0; round < kRounds; ++round) {
        // Alternate the order so neither side always runs on a warmer cache.
        for (int side = 0; side < 2; ++side) {
            const bool importFirst = (round % 2 == 0) == (side == 0);
            if (importFirst) {
                qen::Connection conn;
                conn.open(freshDatabase(dir, round, "import"));
                QElapsedTimer t;
                t.start();
                const int added = qen::CustomerSheetImport(conn).run(workbook);
                ours.push_back(t.nsecsElapsed() / 1e6);
                if (added != kRows)
                    std::fprintf(stderr, "imported %d rows instead of %d\n", added, kRows);
            } else {
                bare.push_back(bareInsert(freshDatabase(dir, round, "bare"), rows));
            }
        }
    }

    const double o = qen::bench::median(ours), b = qen::bench::median(bare);
    std::printf("customer import of %d rows (median of %d rounds)\n", kRows, kRounds);
    std::printf("%-40s %10s %10s %7s %6s\n", "measurement", "import ms", "sqlite3 ms", "ratio", "goal");
    std::printf("%-40s %10.1f %10.1f %7.2f %6.1f\n", "read .xls + insert in one transaction", o, b, o / b, 2.0);
    return 0;
}

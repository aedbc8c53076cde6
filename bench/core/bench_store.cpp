// Store benchmark: 100,000 customers in every column, each measurement beside the same
// statement through the bare SQLite C API in the same run.
#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>

namespace {

const char *const Surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭"};
const char *const Given[] = {"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超"};
const char *const Cities[] = {"北京", "上海", "广州", "深圳", "杭州", "成都", "武汉", "南京", "西安", "重庆"};
const char *const Trades[] = {"科技", "贸易", "实业", "电子", "建材", "食品", "物流", "医药", "机械", "文化"};
const char *const Phrases[] = {"性格开朗，喜欢打高尔夫球", "注重细节，做事谨慎", "对价格比较敏感", "喜欢喝茶，爱好书法",
                               "经常出差，周末有空", "关注产品质量和售后服务", "决策果断，重视长期合作"};

template <typename T, size_t N>
const char *pick(QRandomGenerator &r, T (&a)[N]) { return a[r.bounded(int(N))]; }

QString customerText(QRandomGenerator &r, const QString &column, int i)
{
    const QString c = column.toLower();
    if (c == QLatin1String("name"))
        return QString::fromUtf8(pick(r, Surnames)) + QString::fromUtf8(pick(r, Given));
    if (c == QLatin1String("compname"))
        return QString::fromUtf8(pick(r, Cities)) + QString::fromUtf8(pick(r, Trades)) + QStringLiteral("有限公司");
    if (c == QLatin1String("sj"))
        return QStringLiteral("13%1").arg(100000000 + i * 7 % 899999999, 9, 10, QLatin1Char('0'));
    if (c.startsWith(QLatin1String("phone")))
        return QStringLiteral("0%1-%2").arg(10 + r.bounded(900)).arg(20000000 + r.bounded(79999999));
    if (c == QLatin1String("email"))
        return QStringLiteral("user%1@example.com").arg(i);
    if (c == QLatin1String("fcs"))
        return QString::number(r.bounded(100));
    if (c == QLatin1String("sfcj"))
        return QString::number(r.bounded(2));
    if (c == QLatin1String("bornadd") || c == QLatin1String("sgsj") || c == QLatin1String("rg") || c == QLatin1String("jhjlr")
        || c == QLatin1String("fschooltime"))
        return QStringLiteral("%1-%2-%3").arg(1960 + r.bounded(60)).arg(1 + r.bounded(12)).arg(1 + r.bounded(28));
    if (c == QLatin1String("sex"))
        return r.bounded(2) ? QStringLiteral("男") : QStringLiteral("女");
    return QString::fromUtf8(pick(r, Phrases)).left(10 + r.bounded(4));
}

double ms(const std::function<void()> &fn, int repeats = 3)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// The bare C API: step every row and take every column's text, as the dataset does.
size_t bareWalk(sqlite3 *db, const char *sql, const QVariantList &values)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    qen::Connection::bind(stmt, values);
    size_t bytes = 0;
    const int n = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            sqlite3_column_text(stmt, i);
            bytes += size_t(sqlite3_column_bytes(stmt, i));
        }
    sqlite3_finalize(stmt);
    return bytes;
}

size_t datasetWalk(qen::Connection &conn, const QString &sql, const QVariantList &values)
{
    qen::Dataset ds(&conn, QStringLiteral("custom"));
    ds.reopen(sql, values);
    size_t chars = 0;
    for (ds.first(); !ds.eof(); ds.next())
        chars += size_t(ds.fieldText(QStringLiteral("name")).size());
    return chars;
}

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int customers = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    // QEN_BENCH_KEEP=1 keeps the generated database for profiling.
    if (qEnvironmentVariableIsSet("QEN_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("database kept in %s\n", qPrintable(dir.path()));
    }
    qen::ProgramFolder::setPath(dir.path());
    const QString path = dir.filePath(QStringLiteral("qendata.mdb"));
    qen::DatabaseFiles::create(path, QStringLiteral("qendata"));

    qen::Connection conn;
    conn.open(path);
    QElapsedTimer fill;
    fill.start();
    {
        QStringList cols;
        for (const auto &c : conn.columns(QStringLiteral("Customer")))
            if (!c.isKey)
                cols << c.name;
        QStringList marks(cols.size(), QStringLiteral("?"));
        const QString sql = QStringLiteral("insert into Customer (%1) values (%2)").arg(cols.join(','), marks.join(','));
        QRandomGenerator rng(42);
        qen::Transaction tx(conn);
        for (int i = 0; i < customers; ++i) {
            QVariantList values;
            for (const QString &c : cols)
                values << customerText(rng, c, i);
            conn.exec(sql, values);
        }
        tx.commit();
    }
    std::printf("generated %d customers with %d columns in %.1f s (file %.1f MB)\n", customers,
                int(conn.columns(QStringLiteral("Customer")).size()), fill.elapsed() / 1000.0,
                QFileInfo(path).size() / 1048576.0);

    const QString all = QStringLiteral("select * from customer");
    const QString search = QStringLiteral(
        "select * from customer where name like '%' || ? || '%' or phonehome like '%' || ? || '%'"
        " or phoneoffice like '%' || ? || '%' or sj like '%' || ? || '%' or Email like '%' || ? || '%'"
        " or compname like '%' || ? || '%'");
    const QString needle = QStringLiteral("张伟");
    const QVariantList searchValues(6, needle);
    const QString count = QStringLiteral("select count(*) from customer");

    struct Row { const char *what; double dataset; double bare; double goal; };
    std::vector<Row> rows;
    rows.push_back({"open select * and walk", ms([&] { datasetWalk(conn, all, {}); }),
                    ms([&] { bareWalk(conn.handle(), all.toUtf8().constData(), {}); }), 1.5});
    rows.push_back({"quick search", ms([&] { datasetWalk(conn, search, searchValues); }),
                    ms([&] { bareWalk(conn.handle(), search.toUtf8().constData(), searchValues); }), 1.2});
    rows.push_back({"count", ms([&] { conn.scalar(count); }, 5),
                    ms([&] { bareWalk(conn.handle(), count.toUtf8().constData(), {}); }, 5), 0});

    std::printf("\n%-26s %12s %12s %8s %8s\n", "measurement", "dataset ms", "bare C ms", "ratio", "goal");
    for (const Row &r : rows) {
        if (r.goal > 0)
            std::printf("%-26s %12.1f %12.1f %8.2f %8.1f\n", r.what, r.dataset, r.bare, r.dataset / r.bare, r.goal);
        else
            std::printf("%-26s %12.2f %12.2f %8.2f %8s\n", r.what, r.dataset, r.bare, r.dataset / r.bare, "-");
    }

    qen::Dataset held(&conn, QStringLiteral("custom"));
    held.reopen(all);
    std::printf("\npeak resident memory with %d customers open: %.1f MB\n", held.recordCount(), peakRssKb() / 1024.0);
    return 0;
}

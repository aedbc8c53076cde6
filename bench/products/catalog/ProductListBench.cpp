// Product list benchmark: the category tree refresh and the quick search over many products,
// each beside the statements a plain implementation runs through the bare SQLite C API.
#include "ProductCatalog.h"
#include "TFormCP_list.h"
#include "data/TDATA1.h"
#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"

#include "BenchStats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {
constexpr int kCategories = 300;
constexpr int kProducts = 20000;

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
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qen::ProgramFolder::setPath(dir.path());
    qen::DatabaseFiles::ensureAll(dir.path() + QStringLiteral("/data"));
    TDATA1 data;

    QElapsedTimer gen;
    gen.start();
    {
        qen::Transaction tx(data.AC1);
        data.AC1.exec(QStringLiteral("delete from cfl"));
        for (int c = 0; c < kCategories; ++c)
            data.AC1.exec(QStringLiteral("insert into cfl (fl) values (?)"), {QStringLiteral("类别%1").arg(c)});
        for (int p = 0; p < kProducts; ++p)
            data.AC1.exec(QStringLiteral("insert into cp (cpname, cpbh, cpjg, cpjgb, cpfl, cpjs, cpcs) values (?, ?, ?, ?, ?, ?, ?)"),
                          {QStringLiteral("产品%1").arg(p), QStringLiteral("NO-%1").arg(p), QString::number(10 + p % 997),
                           QStringLiteral("人民币"), QStringLiteral("类别%1").arg(p % kCategories),
                           QStringLiteral("产品介绍文字，说明用途和规格"), QStringLiteral("销售要点：性价比高，售后及时")});
        tx.commit();
    }
    std::printf("generated %d categories and %d products in %.1f s\n", kCategories, kProducts, gen.elapsed() / 1000.0);

    TFormCP_list list;
    sqlite3 *db = data.AC1.handle();
    struct Row { const char *what; double suite; double bare; };
    std::vector<Row> rows;

    rows.push_back({"tree refresh", qen::bench::bestMs([&] { list.Button4Click(); }), qen::bench::bestMs([&] {
        // The plain road: one statement per category, then all products.
        bareWalk(db, "select * from cfl", {});
        for (int c = 0; c < kCategories; ++c)
            bareWalk(db, "select * from cp where cpfl=?", {QStringLiteral("类别%1").arg(c)});
        bareWalk(db, "select * from cp", {});
    })});
    const QString text = QStringLiteral("99");
    rows.push_back({"quick search \"99\"",
                    qen::bench::bestMs([&] { data.cp->reopen(qen::ProductCatalog::searchStatement(), qen::ProductCatalog::searchValues(text)); }),
                    qen::bench::bestMs([&] { bareWalk(db, qPrintable(qen::ProductCatalog::searchStatement()), {text, text, text}); })});

    int nodes = 0;
    for (int i = 0; i < list.TreeView1->topLevelItemCount(); ++i)
        nodes += 1 + list.TreeView1->topLevelItem(i)->childCount();
    std::printf("tree nodes: %d\n", nodes);
    std::printf("\n%-22s %12s %12s %8s\n", "measurement", "suite ms", "bare C ms", "ratio");
    for (const Row &r : rows)
        std::printf("%-22s %12.1f %12.1f %8.2f\n", r.what, r.suite, r.bare, r.suite / r.bare);
    return 0;
}

// Product list benchmark: the category tree refresh and the quick search over 20,000 products with
// every column filled, each beside the least a correct list needs from the bare SQLite C API.
#include "ProductCatalog.h"
#include "TFormCP_list.h"
#include "data/TDATA1.h"
#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"

#include "BareRead.h"
#include "BenchStats.h"
#include "Generate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using qen::bench::bareRead;

namespace {
constexpr int kCategories = 300;
constexpr int kProducts = 20000;

constexpr int ScreenRows = 40;

// A list's least: how many rows match, then the first screen of them.
void bareList(sqlite3 *db, const QString &sql, const QVariantList &values = {})
{
    bareRead(db, QStringLiteral("select count(*)") + sql.mid(sql.indexOf(QStringLiteral(" from "))), values);
    bareRead(db, sql, values, ScreenRows);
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
        qen::bench::Rng rng(5);
        data.AC1.exec(QStringLiteral("delete from cfl"));
        for (int c = 0; c < kCategories; ++c)
            data.AC1.exec(QStringLiteral("insert into cfl (fl) values (?)"), {QStringLiteral("类别%1").arg(c)});
        // Every column filled, descriptions of the lengths people write.
        const auto text = [&rng](int from, int spread) { return QString::fromUtf8(qen::bench::chineseText(rng, from + rng.bounded(spread))); };
        for (int p = 0; p < kProducts; ++p)
            data.AC1.exec(QStringLiteral("insert into cp (cpname, cpbh, cpjg, cpjgb, cpfl, img1, img2, cpjs, cpfx, cpcs)"
                                         " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {text(2, 8) + QString::number(p), QStringLiteral("NO-%1").arg(p), QString::number(10 + p % 997),
                           QStringLiteral("人民币"), QStringLiteral("类别%1").arg(p % kCategories),
                           QStringLiteral("cp%1a.jpg").arg(p), QStringLiteral("cp%1b.jpg").arg(p), text(20, 60),
                           text(10, 60), text(10, 60)});
        tx.commit();
    }
    std::printf("generated %d categories and %d products in %.1f s\n", kCategories, kProducts, gen.elapsed() / 1000.0);

    TFormCP_list list;
    sqlite3 *db = data.AC1.handle();
    struct Row { const char *what; qen::bench::Timing suite; qen::bench::Timing bare; };
    std::vector<Row> rows;

    // The tree: the categories and every product's category and name; then the list of all
    // products, of which a correct list needs the count and the first screen.
    // The sides take turns: the first scans after the generation are slow for whoever comes first.
    const auto refresh = qen::bench::timeAlternating([&] { list.Button4Click(); }, [&] {
        bareRead(db, QStringLiteral("select fl from cfl"));
        bareRead(db, QStringLiteral("select cpfl, cpname from cp where cpfl is not null order by qenid"));
        bareList(db, qen::ProductCatalog::allProducts());
    });
    rows.push_back({"tree refresh", refresh.suite, refresh.bare});
    const QString text = QStringLiteral("99");
    const auto search = qen::bench::timeAlternating(
        [&] { data.cp->reopen(qen::ProductCatalog::searchStatement(), qen::ProductCatalog::searchValues(text)); },
        [&] { bareList(db, qen::ProductCatalog::searchStatement(), {text, text, text}); });
    rows.push_back({"quick search \"99\"", search.suite, search.bare});

    // A category's products become nodes when it is opened (not part of the refresh): open all.
    int nodes = 0;
    for (int i = 0; i < list.TreeView1->topLevelItemCount(); ++i) {
        list.TreeView1->topLevelItem(i)->setExpanded(true);
        nodes += 1 + list.TreeView1->topLevelItem(i)->childCount();
    }
    std::printf("tree nodes: %d\n", nodes);
    qen::bench::printHeader();
    qen::bench::printBaseline("the tree's categories and product names, then count(*) and the first 40 rows of "
                              "the list's statement (same file and connection, C API)");
    for (const Row &r : rows)
        qen::bench::printRow(r.what, r.suite, r.bare, 1.5);
    return 0;
}

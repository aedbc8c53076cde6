// Customer desktop benchmark in its installed default view (the cards), offscreen. Each side
// runs in a fresh process: one over the empty installed databases, one over 100,000 customers
// with every column filled (categories used unevenly). Every step, the window's repaint included,
// is timed five times or more beside the least work a correct desktop needs from the bare SQLite
// C API on the same file, measured in the same process, the two sides taking turns and who goes
// first alternating; the first open, the first category double-click and the first summary of
// the process also cold, the data files dropped from the page cache before each side.
#include "TForm3.h"
#include "TFormCh_in.h"
#include "TFormCh_info.h"
#include "TFormCh_list.h"
#include "CustomerDeskQueries.h"
#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/SharedDialogs.h"
#include "gui/SuiteApplication.h"
#include "install/ProgramInstaller.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolder.h"
#include "session/Session.h"

#include "BareRead.h"
#include "BenchStats.h"
#include "ColdCache.h"
#include "Generate.h"
#include "SummaryBare.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <vector>

using namespace qen::bench;

using qen::bench::bareRead;

namespace {

constexpr int CardsPerPage = 15;
// The most a user should wait for any step, even over a million customers.
constexpr double LongestWaitMs = 1000;

// The key, name, photo and sex of the cards shown, by key (the first page of `keys`).
void bareCardRows(sqlite3 *db, const std::vector<sqlite3_int64> &keys)
{
    sqlite3_stmt *card = nullptr;
    sqlite3_prepare_v2(db, "select qenid, name, bmp, sex from customer where qenid = ?", -1, &card, nullptr);
    for (size_t i = 0; i < keys.size() && i < size_t(CardsPerPage); ++i) {
        sqlite3_bind_int64(card, 1, keys[i]);
        if (sqlite3_step(card) == SQLITE_ROW)
            for (int c = 0; c < 4; ++c)
                sqlite3_column_text(card, c);
        sqlite3_reset(card);
    }
    sqlite3_finalize(card);
}

// The keys a statement's condition selects, at most `limit` of them from `offset` on (all when
// limit is negative).
std::vector<sqlite3_int64> bareKeys(sqlite3 *db, const qen::BoundStatement &st, int limit = -1, int offset = 0)
{
    const QString where = st.sql.mid(st.sql.indexOf(QStringLiteral(" from ")));
    sqlite3_stmt *keys = nullptr;
    sqlite3_prepare_v2(db, (QStringLiteral("select qenid") + where + QStringLiteral(" limit %1 offset %2").arg(limit).arg(offset)).toUtf8().constData(),
                       -1, &keys, nullptr);
    qen::Connection::bind(keys, st.values);
    std::vector<sqlite3_int64> found;
    while (sqlite3_step(keys) == SQLITE_ROW)
        found.push_back(sqlite3_column_int64(keys, 0));
    sqlite3_finalize(keys);
    return found;
}

// The least a card page needs: how many customers match (for the pager and the empty notice),
// the keys of the fifteen shown (from the narrowest index that answers the condition), then
// their rows by key.
void bareCards(sqlite3 *db, const qen::BoundStatement &st, int offset = 0)
{
    const QString where = st.sql.mid(st.sql.indexOf(QStringLiteral(" from ")));
    bareRead(db, QStringLiteral("select count(*)") + where, st.values);
    bareCardRows(db, bareKeys(db, st, CardsPerPage, offset));
}

// A search's least: one pass over the searched columns collecting every matching key (their
// number is the count; a second pass for count(*) would test every row twice), then the first
// page's rows by key.
void bareSearch(sqlite3 *db, const QString &text)
{
    bareCardRows(db, bareKeys(db, qen::CustomerDeskQueries::search(text)));
}

// The first names of a category, as many as its node shows at once; or its last names, as many
// as End reads into the node.
void bareNames(sqlite3 *db, const QString &category, int limit, bool last = false)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, last ? "select name from customer where fl = ? order by qenid desc limit ?"
                                : "select name from customer where fl = ? limit ?",
                       -1, &s, nullptr);
    const QByteArray fl = category.toUtf8();
    sqlite3_bind_text(s, 1, fl.constData(), int(fl.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, limit);
    size_t n = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        n += size_t(sqlite3_column_bytes(s, 0));
    sqlite3_finalize(s);
    if (n == 0)
        std::printf("-");
}

// The category tree: the categories, and whether each has a customer (one probe of the category
// index each: a node only shows whether it can be opened).
void bareTree(sqlite3 *db)
{
    sqlite3_stmt *categories = nullptr, *probe = nullptr;
    sqlite3_prepare_v2(db, "select fl from fl", -1, &categories, nullptr);
    sqlite3_prepare_v2(db, "select exists (select 1 from customer where fl = ?)", -1, &probe, nullptr);
    while (sqlite3_step(categories) == SQLITE_ROW) {
        sqlite3_bind_value(probe, 1, sqlite3_column_value(categories, 0));
        sqlite3_step(probe);
        sqlite3_column_int(probe, 0);
        sqlite3_reset(probe);
    }
    sqlite3_finalize(probe);
    sqlite3_finalize(categories);
}

void emitRuns(const char *key, const PairSamples &runs)
{
    std::printf("%s", key);
    for (double v : runs.suite)
        std::printf(" %.3f", v);
    std::printf(" |");
    for (double v : runs.bare)
        std::printf(" %.3f", v);
    std::printf("\n");
}

// A cold run of each side, and the share of the main file cached when the suite's began.
void emitCold(const char *key, const ColdTiming &cold)
{
    std::printf("%s %.3f | %.3f\n", key, cold.suiteMs, cold.bareMs);
    std::printf("%scached %.5f | 0\n", key, cold.cachedBefore);
}

// The suite's step and its least, in turn, who goes first alternating; `before` (untimed)
// readies every run.
PairSamples runs(const std::function<void()> &suite, const std::function<void()> &bare, int n = 6,
                 const std::function<void()> &before = {})
{
    return sampleAlternating(suite, bare, n, before);
}

// The child: the desktop as the main program makes it at start-up, then opened (F9) and used.
int child(int argc, char **argv, const QString &folder, bool steps)
{
    qen::SuiteApplication app(argc, argv);
    qen::ProgramFolder::setPath(folder);
    qen::Session::setSkinName(qen::IniFile::skin().read(QStringLiteral("setting"), QStringLiteral("action")));
    sqlite3 *db = nullptr, *tixingDb = nullptr;
    sqlite3_open_v2(qen::ProgramFolder::file(QStringLiteral("data/qendata.mdb")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(qen::ProgramFolder::file(QStringLiteral("data/tixing.mdb")).toUtf8().constData(), &tixingDb,
                    SQLITE_OPEN_READONLY, nullptr);

    auto *data = new TDATA1;
    qen::createSharedDialogs();
    auto *profile = new TFormCh_info;
    auto *picker = new TForm3;
    auto *summary = new TFormCh_in;
    auto *desk = new TFormCh_list;

    // Open: the tree filled, the first card page shown and painted, then closed again.
    const auto openOnce = [desk] {
        QTimer::singleShot(0, desk, [desk] {
            desk->repaint();
            desk->done(2);
        });
        desk->OpenCustomerDesk(QStringLiteral("Quenvar 客户桌面"));
    };
    const auto openBareOnce = [db] {
        bareCards(db, qen::CustomerDeskQueries::all());
        bareTree(db);
    };
    // Over the data, the first open of the process meets the files out of the page cache.
    if (steps)
        emitCold("opencold", timeCold(folder, openOnce, openBareOnce));
    emitRuns("open", runs(openOnce, openBareOnce));

    if (steps) {
        desk->show();
        QCoreApplication::processEvents();
        const int customers = [db] {
            sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v2(db, "select count(*) from customer", -1, &s, nullptr);
            sqlite3_step(s);
            const int n = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
            return n;
        }();
        // A quick search typed and run, the cards of what it found painted.
        const auto search = [desk, db](const char *key, const QString &text) {
            emitRuns(key, runs(
                              [desk, text] {
                                  desk->Edit1->setText(text);
                                  desk->go->click();
                                  desk->repaint();
                              },
                              [db, text] { bareSearch(db, text); }));
        };
        search("search", QStringLiteral("王伟"));
        // A text only one customer has (a part of one e-mail address): every row is still read.
        search("searchrare", QStringLiteral("customer%1@").arg(customers * 3 / 4));

        // A middle-sized category (the first holds about a quarter of the customers).
        QTreeWidgetItem *category = desk->TreeView1->topLevelItem(5);
        const QString name = category->text(0);
        emitRuns("category", runs(
                                 [desk, category] {
                                     desk->TreeView1->setCurrentItem(category);
                                     desk->Button5->click();
                                     desk->repaint();
                                 },
                                 [db, &name] { bareCards(db, qen::CustomerDeskQueries::category(name)); }));

        // The biggest category double-clicked: its cards and its node opened with the customers
        // in sight. The tree is built anew, untimed, before each run, so every node opens closed;
        // the first run meets the files out of the page cache.
        QTreeWidgetItem *node = nullptr;
        QString big;
        const auto newTree = [desk, &node, &big] {
            desk->Button2->click();
            node = desk->TreeView1->topLevelItem(1);
            big = node->text(0);
        };
        const auto doubleClick = [desk, &node] {
            desk->TreeView1->setCurrentItem(node);
            desk->Button5->click();
            node->setExpanded(true);
            desk->repaint();
        };
        const auto bareOpen = [db, &big] {
            bareCards(db, qen::CustomerDeskQueries::category(big));
            bareNames(db, big, 400);
        };
        newTree();
        emitCold("nodecold", timeCold(folder, doubleClick, bareOpen));
        emitRuns("node", runs(doubleClick, bareOpen, 6, newTree));

        // End in that node, opened with its first part, the last in the tree: its last customer
        // reached and drawn. The tree is built anew, untimed, before each run.
        QString lastBig;
        const auto endTree = [desk, &lastBig] {
            desk->Button2->click();
            QTreeWidget *tree = desk->TreeView1;
            QTreeWidgetItem *node = tree->topLevelItem(1);
            lastBig = node->text(0);
            // The biggest category as the last node, so End goes into it.
            tree->addTopLevelItem(tree->takeTopLevelItem(1));
            node->setExpanded(true);
            tree->setFocus();
            tree->setCurrentItem(node);
        };
        const auto pressEnd = [desk] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
            QCoreApplication::sendEvent(desk->TreeView1, &press);
            desk->repaint();
        };
        emitRuns("nodeend", runs(pressEnd, [db, &lastBig] { bareNames(db, lastBig, 400, true); }, 6, endTree));

        // A customer's node in that category double-clicked: the customer found by name, then
        // the summary shown and closed. The least it needs: the keys with that name (by the
        // name index), the first one's row, and its summary's lists. The first run meets the
        // files out of the page cache.
        newTree();
        doubleClick();
        QTreeWidgetItem *member = node->child(node->childCount() / 2);
        const QString memberName = member->text(0);
        const auto openSummary = [desk, summary, member] {
            QTimer::singleShot(0, summary, [summary] {
                summary->repaint();
                summary->Button17->click();
            });
            desk->TreeView1->setCurrentItem(member);
            desk->Button5->click();
        };
        const auto bareSummary = [db, tixingDb, &memberName] {
            sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v2(db, "select qenid from customer where name = ?", -1, &s, nullptr);
            const QByteArray name = memberName.toUtf8();
            sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            qint64 first = -1;
            while (sqlite3_step(s) == SQLITE_ROW)
                if (first < 0)
                    first = sqlite3_column_int64(s, 0);
            sqlite3_finalize(s);
            bareRead(db, QStringLiteral("select * from customer where qenid=?"), {first});
            qen::bench::bareSummary(db, tixingDb, QString::number(first));
        };
        emitCold("summarycold", timeCold(folder, openSummary, bareSummary));
        emitRuns("summary", runs(openSummary, bareSummary));

        desk->Button2->click();   // all customers again
        int page = 0;
        emitRuns("turn", runs(
                             [desk] {
                                 desk->Button12->click();
                                 desk->repaint();
                             },
                             [db, &page] { bareCards(db, qen::CustomerDeskQueries::all(), ++page * CardsPerPage); }, 20));
        const int count = customers;
        // The last card page and the grid's Ctrl+End, each from a list just opened (untimed), as a
        // user meets them. The least they need: how many customers, and the last rows by key.
        const auto lastRows = [db](int rows) {
            bareRead(db, QStringLiteral("select count(*) from customer"));
            bareRead(db, QStringLiteral("select * from customer order by qenid desc limit %1").arg(rows));
        };
        const int lastPageRows = count % CardsPerPage == 0 ? CardsPerPage : count % CardsPerPage;
        emitRuns("last", runs(
                             [desk] {
                                 desk->Button13->click();
                                 desk->repaint();
                             },
                             [&] { lastRows(lastPageRows); }, 6, [desk] { desk->Button2->click(); }));
        desk->RadioButton1->click();
        QCoreApplication::processEvents();
        const int shownRows = std::max(1, desk->DBGridEh1->viewport()->height()
                                              / std::max(1, desk->DBGridEh1->verticalHeader()->defaultSectionSize()));
        emitRuns("gridend", runs(
                                [desk] {
                                    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                                    QCoreApplication::sendEvent(desk->DBGridEh1, &press);
                                    desk->repaint();
                                },
                                [&] { lastRows(shownRows); }, 6,
                                [desk] {
                                    desk->RadioButton1->click();
                                    desk->DBGridEh1->setFocus();
                                    QCoreApplication::processEvents();
                                }));
        desk->RadioButton2->click();   // the installed default again, for the next run
    }
    std::printf("rss %.1f\n", residentMiB());
    std::fflush(stdout);
    delete desk;
    delete summary;
    delete picker;
    delete profile;
    qen::destroySharedDialogs();
    delete data;
    sqlite3_close(db);
    sqlite3_close(tixingDb);
    return 0;
}

using Result = std::map<std::string, std::pair<std::vector<double>, std::vector<double>>>;

Result runChild(const QString &folder, bool steps)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child"), folder, steps ? QStringLiteral("steps") : QStringLiteral("open")});
    p.waitForFinished(600000);
    Result r;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> halves = line.split('|');
        if (halves.size() != 2)
            continue;
        QList<QByteArray> left = halves[0].simplified().split(' ');
        const std::string key = left.takeFirst().toStdString();
        for (const QByteArray &v : left)
            r[key].first.push_back(v.toDouble());
        for (const QByteArray &v : halves[1].simplified().split(' '))
            r[key].second.push_back(v.toDouble());
    }
    if (r.empty())
        std::printf("the desktop run failed: %s\n", p.readAllStandardError().left(600).constData());
    return r;
}

QString installFolder(QTemporaryDir &dir)
{
    qen::ProgramInstaller(QString(), QStringLiteral(QEN_BENCH_STAGE_DIR)).installTo(dir.path());
    return dir.path();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]) == "steps");
    QCoreApplication app(argc, argv);
    const DataSizes sizes = DataSizes::forCustomers(argc > 1 ? std::atoi(argv[1]) : benchCustomers());

    QTemporaryDir emptyDir, fullDir;
    qen::bench::keepFoldersWhenAsked(emptyDir, fullDir);
    const QString empty = installFolder(emptyDir);
    double generated = 0;
    const QString full = filledProgramFolder(fullDir, sizes, [](const QString &folder) {
        qen::ProgramInstaller(QString(), QStringLiteral(QEN_BENCH_STAGE_DIR)).installTo(folder);
    }, &generated);
    const double mb = QFileInfo(full + QStringLiteral("/data/qendata.mdb")).size() / 1e6;
    std::printf("customer desktop (cards, the installed default): %s customers with every column in %d uneven "
                "categories, main file %.0f MB, generated in %.1f s\n",
                groupedCount(sizes.customers).constData(), CustomerCategories, mb, generated);

    const Result e = runChild(empty, false);
    const Result f = runChild(full, true);
    if (e.empty() || f.empty())
        return 1;
    printHeader();
    printBaseline("count(*) of the customers shown, the keys of the 15 cards, then their key/name/photo/sex by key, "
                  "the categories and whether each has a customer (same file, C API); an opened node: the first 400 names; "
                  "a search: every matching key in one pass, then the first 15 rows by key");
    printBaseline("every suite step ends with the window repainted, a few ms at any size that no bare read has: "
                  "where the reads take a ms or two (the category rows, everything at 100,000) a ratio misses by "
                  "that paint alone, and the wait rows below decide");
    const auto row = [&](const QByteArray &what, const char *key, double goal) {
        const auto it = f.find(key);
        if (it != f.end())
            printRow(what.constData(), fromSamples(it->second.first), fromSamples(it->second.second), goal);
    };
    const QByteArray n = groupedCount(sizes.customers);
    const auto title = [&n](const char *what) { return QByteArray(what) + ", " + n; };
    row(title("open the desktop (F9)"), "open", 2.0);
    row(title("quick search, card view"), "search", 2.0);
    row(title("quick search (rare), card view"), "searchrare", 2.0);
    row(title("category double-click"), "category", 2.0);
    row(title("biggest category double-click, node opened"), "node", 2.0);
    row(title("card page turn"), "turn", 2.0);
    const auto within = [&](const QByteArray &what, const char *key, double goalMs) {
        const auto it = f.find(key);
        if (it != f.end())
            printRowWithin(what.constData(), fromSamples(it->second.first), fromSamples(it->second.second), goalMs);
    };
    within(title("quick search, within"), "search", 500);
    within(title("quick search (rare), within"), "searchrare", 500);
    within(title("category double-click, within"), "category", 100);
    within(title("biggest category, node opened, within"), "node", 100);
    within(title("biggest category, End to its last customer, within"), "nodeend", 100);
    printBaseline("a customer's node: the keys of that name (name index), the first one's row, its summary's lists "
                  "(count(*) and 20 rows each) and today's visits (C API)");
    within(title("customer node double-click -> summary"), "summary", 100);
    // Against the empty program the ratio is only for scale: offscreen an empty desktop opens in
    // under a millisecond (under a window manager in tens), while one over the data must at least
    // count its customers, so no ratio to it can hold. What the data may cost is bounded twice:
    // against the bare reads above, and as the longest wait a user should meet. A lost index
    // slows both sides of the bare row alike; the wait still misses then.
    if (e.count("open")) {
        printBaseline("the same open over the empty installed databases, for scale");
        printRow(title("open the desktop vs empty").constData(), fromSamples(f.at("open").first),
                 fromSamples(e.at("open").first), 0);
        printRowWithin(title("open the desktop vs empty, within").constData(), fromSamples(f.at("open").first),
                       fromSamples(e.at("open").first), LongestWaitMs);
    }
    printBaseline("the last rows: count(*) of the customers, then the rows shown, backwards by key (same file, C API)");
    within(title("card last page"), "last", 20);
    within(title("grid Ctrl+End"), "gridend", 20);
    printColdBaseline("the same bare statements");
    const auto cold = [&](const QByteArray &what, const std::string &key, double goalMs = 0) {
        const auto it = f.find(key);
        const auto cached = f.find(key + "cached");
        if (it == f.end() || it->second.first.empty() || it->second.second.empty())
            return;
        ColdTiming c;
        c.suiteMs = it->second.first.front();
        c.bareMs = it->second.second.front();
        if (cached != f.end() && !cached->second.first.empty())
            c.cachedBefore = cached->second.first.front();
        printColdRow(what.constData(), c, goalMs);
    };
    cold(title("open the desktop (F9)"), "opencold");
    cold(title("biggest category double-click"), "nodecold");
    cold(title("customer node double-click -> summary"), "summarycold", 1000);
    return 0;
}

// Customer desktop benchmark in its installed default view (the cards), offscreen. Each side
// runs in a fresh process: one over the empty installed databases, one over 100,000 customers
// with every column filled (categories used unevenly). Every step is timed five times or more,
// the first (cold) run included, beside the least work a correct desktop needs from the bare
// SQLite C API on the same file, measured in the same process.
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
#include "Generate.h"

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

using namespace qen::bench;

using qen::bench::bareRead;

namespace {

constexpr int CardsPerPage = 15;

// The least a card page needs: how many customers match (for the pager and the empty notice),
// then the key, name, photo and sex of the fifteen shown.
void bareCards(sqlite3 *db, const qen::BoundStatement &st, int offset = 0)
{
    const QString where = st.sql.mid(st.sql.indexOf(QStringLiteral(" from ")));
    bareRead(db, QStringLiteral("select count(*)") + where, st.values);
    bareRead(db, QStringLiteral("select qenid, name, bmp, sex") + where + QStringLiteral(" limit %1 offset %2").arg(CardsPerPage).arg(offset),
         st.values);
}

// The first names of a category, as many as its node shows at once.
void bareNames(sqlite3 *db, const QString &category, int limit)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "select name from customer where fl = ? limit ?", -1, &s, nullptr);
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

// The category tree: the categories and how many customers each holds.
void bareTree(sqlite3 *db)
{
    bareRead(db, QStringLiteral("select fl, count(*) from customer group by fl"));
    bareRead(db, QStringLiteral("select fl from fl"));
}

void emitRuns(const char *key, const std::vector<double> &suite, const std::vector<double> &base)
{
    std::printf("%s", key);
    for (double v : suite)
        std::printf(" %.3f", v);
    std::printf(" |");
    for (double v : base)
        std::printf(" %.3f", v);
    std::printf("\n");
}

std::vector<double> runs(const std::function<void()> &fn, int n = 5)
{
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return ms;
}

// The child: the desktop as the main program makes it at start-up, then opened (F9) and used.
int child(int argc, char **argv, const QString &folder, bool steps)
{
    qen::SuiteApplication app(argc, argv);
    qen::ProgramFolder::setPath(folder);
    qen::Session::setSkinName(qen::IniFile::skin().read(QStringLiteral("setting"), QStringLiteral("action")));
    sqlite3 *db = nullptr;
    sqlite3_open_v2(qen::ProgramFolder::file(QStringLiteral("data/qendata.mdb")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);

    auto *data = new TDATA1;
    qen::createSharedDialogs();
    auto *profile = new TFormCh_info;
    auto *desk = new TFormCh_list;

    // Open: the tree filled, the first card page shown and painted, then closed again.
    const auto open = runs([desk] {
        QTimer::singleShot(0, desk, [desk] {
            desk->repaint();
            desk->done(2);
        });
        desk->OpenCustomerDesk(QStringLiteral("Quenvar 客户桌面"));
    });
    const auto openBare = runs([db] {
        bareCards(db, qen::CustomerDeskQueries::all());
        bareTree(db);
    });
    emitRuns("open", open, openBare);

    if (steps) {
        desk->show();
        QCoreApplication::processEvents();
        const QString text = QStringLiteral("王伟");
        emitRuns("search",
             runs([desk, &text] {
                 desk->Edit1->setText(text);
                 desk->go->click();
             }),
             runs([db, &text] { bareCards(db, qen::CustomerDeskQueries::search(text)); }));

        // A middle-sized category (the first holds about a quarter of the customers).
        QTreeWidgetItem *category = desk->TreeView1->topLevelItem(5);
        const QString name = category->text(0);
        emitRuns("category",
             runs([desk, category] {
                 desk->TreeView1->setCurrentItem(category);
                 desk->Button5->click();
             }),
             runs([db, &name] { bareCards(db, qen::CustomerDeskQueries::category(name)); }));

        // The biggest category double-clicked: its cards and its node opened with the customers
        // in sight. The tree is built anew, untimed, before each run, so every node opens closed.
        std::vector<double> opened, openedBare;
        for (int i = 0; i < 5; ++i) {
            desk->Button2->click();
            QTreeWidgetItem *node = desk->TreeView1->topLevelItem(1);
            const QString big = node->text(0);
            QElapsedTimer t;
            t.start();
            desk->TreeView1->setCurrentItem(node);
            desk->Button5->click();
            node->setExpanded(true);
            desk->TreeView1->viewport()->repaint();
            opened.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            bareCards(db, qen::CustomerDeskQueries::category(big));
            bareNames(db, big, 400);
            openedBare.push_back(t.nsecsElapsed() / 1e6);
        }
        emitRuns("node", opened, openedBare);

        desk->Button2->click();   // all customers again
        int page = 0;
        emitRuns("turn",
             runs([desk] { desk->Button12->click(); }, 20),
             runs([db, &page] { bareCards(db, qen::CustomerDeskQueries::all(), ++page * CardsPerPage); }, 20));
        const int count = [db] {
            sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v2(db, "select count(*) from customer", -1, &s, nullptr);
            sqlite3_step(s);
            const int n = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
            return n;
        }();
        // The last card page and the grid's Ctrl+End, each from a list just opened (untimed), as a
        // user meets them. The least they need: how many customers, and the last rows by key.
        const auto lastRows = [db](int rows) {
            bareRead(db, QStringLiteral("select count(*) from customer"));
            bareRead(db, QStringLiteral("select * from customer order by qenid desc limit %1").arg(rows));
        };
        const int lastPageRows = count % CardsPerPage == 0 ? CardsPerPage : count % CardsPerPage;
        std::vector<double> lastPage, gridEnd;
        for (int i = 0; i < 5; ++i) {
            desk->Button2->click();
            QElapsedTimer t;
            t.start();
            desk->Button13->click();
            desk->repaint();
            lastPage.push_back(t.nsecsElapsed() / 1e6);
        }
        emitRuns("last", lastPage, runs([&] { lastRows(lastPageRows); }));
        desk->RadioButton1->click();
        QCoreApplication::processEvents();
        const int shownRows = std::max(1, desk->DBGridEh1->viewport()->height()
                                              / std::max(1, desk->DBGridEh1->verticalHeader()->defaultSectionSize()));
        for (int i = 0; i < 5; ++i) {
            desk->RadioButton1->click();
            desk->DBGridEh1->setFocus();
            QCoreApplication::processEvents();
            QElapsedTimer t;
            t.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::sendEvent(desk->DBGridEh1, &press);
            desk->DBGridEh1->viewport()->repaint();
            gridEnd.push_back(t.nsecsElapsed() / 1e6);
        }
        emitRuns("gridend", gridEnd, runs([&] { lastRows(shownRows); }));
        desk->RadioButton2->click();   // the installed default again, for the next run
    }
    std::printf("rss %.1f\n", residentMiB());
    std::fflush(stdout);
    delete desk;
    delete profile;
    qen::destroySharedDialogs();
    delete data;
    sqlite3_close(db);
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
    printBaseline("count(*) of the customers shown, key/name/photo/sex of the 15 cards, the categories "
                  "and their counts by group by (same file, C API); an opened node: the first 400 names");
    const auto row = [&](const QByteArray &what, const char *key, double goal) {
        const auto it = f.find(key);
        if (it != f.end())
            printRow(what.constData(), fromSamples(it->second.first), fromSamples(it->second.second), goal);
    };
    const QByteArray n = groupedCount(sizes.customers);
    const auto title = [&n](const char *what) { return QByteArray(what) + ", " + n; };
    row(title("open the desktop (F9)"), "open", 2.0);
    if (e.count("open"))
        printRow(title("open the desktop vs empty"), fromSamples(f.at("open").first), fromSamples(e.at("open").first), 3.0);
    row(title("quick search, card view"), "search", 2.0);
    row(title("category double-click"), "category", 2.0);
    row(title("biggest category double-click, node opened"), "node", 2.0);
    row(title("card page turn"), "turn", 2.0);
    printBaseline("the last rows: count(*) of the customers, then the rows shown, backwards by key (same file, C API)");
    const auto within = [&](const QByteArray &what, const char *key, double goalMs) {
        const auto it = f.find(key);
        if (it != f.end())
            printRowWithin(what.constData(), fromSamples(it->second.first), fromSamples(it->second.second), goalMs);
    };
    within(title("quick search, within"), "search", 500);
    within(title("card last page"), "last", 20);
    within(title("grid Ctrl+End"), "gridend", 20);
    return 0;
}

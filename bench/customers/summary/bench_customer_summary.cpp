// Customer summary benchmark: one customer with 10,000 deals, visits and events (and a few
// hundred feedback rows, documents, contact methods and related customers) among 2,000 other
// customers with rows of their own. Opening the summary is printed beside the bare SQLite
// statements the same opening needs, measured in the same run.
#include "CustomerSummary.h"
#include "SummaryLists.h"
#include "TForm3.h"
#include "TFormCh_in.h"
#include "TFormCh_info.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "gui/SharedDialogs.h"
#include "gui/SuiteApplication.h"
#include "install/ProgramInstaller.h"
#include "settings/ProgramFolder.h"
#include "store/Dataset.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kMany = 10000;      // deals, visits and events of the customer shown
constexpr int kFew = 300;         // feedback, documents, contact methods, related customers
constexpr int kOthers = 2000;     // other customers, five rows of each kind apiece
constexpr int kShownRows = 20;    // rows a grid shows at once

void exec(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Inserts `count` rows for owner into table through one prepared statement whose first bound
// value is the owner key and the rest are filled with texts.
void rows(sqlite3 *db, const char *sql, int params, int owner, int count)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const QByteArray key = QByteArray::number(owner);
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        for (int p = 2; p <= params; ++p) {
            // Short texts: every column takes them (the deal quantity holds 8 characters).
            const QByteArray v = QByteArray("2024-") + QByteArray::number(1 + i % 9) + "-" + QByteArray::number(1 + i % 9);
            sqlite3_bind_text(st, p, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void generate(const QString &folder)
{
    sqlite3 *main = nullptr, *tixing = nullptr;
    sqlite3_open((folder + QStringLiteral("/data/qendata.mdb")).toUtf8().constData(), &main);
    sqlite3_open((folder + QStringLiteral("/data/tixing.mdb")).toUtf8().constData(), &tixing);
    exec(main, "begin");
    exec(tixing, "begin");
    for (int c = 1; c <= kOthers + 1; ++c) {
        const QByteArray sql = QStringLiteral("insert into Customer (name, email, phoneOffice, fl) values "
                                              "('客户%1', 'c%1@example.com', '021-%1', '重要客户')").arg(c).toUtf8();
        exec(main, sql.constData());
        const bool shown = c == 1;
        const int many = shown ? kMany : 5, few = shown ? kFew : 5;
        rows(main, "insert into gmcp (cid, cjdate, gmcp, sl, cjjg, zjg, cjbz, fjxx, name) values (?,?,?,?,?,?,?,?,?)", 9, c, many);
        rows(tixing, "insert into bf (cid, bfdate, custom, bffl, hour, fen, bfmd, bfjl) values (?,?,?,?,?,?,?,?)", 8, c, many);
        rows(tixing, "insert into sj (cid, txdate, fl, yxj, bz) values (?,?,?,?,?)", 5, c, many);
        rows(main, "insert into fk (cid, fkdate, fkr, manyi, fkxx) values (?,?,?,?,?)", 5, c, few);
        rows(main, "insert into file (cid, filename, filedir, bz) values (?,?,?,?)", 4, c, few);
        rows(main, "insert into newlxfs (cid, lxfs, lr) values (?,?,?)", 3, c, few);
        rows(main, "insert into xggh (zid, cid, xggh, bz) values (?,?,?,?)", 4, c, few);
    }
    exec(main, "commit");
    exec(tixing, "commit");
    sqlite3_close(main);
    sqlite3_close(tixing);
}

// A statement through the bare C API: up to maxRows rows stepped and every column's text taken.
void bare(sqlite3 *db, const QString &sql, const QByteArray &value, int maxRows = -1)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    const int n = sqlite3_column_count(stmt);
    int count = 0;
    while ((maxRows < 0 || count < maxRows) && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            sqlite3_column_text(stmt, i);
        ++count;
    }
    sqlite3_finalize(stmt);
}

// What a grid needs from the engine: the keys of every row it lists, then the rows on screen.
void bareList(sqlite3 *db, const QString &sql, const QByteArray &value)
{
    QString keys = sql;
    keys.replace(QStringLiteral("select *"), QStringLiteral("select qenid"));
    bare(db, keys, value);
    bare(db, sql, value, kShownRows);
}

double ms(const std::function<void()> &fn, int repeats = 5)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

void report(const char *what, double measured, double baseline)
{
    std::printf("%-44s %9.1f ms   bare SQLite %8.1f ms   ratio %5.2f\n", what, measured, baseline,
                baseline > 0 ? measured / baseline : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qen::SuiteApplication app(argc, argv);
    QTemporaryDir dir;
    qen::ProgramInstaller(QString(), QStringLiteral(QEN_BENCH_STAGE_DIR)).installTo(dir.path());
    qen::ProgramFolder::setPath(dir.path());
    QElapsedTimer gen;
    gen.start();
    generate(dir.path());
    std::printf("customer summary: %d deals, visits and events of one customer among %d customers (generated in %.1f s)\n",
                kMany, kOthers + 1, double(gen.elapsed()) / 1000.0);

    sqlite3 *mainDb = nullptr, *tixingDb = nullptr;
    sqlite3_open_v2((dir.path() + QStringLiteral("/data/qendata.mdb")).toUtf8().constData(), &mainDb, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2((dir.path() + QStringLiteral("/data/tixing.mdb")).toUtf8().constData(), &tixingDb, SQLITE_OPEN_READONLY, nullptr);

    auto *data = new TDATA1;
    qen::createSharedDialogs();
    auto *profile = new TFormCh_info;
    auto *picker = new TForm3;
    auto *summary = new TFormCh_in;
    data->custom->reopen(QStringLiteral("select * from customer where qenid=?"), {QStringLiteral("1")});

    // Opening: the header, the seven lists re-read, the window shown and closed (closing puts
    // the data module's visits on today's). The bare statements: each list's keys and first rows,
    // and today's visits.
    const double open = ms([summary] {
        QTimer::singleShot(0, summary, [summary] { summary->Button17->click(); });
        ShowCustomerSummary();
    });
    const QByteArray key("1");
    const double openBare = ms([&] {
        for (const qen::SummaryList &list : qen::SummaryLists::all()) {
            sqlite3 *db = QLatin1String(list.database) == QLatin1String("tixing") ? tixingDb : mainDb;
            bareList(db, qen::SummaryLists::statement(list), key);
        }
        bareList(tixingDb, QStringLiteral("select * from bf where bfdate=?"), qen::DateText::today().toUtf8());
    });
    report("open the summary (10,000 rows a tab)", open, openBare);

    std::printf("%-44s %d deals, %d visits, %d events\n", "rows listed", summary->gmcp->recordCount(),
                summary->bf->recordCount(), summary->sj1->recordCount());

    delete summary;
    delete picker;
    delete profile;
    qen::destroySharedDialogs();
    delete data;
    sqlite3_close(mainDb);
    sqlite3_close(tixingDb);
    return 0;
}

// Home desktop benchmark: 100,000 customers, 100,000 visits and 10,000 customer events, some of
// them today's by Gregorian month-day and some by today's lunar text. Each measurement is printed
// beside the bare SQLite statements the same step needs, measured in the same run, the two sides
// taking turns, who goes first alternating.
#include "BareRead.h"
#include "BenchStats.h"
#include "DayQueries.h"
#include "PhraseRotation.h"
#include "StatisticsLine.h"
#include "TChnCalendar.h"
#include "TForm1.h"

#include "data/TDATA1.h"
#include "gui/SuiteApplication.h"
#include "install/ProgramInstaller.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolder.h"
#include "session/Session.h"
#include "store/Connection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <sqlite3.h>

#include <cstdio>
#include <unistd.h>
#include <functional>

using qen::bench::bareRead;

namespace {

// Sizes of the generated tables. Visits also set the reminder count (kVisits / 10). Events are
// split between Gregorian and lunar dates.
constexpr int kCustomers = 100000;
constexpr int kVisits = 100000;
constexpr int kEvents = 10000;

void run(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Each row's values are bound as text to parameters 1 to v.size(), through one prepared statement
// inside one transaction. No step or prepare error is checked.
void insertMany(sqlite3 *db, const char *sql, int count, const std::function<QList<QByteArray>(int)> &row)
{
    run(db, "begin");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int i = 0; i < count; ++i) {
        const QList<QByteArray> v = row(i);
        for (int c = 0; c < v.size(); ++c)
            sqlite3_bind_text(st, c + 1, v[c].constData(), int(v[c].size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    run(db, "commit");
}

void generate(const QString &mainDb, const QString &tixing, const QString &lunarToday)
{
    const QDate today = QDate::currentDate();
    sqlite3 *db = nullptr;
    sqlite3_open(mainDb.toUtf8().constData(), &db);
    // The main file gets 100,000 customers named 客户0 to 客户99999 and 10,000 deals. The visits,
    // reminders and events go to the reminder file reopened below.
    insertMany(db, "insert into Customer (name, bornAdd) values (?, ?)", kCustomers, [](int i) {
        return QList<QByteArray>{QByteArray("客户") + QByteArray::number(i), QByteArray("上海")};
    });
    insertMany(db, "insert into gmcp (gmcp, zjg, cjdate) values (?, ?, ?)", 10000, [](int i) {
        // The total price is text ending in ".5": for i = 5 it is "105.5". The deal sum below
        // casts it to real.
        return QList<QByteArray>{QByteArray("产品"), QByteArray::number(100 + i % 900) + ".5", QByteArray("2024-1-1")};
    });
    sqlite3_close(db);

    // The same handle variable is reused for the second file after the first is closed.
    sqlite3_open(tixing.toUtf8().constData(), &db);
    // Visits over 1,000 days around today: about a hundred fall on today.
    insertMany(db, "insert into bf (custom, bfdate, hour, fen, sfbf) values (?, ?, ?, ?, '否')", kVisits, [today](int i) {
        return QList<QByteArray>{QByteArray("客户") + QByteArray::number(i),
                                 today.addDays(i % 1000 - 500).toString(QStringLiteral("yyyy-M-d")).toUtf8(),
                                 QByteArray::number(i % 24), QByteArray::number(i % 60)};
    });
    // There are 10,000 reminders, dated like the visits, so the indices with i % 1000 == 500 fall
    // on today.
    insertMany(db, "insert into qt (qtsj, qtdate, hour, fen) values (?, ?, ?, ?)", kVisits / 10, [today](int i) {
        return QList<QByteArray>{QByteArray("提醒") + QByteArray::number(i),
                                 today.addDays(i % 1000 - 500).toString(QStringLiteral("yyyy-M-d")).toUtf8(),
                                 QByteArray::number(i % 24), QByteArray("0")};
    });
    // Events: half Gregorian over the year's days, half lunar; one in 50 lunar ones is today's.
    insertMany(db, "insert into sj (cun, fl, yxj, txdate, ll, sfll) values (?, '生日', '高', ?, ?, ?)", kEvents,
               [today, lunarToday](int i) {
                   const bool lunar = i % 2;
                   // The event's month-day is today's shifted by i % 365 days, placed in a year
                   // from 1950 to 1999. For i = 0 that is today's month-day in 1950.
                   const QDate d = today.addDays(i % 365);
                   return QList<QByteArray>{QByteArray("客户") + QByteArray::number(i),
                                            QByteArray::number(1950 + i % 50) + d.toString(QStringLiteral("-M-d")).toUtf8(),
                                            (lunar && i % 50 == 1 ? lunarToday : QStringLiteral("八月十五")).toUtf8(),
                                            lunar ? QByteArray("是") : QByteArray("否")};
               });
    sqlite3_close(db);
}

// A grid's statement: the keys of every row, then the rows on screen.
void bareList(sqlite3 *db, const qen::desktop::BoundStatement &st)
{
    QString keys = st.sql;
    // Turns the grid's statement into a key-only read of every matching row. A statement without
    // "select *" is left unchanged and read whole twice.
    keys.replace(QStringLiteral("select *"), QStringLiteral("select qenid"));
    bareRead(db, keys, st.values);
    bareRead(db, st.sql, st.values, 20);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine's sandbox is turned off only when the caller has not set the variable and the
    // effective user is root.
    if (qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty() && geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qen::SuiteApplication app(argc, argv);
    QTemporaryDir dir;
    // The program is installed into the temporary folder, and the folder path is set before any
    // ini write or ProgramFolder::file call, so those resolve inside it.
    qen::ProgramInstaller(QString(), QStringLiteral(QEN_BENCH_STAGE_DIR)).installTo(dir.path());
    qen::ProgramFolder::setPath(dir.path());
    qen::IniFile::setup().write(QStringLiteral("setting"), QStringLiteral("logo"), QStringLiteral("1"));
    qen::Session::setSkinName(qen::IniFile::skin().read(QStringLiteral("setting"), QStringLiteral("action")));

    QString lunarToday;
    {
        // The calendar is scoped so it lives only long enough to produce today's lunar month and
        // day text. Events and day statements are built from that text.
        TChnCalendar probe;
        probe.setDateTime(QDateTime::currentDateTime());
        lunarToday = probe.cnMonth() + probe.cnDay();
    }
    QElapsedTimer gen;
    gen.start();
    generate(qen::ProgramFolder::file(QStringLiteral("data/qendata.mdb")),
             qen::ProgramFolder::file(QStringLiteral("data/tixing.mdb")), lunarToday);
    std::printf("home desktop: %d customers, %d visits, %d events (generated in %.1f s)\n", kCustomers, kVisits,
                kEvents, double(gen.elapsed()) / 1000.0);

    // The bare side opens read-only handles after generation, so it sees every inserted row.
    sqlite3 *mainDb = nullptr, *tixing = nullptr;
    sqlite3_open_v2(qen::ProgramFolder::file(QStringLiteral("data/qendata.mdb")).toUtf8().constData(), &mainDb,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(qen::ProgramFolder::file(QStringLiteral("data/tixing.mdb")).toUtf8().constData(), &tixing,
                    SQLITE_OPEN_READONLY, nullptr);
    auto *data = new TDATA1;
    // A shown host window parents every desktop, so each desktop is laid out at 1280 by 800.
    QWidget host;
    host.resize(1280, 800);
    host.show();

    // The first desktop of the process pays for the web engine's start, as the user's does: it is
    // the first of the runs below.

    using qen::desktop::DayVariant;
    const QDate today = QDate::currentDate();
    const auto creation = qen::desktop::dayStatements(DayVariant::Creation, today, lunarToday);
    const auto change = qen::desktop::dayStatements(DayVariant::CalendarChange, today, lunarToday);
    const auto bare = [&] {
        // The bare side mirrors the suite order: the calendar-change lists, then the creation
        // lists, then phrases, customer count, deal sum and deal count.
        for (const auto *s : {&change, &creation}) {
            bareList(tixing, s->visits);
            bareList(tixing, s->reminders);
            bareList(tixing, s->events);
        }
        bareList(tixing, {QStringLiteral("select * from title"), {}});
        bareRead(mainDb, QStringLiteral("select count(*) from customer"), {});
        bareRead(mainDb, QStringLiteral("select sum(cast(zjg as real)) from gmcp where zjg<>''"), {});
        bareRead(mainDb, QStringLiteral("select count(*) from gmcp"), {});
    };
    // The desktop's data work on its own: the day queries of creation and the show's statistics.
    const qen::bench::PairTiming open = qen::bench::timeAlternating(
        [&] {
            TForm1 *d = nullptr;
            // Each run builds, shows, processes events and deletes a full desktop, so the first
            // run alone also pays the web engine's start.
            d = new TForm1(&host);
            d->show();
            QCoreApplication::processEvents();
            delete d;
        },
        bare);
    qen::bench::printHeader();
    qen::bench::printBaseline("per day list its keys and first 20 rows, the phrases, the customer count and "
                              "the deal sum (same files, C API)");
    qen::bench::printRow("open the desktop, first one included", open.suite, open.bare, 0);
    // These counts come from the data module's datasets, which outlive the deleted desktops.
    std::printf("  today: %d visits, %d reminders, %d events\n", data->bf1->recordCount(), data->qt1->recordCount(),
                data->sj->recordCount());

    // This desktop is kept for the query timing and the tick measurement.
    auto *desk = new TForm1(&host);
    desk->show();
    QCoreApplication::processEvents();
    const qen::bench::PairTiming queries = qen::bench::timeAlternating(
        [&] {
            desk->runDayQueries(DayVariant::CalendarChange);
            desk->runDayQueries(DayVariant::Creation);
            data->title->reopen(QStringLiteral("select * from title"));
            qen::desktop::nextPhrase(data->title, QStringLiteral("1"));
            qen::desktop::statisticsLine(data->AC1);
        },
        bare);
    qen::bench::printRow("day queries, phrase and statistics line", queries.suite, queries.bare, 0);
    QElapsedTimer settle;
    settle.start();
    // Queued events and timers are processed for three seconds in 50 ms slices before the ticks
    // are timed.
    while (settle.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // The ten-second tick when nothing changed.
    desk->Timer1Timer();
    constexpr int ticks = 1000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < ticks; ++i)
        desk->Timer1Timer();
    std::printf("%-46s %9.4f ms per tick (goal < 1 ms)\n", "ten-second tick, nothing changed",
                double(t.nsecsElapsed()) / 1e6 / ticks);
    std::printf("%-46s %9ld kB (the web views' renderer runs in its own process)\n",
                "resident memory, desktop and web views open", long(qen::bench::residentMiB() * 1024));
    delete desk;
    delete data;
    sqlite3_close(mainDb);
    sqlite3_close(tixing);
    return 0;
}

// Customer desktop benchmark: 100,000 customers in 30 categories. Each measurement is printed
// beside the bare SQLite statements the same step needs, measured in the same run.
#include "TFormCh_info.h"
#include "TFormCh_list.h"
#include "CustomerDeskQueries.h"
#include "data/TDATA1.h"
#include "gui/SharedDialogs.h"
#include "gui/SuiteApplication.h"
#include "install/ProgramInstaller.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolder.h"
#include "startup/Session.h"

#include "BenchStats.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int kCustomers = 100000;
constexpr int kCategories = 30;

const char *const Surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙"};
const char *const Given[] = {"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军", "洋", "勇"};

void generate(const QString &dbPath)
{
    sqlite3 *db = nullptr;
    sqlite3_open(dbPath.toUtf8().constData(), &db);
    sqlite3_exec(db, "begin; delete from fl;", nullptr, nullptr, nullptr);
    for (int c = 1; c <= kCategories; ++c) {
        const QByteArray sql = QStringLiteral("insert into fl (fl) values ('分类%1')").arg(c).toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into Customer (name, nickname, compname, phoneOffice, phoneHome, sj, email, fl, "
                       "jiguan, sex, sfcj, bmp, bornAdd) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    QRandomGenerator r(42);
    for (int i = 0; i < kCustomers; ++i) {
        const bool male = r.bounded(2);
        const QByteArray v[] = {
            (QString::fromUtf8(Surnames[r.bounded(12)]) + QString::fromUtf8(Given[r.bounded(12)])).toUtf8(),
            QByteArray("nick") + QByteArray::number(i),
            QStringLiteral("上海科技%1有限公司").arg(i % 997).toUtf8(),
            QByteArray("021-") + QByteArray::number(50000000 + i),
            QByteArray("021-") + QByteArray::number(60000000 + i),
            QByteArray("139") + QByteArray::number(10000000 + i),
            QByteArray("user") + QByteArray::number(i) + "@example.com",
            QStringLiteral("分类%1").arg(1 + i % kCategories).toUtf8(),
            QStringLiteral("上海").toUtf8(),
            (male ? QStringLiteral("男") : QStringLiteral("女")).toUtf8(),
            QByteArray::number(r.bounded(2)),
            male ? QByteArray("QvLogoB.jpg") : QByteArray("QvLogoG.jpg"),
            QByteArray("2020-1-") + QByteArray::number(1 + i % 28),
        };
        for (int c = 0; c < 13; ++c)
            sqlite3_bind_text(st, c + 1, v[c].constData(), int(v[c].size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A statement through the bare C API: every row stepped and every column's text taken.
void bare(sqlite3 *db, const qen::BoundStatement &st, int maxRows = -1)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, st.sql.toUtf8().constData(), -1, &stmt, nullptr);
    qen::Connection::bind(stmt, st.values);
    const int n = sqlite3_column_count(stmt);
    int rows = 0;
    while ((maxRows < 0 || rows < maxRows) && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            sqlite3_column_text(stmt, i);
        ++rows;
    }
    sqlite3_finalize(stmt);
}

// What a list needs from the engine to show: the keys of every row it holds, then the rows on
// screen (a grid page or a card page).
void bareList(sqlite3 *db, const qen::BoundStatement &st, int shown)
{
    qen::BoundStatement keys = st;
    keys.sql.replace(QStringLiteral("select *"), QStringLiteral("select qenid"));
    bare(db, keys);
    bare(db, st, shown);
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
    qen::IniFile::setup().write(QStringLiteral("setting"), QStringLiteral("option"), QStringLiteral("0"));
    qen::Session::setSkinName(qen::IniFile::skin().read(QStringLiteral("setting"), QStringLiteral("action")));
    const QString dbPath = qen::ProgramFolder::file(QStringLiteral("data/qendata.mdb"));
    QElapsedTimer gen;
    gen.start();
    generate(dbPath);
    std::printf("customer desktop: %d customers in %d categories (generated in %.1f s)\n", kCustomers, kCategories,
                double(gen.elapsed()) / 1000.0);

    sqlite3 *db = nullptr;
    sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);

    auto *data = new TDATA1;
    qen::createSharedDialogs();
    auto *profile = new TFormCh_info;
    auto *desk = new TFormCh_list;

    // Opening: all customers in the grid, the tree filled, the window shown. The bare statements:
    // the grid's list and the card list behind it, the categories and their counts.
    const double open = qen::bench::bestMs([desk] {
        QTimer::singleShot(0, desk, [desk] { desk->done(2); });
        desk->OpenCustomerDesk(QStringLiteral("Quenvar 客户桌面"));
    });
    const double openBare = qen::bench::bestMs([db] {
        bareList(db, qen::CustomerDeskQueries::all(), 20);
        bareList(db, qen::CustomerDeskQueries::all(), 15);
        bare(db, {QStringLiteral("select fl, count(*) from customer group by fl"), {}});
        bare(db, {QStringLiteral("select fl from fl"), {}});
    });
    report("open the desktop (grid, tree)", open, openBare);

    desk->show();
    QCoreApplication::processEvents();
    std::printf("%-44s %9ld kB\n", "resident memory, desktop open", long(qen::bench::residentMiB() * 1024));

    // Quick search in the grid view.
    const QString text = QStringLiteral("王伟");
    const double search = qen::bench::bestMs([desk, &text] {
        desk->Edit1->setText(text);
        desk->go->click();
    });
    const double searchBare = qen::bench::bestMs([db, &text] { bareList(db, qen::CustomerDeskQueries::search(text), 20); });
    report("quick search (grid)", search, searchBare);

    // Category double-click: both lists on one category of about 3,300 customers.
    QTreeWidgetItem *category = desk->TreeView1->topLevelItem(7);
    const double dbl = qen::bench::bestMs([desk, category] {
        desk->TreeView1->setCurrentItem(category);
        desk->Button5->click();
    });
    const QString name = category->text(0);
    const double dblBare = qen::bench::bestMs([db, &name] {
        bareList(db, qen::CustomerDeskQueries::category(name), 20);
        bareList(db, qen::CustomerDeskQueries::category(name), 15);
    });
    report("category double-click", dbl, dblBare);

    // Card page turn on all customers: the next fifteen rows.
    desk->RadioButton2->setChecked(true);
    desk->Button2->click();
    int turns = 0;
    const double turn = qen::bench::bestMs([desk, &turns] {
        desk->Button12->click();
        ++turns;
    }, 20);
    const double turnBare = qen::bench::bestMs([db] {
        bare(db, {QStringLiteral("select * from customer limit 15 offset 15"), {}});
    }, 20);
    report("card page turn", turn, turnBare);
    const double last = qen::bench::bestMs([desk] { desk->Button13->click(); });
    report("card last page", last, turnBare);

    delete desk;
    delete profile;
    qen::destroySharedDialogs();
    delete data;
    sqlite3_close(db);
    return 0;
}

// Deal list benchmark: the list opened as the desktop opens it (newest first by cdate(cjdate))
// on 100,000 deals, beside the same statement stepped through the bare SQLite C API in the same
// run. Runs offscreen.
#include "data/TDATA1.h"
#include "deals/TForm_gmcplist.h"
#include "deals/TFormch_cj.h"
#include "gui/DataGrid.h"
#include "install/DatabaseFiles.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include "BenchStats.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

const char *const Names[] = {"王伟", "李芳", "张娜", "刘秀英", "陈敏", "杨静", "黄丽", "赵强", "吴磊", "周军"};
const char *const Products[] = {"办公桌", "文件柜", "打印机", "投影仪", "笔记本电脑", "路由器", "复印纸", "碎纸机"};
const char *const Currencies[] = {"人民币", "美元", "欧元"};

template <typename T, size_t N>
QString pick(QRandomGenerator &r, T (&a)[N]) { return QString::fromUtf8(a[r.bounded(int(N))]); }

// Every row stepped and every column's text taken, as the dataset reads them.
size_t bareWalk(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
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
    const int deals = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    qen::ProgramFolder::setPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    qen::DatabaseFiles::ensureAll(dir.filePath(QStringLiteral("data")));

    TDATA1 data;
    QElapsedTimer fill;
    fill.start();
    {
        QRandomGenerator rng(7);
        qen::Transaction tx(data.AC1);
        const QString sql = QStringLiteral("insert into gmcp (name, cid, cjdate, gmcp, sl, cjjg, zjg, cjbz, fjxx)"
                                           " values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < deals; ++i) {
            const int sl = 1 + rng.bounded(50);
            const int price = 10 + rng.bounded(5000);
            data.AC1.exec(sql, {pick(rng, Names), QString::number(1 + rng.bounded(5000)),
                                QStringLiteral("%1-%2-%3").arg(2000 + rng.bounded(26)).arg(1 + rng.bounded(12)).arg(1 + rng.bounded(28)),
                                pick(rng, Products), QString::number(sl), QString::number(price),
                                QString::number(sl * price), pick(rng, Currencies), QStringLiteral("按合同分期付款")});
        }
        tx.commit();
    }
    std::printf("generated %d deals in %.1f s\n", deals, fill.elapsed() / 1000.0);

    TFormch_cj dialog;
    TForm_gmcplist list;
    list.show();
    const QString sql = QStringLiteral("select * from gmcp order by cdate(cjdate) desc");
    const QByteArray bareSql = sql.toUtf8();

    // What the opener does: close, set, open; then the list paints its first screen.
    const double listMs = qen::bench::bestMs([&] {
        data.gmcp->reopen(sql);
        list.DBGridEh1->viewport()->repaint();
        QCoreApplication::processEvents();
    });
    const double bareMs = qen::bench::bestMs([&] { bareWalk(data.AC1.handle(), bareSql.constData()); });

    std::printf("\n%-34s %12s %12s %8s %8s\n", "measurement", "list ms", "bare C ms", "ratio", "goal");
    std::printf("%-34s %12.1f %12.1f %8.2f %8.1f\n", "open deal list by cdate(cjdate)", listMs, bareMs,
                listMs / bareMs, 1.5);
    std::printf("rows shown: %d\n", list.DBGridEh1->model()->rowCount());
    return 0;
}

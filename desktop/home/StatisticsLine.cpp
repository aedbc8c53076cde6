#include "StatisticsLine.h"

#include "store/Connection.h"
#include "store/DbError.h"
#include "store/DecimalTotal.h"
#include "store/WorkerRead.h"

#include <QVariant>

#include <sqlite3.h>

namespace qen::desktop {

namespace {
struct DealFigures {
    QString count;
    QString total;   // empty: no deals, or a price that is no number
};

// One pass over the price index counts the deals and adds their prices exactly, as the statistics
// program does. Empty prices count as nothing; one price that is no number fails the sum, and
// the line then leaves the sum out rather than being cut short: the deals are counted alone.
DealFigures dealFigures(Connection &db)
{
    sqlite3_stmt *stmt = db.prepare(QStringLiteral("select count(*), %1 from gmcp").arg(QString::fromUtf8(kDealPriceTotal)));
    DealFigures figures;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        figures.count = QString::number(sqlite3_column_int64(stmt, 0));
        if (sqlite3_column_type(stmt, 1) != SQLITE_NULL)
            figures.total = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        figures = {db.scalar(QStringLiteral("select count(*) from gmcp")).toString(), QString()};
    return figures;
}
} // namespace

QString statisticsLine(Connection &db)
{
    const QString customers = db.scalar(QStringLiteral("select count(*) from customer")).toString();
    const DealFigures deals = dealFigures(db);
    return QStringLiteral("总客户数:") + customers + QStringLiteral(" 总销售额:") + deals.total
        + QStringLiteral(" 总订单数量:") + deals.count + QStringLiteral("\u3000我制定的目标");
}

StatisticsCount::StatisticsCount(QObject *parent)
    : QObject(parent)
{
}

StatisticsCount::~StatisticsCount()
{
    delete m_read;   // before m_line goes
}

void StatisticsCount::request(const QString &mainDatabase)
{
    m_path = mainDatabase;
    if (m_read)
        m_again = true;   // the running count may have read before what made this request
    else
        start();
}

void StatisticsCount::start()
{
    m_read = new WorkerRead(WorkerRead::readOnly(m_path), [this](Connection &c) { m_line = statisticsLine(c); }, this);
    connect(m_read, &WorkerRead::finished, this, &StatisticsCount::countEnded);
    m_read->start();
}

void StatisticsCount::countEnded()
{
    WorkerRead *ended = m_read;
    m_read = nullptr;
    ended->deleteLater();   // its thread has ended; it is still emitting
    if (m_again) {
        m_again = false;
        start();
        return;
    }
    try {
        ended->result();
    } catch (const DbError &e) {
        emit failed(e.message());
        return;
    }
    emit counted(m_line);
}

} // namespace qen::desktop

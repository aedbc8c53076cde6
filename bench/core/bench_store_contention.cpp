// Several programs on one database: three writer processes and a reader work on one deal table
// for a while (60 s unless a number of seconds is given). Writers commit back to back, half in
// read-then-write transactions (a deal and its customer's mark), half as lone statements (a
// dataset's post); the reader lists the deals and their totals in one snapshot, as the sales
// statistics do. Every write must commit: the run reports the errors (to be zero) and how long
// writes waited for their turn.
#include "install/DatabaseFiles.h"
#include "store/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qen;

namespace {

struct Tally {
    long ops = 0;
    long errors = 0;
    std::vector<double> waitsMs;
    QString firstError;

    void fail(const QString &message)
    {
        ++errors;
        if (firstError.isEmpty())
            firstError = message;
    }
};

void report(const char *role, const Tally &t)
{
    const QString &firstError = t.firstError;
    std::vector<double> w = t.waitsMs;
    std::sort(w.begin(), w.end());
    // Sorting first makes these order statistics; the median takes the upper middle sample, and
    // with 250 samples p99 is index 250*99/100 = 247, with the min keeping the index below the
    // size.
    const double median = w.empty() ? 0 : w[w.size() / 2];
    const double p99 = w.empty() ? 0 : w[std::min(w.size() - 1, w.size() * 99 / 100)];
    const double worst = w.empty() ? 0 : w.back();
    // Six space-separated fields (role, ops, errors, median, p99, worst), the exact layout the
    // parent splits and reprints; the error message goes to stderr so stdout holds only this line.
    std::printf("%s %ld %ld %.1f %.1f %.1f\n", role, t.ops, t.errors, median, p99, worst);
    if (!firstError.isEmpty())
        std::fprintf(stderr, "%s\n", firstError.toUtf8().constData());
    // Flushed before the process returns so the parent's read of standard output sees the whole
    // line.
    std::fflush(stdout);
}

int runWriter(const QString &path, int seconds, int id)
{
    Tally t;
    Connection db;
    db.open(path);
    QElapsedTimer clock;
    clock.start();
    // The clock is checked only between operations, so the last one may run past the given
    // seconds.
    while (!clock.hasExpired(qint64(seconds) * 1000)) {
        QElapsedTimer one;
        one.start();
        try {
            // The kind alternates by iteration, since ops grows after failures too: even
            // iterations do an insert and an update in one transaction, odd ones a single insert.
            if (t.ops % 2 == 0) {
                Transaction tx(db);
                db.exec(QStringLiteral("insert into gmcp (name, cid, gmcp, sl, cjjg, zjg, cjbz, cjdate) "
                                       "values (?, '1', '产品', '2', '1.25', '2.5', '人民币', '2024-5-1')"),
                        {QStringLiteral("写入者%1").arg(id)});
                // Every transactional write touches the same customer row, so those writers
                // compete for one row as well as the table.
                db.exec(QStringLiteral("update Customer set sfcj = '1' where qenid = 1"));
                tx.commit();
            } else {
                db.exec(QStringLiteral("insert into gmcp (name, cid, gmcp, sl, cjjg, zjg, cjbz, cjdate) "
                                       "values (?, '1', '产品', '1', '3', '3', '人民币', '2024-5-2')"),
                        {QStringLiteral("写入者%1").arg(id)});
            }
        } catch (const DbError &e) {
            t.fail(e.message());
        }
        // The time covers waiting for the write lock as well as the statements, and failed
        // attempts are recorded too.
        t.waitsMs.push_back(one.nsecsElapsed() / 1e6);
        ++t.ops;
    }
    report("writer", t);
    return 0;
}

int runReader(const QString &path, int seconds)
{
    Tally t;
    Connection db;
    db.open(path);
    // Makes any write through this connection fail, so the reader cannot change what the writers'
    // totals are checked against.
    db.exec(QStringLiteral("PRAGMA query_only = ON"));
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(qint64(seconds) * 1000)) {
        QElapsedTimer one;
        one.start();
        try {
            // Both counts are taken inside one snapshot; without it a writer committing between
            // the two statements would make them differ and count as an error.
            ReadSnapshot snapshot(db);
            const qint64 listed = db.scalar(QStringLiteral(
                "select count(*) from (select qenid from gmcp order by datekey(cjdate) desc)")).toLongLong();
            // Every inserted row gives zjg a value, so this count matches the listed count when
            // both see the same rows.
            const qint64 totalled = db.scalar(QStringLiteral("select count(zjg) from gmcp")).toLongLong();
            // The result is discarded; the call is run for its cost, as the statistics would.
            db.scalar(QStringLiteral("select qen_total(zjg, '成交价格') from gmcp"));
            if (listed != totalled) {
                t.fail(QStringLiteral("list and totals disagree: %1 / %2").arg(listed).arg(totalled));
            }
        } catch (const DbError &e) {
            t.fail(e.message());
        }
        t.waitsMs.push_back(one.nsecsElapsed() / 1e6);
        ++t.ops;
    }
    report("reader", t);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        // Child modes, started by the parent below: "writer path seconds id" and "reader path
        // seconds"; anything else falls through to the parent run.
        if (args.size() >= 5 && args.at(1) == QLatin1String("writer"))
            return runWriter(args.at(2), args.at(3).toInt(), args.at(4).toInt());
        if (args.size() >= 4 && args.at(1) == QLatin1String("reader"))
            return runReader(args.at(2), args.at(3).toInt());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    // A missing argument means 60 s; a zero or non-numeric one is raised to 1 s.
    const int seconds = args.size() >= 2 ? std::max(1, args.at(1).toInt()) : 60;
    // The temporary directory and its database file are removed when main returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qendata.mdb"));
    try {
        DatabaseFiles::create(path, QStringLiteral("qendata"));
        Connection db;
        db.open(path);
        // The writers' update names qenid 1 in Customer.
        db.exec(QStringLiteral("insert into Customer (name) values ('客户')"));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "set-up failed: %s\n", e.what());
        return 1;
    }

    std::printf("Store contention: 3 writer processes and 1 reader on one file for %d s\n", seconds);
    std::printf("%-8s %8s %8s %12s %12s %12s\n", "role", "ops", "errors", "median ms", "p99 ms", "worst ms");
    QList<QProcess *> children;
    // Children 0 to 2 are writers with ids 1 to 3 and child 3 is the reader; all four start before
    // any is awaited, so they overlap.
    for (int i = 0; i < 4; ++i) {
        auto *p = new QProcess(&app);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList childArgs = i < 3
            ? QStringList{QStringLiteral("writer"), path, QString::number(seconds), QString::number(i + 1)}
            : QStringList{QStringLiteral("reader"), path, QString::number(seconds)};
        p->start(QCoreApplication::applicationFilePath(), childArgs);
        children << p;
    }
    long errors = 0;
    long writes = 0;
    bool childFailed = false;
    for (QProcess *p : children) {
        // The wait allows the run length plus 300 s for start-up and contention.
        p->waitForFinished(qint64(seconds) * 1000 + 300000);
        const QStringList fields = QString::fromUtf8(p->readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        // A child that exits non-zero or prints under six fields marks the run failed, and its
        // line is not shown.
        if (p->exitCode() != 0 || fields.size() < 6) {
            childFailed = true;
            continue;
        }
        std::printf("%-8s %8s %8s %12s %12s %12s\n", qPrintable(fields[0]), qPrintable(fields[1]), qPrintable(fields[2]),
                    qPrintable(fields[3]), qPrintable(fields[4]), qPrintable(fields[5]));
        errors += fields[2].toLong();
        if (fields[0] == QLatin1String("writer"))
            writes += fields[1].toLong() - fields[2].toLong();
    }
    Connection db;
    db.open(path);
    // The name prefix selects exactly the writers' rows, which must equal the committed count: a
    // lost or duplicated commit shows up here.
    const long rows = db.scalar(QStringLiteral("select count(*) from gmcp where name like '写入者%'")).toLongLong();
    const QString integrity = db.scalar(QStringLiteral("pragma integrity_check")).toString();
    std::printf("errors: %ld%s; writes committed %ld, deal rows %ld, integrity %s\n", errors,
                childFailed ? " (a process failed)" : "", writes, rows, qPrintable(integrity));
    // The run passes only with zero errors, no failed child, matching rows and an "ok" integrity
    // check.
    return errors == 0 && !childFailed && rows == writes && integrity == QLatin1String("ok") ? 0 : 1;
}

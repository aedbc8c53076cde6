// A second program on the same database file: increments a counter in read-then-write
// transactions, the way two programs of the suite share one file.
#include "settings/IniFile.h"
#include "store/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <grp.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    // "ini <prefix>": writes 40 keys of its own into the ini file beside other writers.
    if (args.at(2) == QLatin1String("ini")) {
        qen::IniFile ini(args.at(1));
        for (int i = 0; i < 40; ++i)
            ini.write(QStringLiteral("option"), QStringLiteral("%1%2").arg(args.at(3)).arg(i), QString::number(i));
        return 0;
    }
    // "iniuser <uid>": writes one key as that user (when started as root), printing the message
    // of a refused write.
    if (args.at(2) == QLatin1String("iniuser")) {
        const auto id = args.at(3).toUInt();
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(id)) != 0 || ::setuid(uid_t(id)) != 0))
            return 2;
        try {
            qen::IniFile(args.at(1)).write(QStringLiteral("setting"), QStringLiteral("userid"), QStringLiteral("张三"));
        } catch (const std::exception &e) {
            std::printf("%s", e.what());
            return 1;
        }
        return 0;
    }
    try {
        qen::Connection conn;
        conn.open(args.at(1));
        // "hold <sql>": runs the statement in a transaction and waits to be killed, leaving its
        // journal behind as a crash would.
        if (args.at(2) == QLatin1String("hold")) {
            // A tiny cache makes the engine sync its journal and write pages before the commit,
            // which is when a crash leaves a journal that must be played back.
            conn.exec(QStringLiteral("PRAGMA cache_size=2"));
            conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
            conn.execScript(args.at(3));
            std::printf("ready\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
        // "holdfor <ms>": writes a row in a transaction that it keeps open that long, then commits.
        if (args.at(2) == QLatin1String("holdfor")) {
            qen::Transaction tx(conn);
            conn.exec(QStringLiteral("insert into log (who) values ('held')"));
            std::printf("ready\n");
            std::fflush(stdout);
            QThread::msleep(args.at(3).toULong());
            tx.commit();
            return 0;
        }
        // "hammer <stop file> <ms>": commits one row after another until the stop file appears
        // (at most a minute). Each transaction keeps the file that long and the next begins at
        // once, so the file is free only for an instant between them.
        if (args.at(2) == QLatin1String("hammer")) {
            const unsigned long holdMs = args.value(4).toULong();
            QElapsedTimer running;
            running.start();
            for (int i = 0; !QFileInfo::exists(args.at(3)) && !running.hasExpired(60000); ++i) {
                qen::Transaction tx(conn);
                conn.exec(QStringLiteral("insert into log (who) values ('h')"));
                QThread::msleep(holdMs);
                tx.commit();
                if (i == 0) {
                    std::printf("ready\n");
                    std::fflush(stdout);
                }
            }
            return 0;
        }
        const int rounds = args.at(2).toInt();
        for (int i = 0; i < rounds; ++i) {
            qen::Transaction tx(conn);
            const int n = conn.scalar(QStringLiteral("select n from counter where qenid = 1")).toInt();
            conn.exec(QStringLiteral("update counter set n = ? where qenid = 1"), {n + 1});
            conn.exec(QStringLiteral("insert into log (who) values (?)"), {args.at(3)});
            tx.commit();
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

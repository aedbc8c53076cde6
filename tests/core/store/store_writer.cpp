// A second program on the same database file: increments a counter in read-then-write
// transactions, the way two programs of the suite share one file.
#include "store/Connection.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const int rounds = args.at(2).toInt();
    try {
        qen::Connection conn;
        conn.open(args.at(1));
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

// The main program's side of a shared database: records deals one transaction at a time while
// the statistics read the same file.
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
            conn.exec(QStringLiteral("insert into gmcp (name, gmcp, cjdate, cjjg, sl, zjg, cid) values ('写入者', '写入品', '2020-6-1', '1.5', '2', '3', '1')"));
            tx.commit();
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

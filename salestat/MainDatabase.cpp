#include "MainDatabase.h"

#include "store/Connection.h"

namespace qen {

QString MainDatabase::path()
{
    return QStringLiteral("data/qendata.mdb");
}

void MainDatabase::openReadOnly(Connection &connection)
{
    // The store's own open (busy timeout, journal settings shared with the main program);
    // query_only then makes the engine refuse any write through this connection, and a read
    // waits for the main program's commit instead of failing.
    connection.open(path());
    connection.exec(QStringLiteral("PRAGMA query_only = ON"));
    // Lists of deals are read by key in pages, in date order, so the rows of one page lie all
    // over the file: a larger page cache (taken only as it fills) saves rereading them.
    connection.exec(QStringLiteral("PRAGMA cache_size = -65536"));
}

void MainDatabase::openForScan(Connection &connection)
{
    openReadOnly(connection);
    connection.exec(QStringLiteral("PRAGMA cache_size = -2000"));
}

} // namespace qen

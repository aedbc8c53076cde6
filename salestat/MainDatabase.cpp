#include "MainDatabase.h"

#include "SalesQuery.h"
#include "store/Connection.h"

namespace qen {

QString MainDatabase::path()
{
    return QStringLiteral("data/qendata.mdb");
}

void MainDatabase::openReadOnly(Connection &connection)
{
    // A read-write open keeps the shared WAL index usable whether or not the main program runs;
    // query_only then makes the engine refuse any write through this connection. The store's
    // busy timeout lets a read wait while the main program checkpoints.
    connection.open(path());
    connection.exec(QStringLiteral("PRAGMA query_only = ON"));
    // Lists of deals are read by key in pages, in date order, so the rows of one page lie all
    // over the file: a larger page cache (taken only as it fills) saves rereading them.
    connection.exec(QStringLiteral("PRAGMA cache_size = -65536"));
    SalesQuery::registerFunctions(connection);
}

} // namespace qen

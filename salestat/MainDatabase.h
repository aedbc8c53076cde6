#pragma once

#include <QString>

namespace qen {

class Connection;

// The main program's database as the statistics read it: beside a running main program that
// writes it, and never written from here.
class MainDatabase final
{
public:
    static QString path();   // "data/qendata.mdb"
    // Opens the file (a missing file is an error), refuses every write on this connection and
    // registers the statistics' own SQL functions (SalesQuery).
    static void openReadOnly(Connection &connection);
    // The same for a worker's read, which walks the table once: without the large page cache,
    // which such a walk only fills and throws away at a cost.
    static void openForScan(Connection &connection);
};

} // namespace qen

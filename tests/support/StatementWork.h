#pragma once

#include "store/Connection.h"

#include <sqlite3.h>

namespace qen::test {

// Adds up one of the engine's per-statement counters over every statement a connection finishes
// while this lives: SQLITE_STMTSTATUS_FULLSCAN_STEP counts the rows stepped through in
// whole-table scans (reading every key of a list is one), SQLITE_STMTSTATUS_SORT the sorts a
// statement needed because no index gave its order.
class StatementWork
{
public:
    StatementWork(Connection &conn, int status) : m_db(conn.handle()), m_status(status)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_PROFILE, &StatementWork::profile, this);
    }
    ~StatementWork() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementWork(const StatementWork &) = delete;
    StatementWork &operator=(const StatementWork &) = delete;
    int total() const { return m_total; }

private:
    static int profile(unsigned, void *self, void *stmt, void *)
    {
        auto *work = static_cast<StatementWork *>(self);
        work->m_total += sqlite3_stmt_status(static_cast<sqlite3_stmt *>(stmt), work->m_status, 0);
        return 0;
    }
    sqlite3 *m_db;
    int m_status;
    int m_total = 0;
};

} // namespace qen::test

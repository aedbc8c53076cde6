#pragma once

struct sqlite3;

namespace qen {

// qen_keys(x): the aggregate of a statement's integer keys as one blob of native 64-bit integers,
// in the order the rows were visited; an empty blob when there are none. A dataset reads its keys
// with it: one step instead of one per row.
void registerKeyList(sqlite3 *db);

} // namespace qen

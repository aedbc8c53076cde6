#include "KeyList.h"

#include <sqlite3.h>


namespace qen {
namespace {

// Grown with the engine's allocator, so the finished buffer is handed over without a copy.
struct Keys {
    sqlite3_int64 *values;
    sqlite3_uint64 count;
    sqlite3_uint64 capacity;
};

void keysStep(sqlite3_context *ctx, int, sqlite3_value **args)
{
    auto *acc = static_cast<Keys *>(sqlite3_aggregate_context(ctx, sizeof(Keys)));
    if (!acc) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (acc->count == acc->capacity) {
        const sqlite3_uint64 capacity = acc->capacity ? acc->capacity * 2 : 1024;
        void *grown = sqlite3_realloc64(acc->values, capacity * sizeof(sqlite3_int64));
        if (!grown) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        acc->values = static_cast<sqlite3_int64 *>(grown);
        acc->capacity = capacity;
    }
    acc->values[acc->count++] = sqlite3_value_int64(args[0]);
}

// Also called when the statement stops early, so the buffer never leaks.
void keysFinal(sqlite3_context *ctx)
{
    auto *acc = static_cast<Keys *>(sqlite3_aggregate_context(ctx, 0));
    if (!acc || !acc->values) {
        sqlite3_result_zeroblob(ctx, 0);
        return;
    }
    sqlite3_int64 *values = acc->values;
    acc->values = nullptr;
    sqlite3_result_blob64(ctx, values, acc->count * sizeof(sqlite3_int64), sqlite3_free);
}

} // namespace

void registerKeyList(sqlite3 *db)
{
    sqlite3_create_function(db, "qen_keys", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, keysStep, keysFinal);
}

} // namespace qen

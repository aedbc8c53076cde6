#pragma once

#include <optional>
#include <string_view>

struct sqlite3;

namespace qen::jet {

// cdate, cdbl and cint as the statements use them: a "yyyy-M-d" date becomes "yyyy-MM-dd" text,
// which orders and compares as a date; a text that does not convert fails the statement.
// datekey is cdate for lists: a text that is no date gives NULL (sorted below every date,
// outside every range) instead of failing.
void registerFunctions(sqlite3 *db);

struct Ymd { int year, month, day; };
std::optional<Ymd> parseDate(std::string_view text);
std::optional<long long> parseInt(std::string_view text);   // rounds halves to even, like the original
std::optional<double> parseDouble(std::string_view text);

} // namespace qen::jet

#pragma once

struct sqlite3;

namespace qen {

// qen_total(text, caption): the exact decimal sum of number texts (or numbers), as text; empty
// texts and NULLs count as 0, no rows give "0". Up to six decimals add exactly, in a 128-bit
// integer, so no count of entries can overflow it. A text that is no number fails the
// statement naming the caption and the text.
void registerDecimalTotal(sqlite3 *db);

// The select expression for the exact total of the deals' prices (`zjg`): NULL when no row holds
// a price, so "no deals" stays apart from a total of 0. The statistics and the goals show it.
// The prices are counted by a comparison: nullif would copy every price's text to return it.
inline constexpr const char *kDealPriceTotal =
    "case when count(case when zjg <> '' then 1 end) > 0 then qen_total(zjg, '成交价格') end";

} // namespace qen

-- The visit list counts a view's visits per category, lists a category's visits a part at a time
-- and orders a view by the date: with these it reads narrow index entries instead of every visit
-- row. The date is in the first index so a view's keys come without a row read.
CREATE INDEX IF NOT EXISTS bf_sfbf_bffl ON bf (sfbf, bffl, bfdate);
CREATE INDEX IF NOT EXISTS bf_bffl ON bf (bffl);

-- The home desktop lists the events of one day: those whose date text ends with the day's
-- "-M-D" (any year), and the lunar ones by their lunar text. Without these every start reads
-- all event rows. The key is the text's "-M-D" ending when it has one of one- or two-digit
-- numbers, so it equals "-M-D" exactly when the text ends with it. Only the engine's own
-- functions, so any SQLite tool can read and write the file. Each holds the lunar flag too, so the
-- keys of the day's events come from the index alone.
CREATE INDEX IF NOT EXISTS sj_monthday ON sj ((CASE WHEN txdate GLOB '*-[0-9]-[0-9]' THEN substr(txdate, -4) WHEN txdate GLOB '*-[0-9]-[0-9][0-9]' OR txdate GLOB '*-[0-9][0-9]-[0-9]' THEN substr(txdate, -5) WHEN txdate GLOB '*-[0-9][0-9]-[0-9][0-9]' THEN substr(txdate, -6) END), sfll);
CREATE INDEX IF NOT EXISTS sj_ll ON sj (ll, sfll);

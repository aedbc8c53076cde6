-- The home desktop lists the events of one day: those whose date text ends with the day's
-- "-M-D" (any year), and the lunar ones by their lunar text. Without these every start reads
-- all event rows. The key is the text's "-M-D" ending when it has one of one- or two-digit
-- numbers, so it equals "-M-D" exactly when the text ends with it. Only the engine's own
-- functions, so any SQLite tool can read and write the file. Each holds the lunar flag too, so the
-- keys of the day's events come from the index alone.
CREATE INDEX IF NOT EXISTS sj_monthday ON sj ((CASE WHEN txdate GLOB '*-[0-9]-[0-9]' THEN substr(txdate, -4) WHEN txdate GLOB '*-[0-9]-[0-9][0-9]' OR txdate GLOB '*-[0-9][0-9]-[0-9]' THEN substr(txdate, -5) WHEN txdate GLOB '*-[0-9][0-9]-[0-9][0-9]' THEN substr(txdate, -6) END), sfll);
CREATE INDEX IF NOT EXISTS sj_ll ON sj (ll, sfll);

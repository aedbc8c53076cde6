-- The home desktop lists a day's visits and reminders in the order of their hour at every start.
-- With the hour's number in the index the list's keys come in that order from the index alone;
-- otherwise every row of the day is read from all over a large file first. The engine recognises
-- the expression only as the lists write it, letters' case included, and with the hour column's
-- collation, which the cast passes on. The key next keeps entries of the same hour in the order
-- they were made, and the hour itself last lets the index answer without a row.
-- Only the engine's own functions, so any SQLite tool can read and write the file.
CREATE INDEX IF NOT EXISTS bf_bfdate_hour ON bf (bfdate, cast(hour as integer) COLLATE NOCASE, qenid, hour) WHERE bfdate IS NOT NULL;
CREATE INDEX IF NOT EXISTS qt_qtdate_hour ON qt (qtdate, cast(hour as integer) COLLATE NOCASE, qenid, hour) WHERE qtdate IS NOT NULL;

-- The home desktop lists the visits and reminders of one day; without these every start reads
-- all visit rows. Partial, so only statements that name a date use them: lists ordered by date
-- keep the order of their ties (an index read backwards would reverse it).
CREATE INDEX IF NOT EXISTS bf_bfdate ON bf (bfdate) WHERE bfdate IS NOT NULL;
CREATE INDEX IF NOT EXISTS qt_qtdate ON qt (qtdate) WHERE qtdate IS NOT NULL;

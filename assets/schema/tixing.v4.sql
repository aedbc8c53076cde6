-- The visit list counts a view's visits per category, lists a category's visits a part at a time
-- and orders a view by the date: with these it reads narrow index entries instead of every visit
-- row. The date is in the first index so a view's keys come without a row read.
CREATE INDEX IF NOT EXISTS bf_sfbf_bffl ON bf (sfbf, bffl, bfdate);
CREATE INDEX IF NOT EXISTS bf_bffl ON bf (bffl);

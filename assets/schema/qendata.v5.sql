-- Counting the customers (the customer desktop's pages, the home desktop's statistics line, the
-- goal view) reads the narrowest index of the table. This one holds only the key: half as wide
-- as the category index the count read before, so a million customers' count reads about 11 MB
-- instead of 24, which the main connection's page cache keeps between counts.
CREATE INDEX IF NOT EXISTS Customer_qenid ON Customer (qenid);

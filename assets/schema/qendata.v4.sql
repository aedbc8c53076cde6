-- The customer desktop finds a customer by name (a tree node, a related customer); the quick
-- search reads only these columns and the key, which this narrow index holds: scanning it instead
-- of the 5 KB customer rows reads a fiftieth of the file.
CREATE INDEX IF NOT EXISTS Customer_search ON Customer (name, phoneHome, phoneOffice, sj, email, compname);
-- The customer summary lists each table's rows of one customer.
CREATE INDEX IF NOT EXISTS gmcp_cid ON gmcp (cid);
CREATE INDEX IF NOT EXISTS fk_cid ON fk (cid);
CREATE INDEX IF NOT EXISTS file_cid ON file (cid);
CREATE INDEX IF NOT EXISTS newlxfs_cid ON newlxfs (cid);
CREATE INDEX IF NOT EXISTS xggh_zid ON xggh (zid);
-- The goal view counts the customers created and the deals made in a period. A date text in the
-- usual "yyyy-M-d" form has a sortable "yyyy-MM-dd" key in these indexes; any other text (empty,
-- impossible, another form) has none and is read through the text kept beside it. Only the
-- engine's own functions, so any SQLite tool can read and write the file.
CREATE INDEX IF NOT EXISTS Customer_bornAdd_day ON Customer ((CASE WHEN bornAdd GLOB '[1-9][0-9][0-9][0-9]-[0-9]-[0-9]' OR bornAdd GLOB '[1-9][0-9][0-9][0-9]-[0-9]-[0-9][0-9]' OR bornAdd GLOB '[1-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9]' OR bornAdd GLOB '[1-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' THEN (CASE WHEN date(julianday(printf('%s-%02d-%02d', substr(bornAdd, 1, 4), CAST(substr(bornAdd, 6) AS INTEGER), CAST(substr(bornAdd, 8 + (substr(bornAdd, 7, 1) <> '-')) AS INTEGER)))) = printf('%s-%02d-%02d', substr(bornAdd, 1, 4), CAST(substr(bornAdd, 6) AS INTEGER), CAST(substr(bornAdd, 8 + (substr(bornAdd, 7, 1) <> '-')) AS INTEGER)) THEN printf('%s-%02d-%02d', substr(bornAdd, 1, 4), CAST(substr(bornAdd, 6) AS INTEGER), CAST(substr(bornAdd, 8 + (substr(bornAdd, 7, 1) <> '-')) AS INTEGER)) END) END), bornAdd);
CREATE INDEX IF NOT EXISTS gmcp_cjdate_day ON gmcp ((CASE WHEN cjdate GLOB '[1-9][0-9][0-9][0-9]-[0-9]-[0-9]' OR cjdate GLOB '[1-9][0-9][0-9][0-9]-[0-9]-[0-9][0-9]' OR cjdate GLOB '[1-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9]' OR cjdate GLOB '[1-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' THEN (CASE WHEN date(julianday(printf('%s-%02d-%02d', substr(cjdate, 1, 4), CAST(substr(cjdate, 6) AS INTEGER), CAST(substr(cjdate, 8 + (substr(cjdate, 7, 1) <> '-')) AS INTEGER)))) = printf('%s-%02d-%02d', substr(cjdate, 1, 4), CAST(substr(cjdate, 6) AS INTEGER), CAST(substr(cjdate, 8 + (substr(cjdate, 7, 1) <> '-')) AS INTEGER)) THEN printf('%s-%02d-%02d', substr(cjdate, 1, 4), CAST(substr(cjdate, 6) AS INTEGER), CAST(substr(cjdate, 8 + (substr(cjdate, 7, 1) <> '-')) AS INTEGER)) END) END), cjdate, zjg);

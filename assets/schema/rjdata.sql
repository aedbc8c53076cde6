-- Sales diary (rjdata.mdb).

-- Diary entries; rjdate is a "yyyy-M-d" date text.
CREATE TABLE rj (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    rjdate TEXT(50) COLLATE NOCASE CHECK (length(rjdate) <= 50),
    title TEXT(50) COLLATE NOCASE CHECK (length(title) <= 50),
    rjlr TEXT COLLATE NOCASE,
    rjtime TEXT(50) COLLATE NOCASE CHECK (length(rjtime) <= 50),
    xq TEXT(50) COLLATE NOCASE CHECK (length(xq) <= 50)
);

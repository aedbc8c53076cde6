-- Second ledger file (Quiz.mdb): opened by the ledger at start, never read.

CREATE TABLE skin (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT(50) COLLATE NOCASE CHECK (length(title) <= 50),
    action TEXT(50) COLLATE NOCASE CHECK (length(action) <= 50)
);

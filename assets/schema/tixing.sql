-- Reminders: visit plans, schedule entries, visit purposes, event names, customer events, motivation phrases (tixing.mdb).

-- Visit plans; a plan starts as not done.
CREATE TABLE bf (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cid TEXT(50) COLLATE NOCASE CHECK (length(cid) <= 50),
    custom TEXT(50) COLLATE NOCASE CHECK (length(custom) <= 50),
    bffl TEXT(50) COLLATE NOCASE CHECK (length(bffl) <= 50),
    bfdate TEXT(50) COLLATE NOCASE CHECK (length(bfdate) <= 50),
    hour TEXT(50) COLLATE NOCASE CHECK (length(hour) <= 50),
    fen TEXT(50) COLLATE NOCASE CHECK (length(fen) <= 50),
    bfmd TEXT(50) COLLATE NOCASE CHECK (length(bfmd) <= 50),
    bftx TEXT(50) COLLATE NOCASE CHECK (length(bftx) <= 50),
    bftian TEXT(50) COLLATE NOCASE CHECK (length(bftian) <= 50),
    sfbf TEXT(50) COLLATE NOCASE DEFAULT '否' CHECK (length(sfbf) <= 50),
    bfjl TEXT COLLATE NOCASE
);

-- Schedule entries.
CREATE TABLE qt (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    qtsj TEXT(50) COLLATE NOCASE CHECK (length(qtsj) <= 50),
    qtdate TEXT(50) COLLATE NOCASE CHECK (length(qtdate) <= 50),
    hour TEXT(50) COLLATE NOCASE CHECK (length(hour) <= 50),
    fen TEXT(50) COLLATE NOCASE CHECK (length(fen) <= 50),
    qttx TEXT(50) COLLATE NOCASE CHECK (length(qttx) <= 50),
    qtlr TEXT COLLATE NOCASE
);

-- Visit purposes.
CREATE TABLE bfmd (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    bfmd TEXT(50) COLLATE NOCASE CHECK (length(bfmd) <= 50)
);

-- Event names.
CREATE TABLE fl (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    fl TEXT(50) COLLATE NOCASE CHECK (length(fl) <= 50)
);

-- Customer events; ll is the lunar month-and-day text.
CREATE TABLE sj (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cun TEXT(50) COLLATE NOCASE CHECK (length(cun) <= 50),
    cid TEXT(50) COLLATE NOCASE CHECK (length(cid) <= 50),
    fl TEXT(50) COLLATE NOCASE CHECK (length(fl) <= 50),
    tx TEXT(50) COLLATE NOCASE CHECK (length(tx) <= 50),
    yxj TEXT(50) COLLATE NOCASE CHECK (length(yxj) <= 50),
    bz TEXT COLLATE NOCASE,
    txdate TEXT(50) COLLATE NOCASE CHECK (length(txdate) <= 50),
    ll TEXT(20) COLLATE NOCASE CHECK (length(ll) <= 20),
    sfll TEXT(5) COLLATE NOCASE CHECK (length(sfll) <= 5)
);

-- Motivation phrases, shown in table order.
CREATE TABLE title (
    Qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    lr TEXT(255) COLLATE NOCASE CHECK (length(lr) <= 255)
);

-- Income and expense ledger (szdata.mdb).

-- Entries: 时间 is a "yyyy-M-d" date text (ordered through cdate); amounts are numbers, an empty amount is NULL; fl is the first-level category's qenid as text.
CREATE TABLE 收支表 (
    编号 INTEGER PRIMARY KEY AUTOINCREMENT,
    时间 TEXT(50) COLLATE NOCASE CHECK (length(时间) <= 50),
    活动类型 TEXT(50) COLLATE NOCASE CHECK (length(活动类型) <= 50),
    往来单位 TEXT(50) COLLATE NOCASE CHECK (length(往来单位) <= 50),
    帐户 TEXT(50) COLLATE NOCASE CHECK (length(帐户) <= 50),
    经办人 TEXT(50) COLLATE NOCASE CHECK (length(经办人) <= 50),
    流入 REAL CHECK (流入 IS NULL OR typeof(流入) IN ('integer', 'real')),
    流出 REAL CHECK (流出 IS NULL OR typeof(流出) IN ('integer', 'real')),
    说明 TEXT COLLATE NOCASE,
    fl TEXT(50) COLLATE NOCASE CHECK (length(fl) <= 50)
);

-- First-level categories.
CREATE TABLE fl (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    fl TEXT(50) COLLATE NOCASE CHECK (length(fl) <= 50)
);

-- Second-level categories; fl is the owning first-level qenid as text. The key lets the pickers edit and delete rows.
CREATE TABLE 收支类型 (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    收支类型 TEXT(50) COLLATE NOCASE CHECK (length(收支类型) <= 50),
    fl TEXT(50) COLLATE NOCASE CHECK (length(fl) <= 50)
);

-- Counterparties; keyed so the picker can edit and delete them.
CREATE TABLE 收支往来单位 (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    往来单位 TEXT(50) COLLATE NOCASE CHECK (length(往来单位) <= 50)
);

-- Accounts; keyed so the picker can edit and delete them.
CREATE TABLE 收支帐户 (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    帐户 TEXT(50) COLLATE NOCASE CHECK (length(帐户) <= 50)
);

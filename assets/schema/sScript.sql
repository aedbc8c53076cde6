-- Sales scripts (sScript.mdb).

CREATE TABLE ss (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    ssdate TEXT(50) COLLATE NOCASE CHECK (length(ssdate) <= 50),
    ssdd TEXT(50) COLLATE NOCASE CHECK (length(ssdd) <= 50),
    ssrw TEXT(50) COLLATE NOCASE CHECK (length(ssrw) <= 50),
    sswt TEXT(255) COLLATE NOCASE CHECK (length(sswt) <= 255),
    ssbz TEXT COLLATE NOCASE,
    sshd TEXT COLLATE NOCASE
);

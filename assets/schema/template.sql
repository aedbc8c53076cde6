-- Word templates and the placeholder catalogue (template.mdb).

-- Templates; dir is the file relative to the program folder, Fname the file name without extension.
CREATE TABLE Temp (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    sm TEXT(150) COLLATE NOCASE CHECK (length(sm) <= 150),
    lb TEXT(50) COLLATE NOCASE CHECK (length(lb) <= 50),
    dir TEXT(200) COLLATE NOCASE CHECK (length(dir) <= 200),
    Fname TEXT(50) COLLATE NOCASE CHECK (length(Fname) <= 50)
);

-- Categories offered when a template is created (read only).
CREATE TABLE Templb (
    lb TEXT(50) COLLATE NOCASE CHECK (length(lb) <= 50)
);

-- Which placeholder table (Tname) a template kind (lb) uses, and the main-database table (bname) that supplies its values (read only).
CREATE TABLE Tword (
    lb TEXT(50) COLLATE NOCASE CHECK (length(lb) <= 50),
    Tname TEXT(50) COLLATE NOCASE CHECK (length(Tname) <= 50),
    bname TEXT(50) COLLATE NOCASE CHECK (length(bname) <= 50)
);

-- Placeholder tables: Tname is the word written in a template, Fname the source column whose value replaces it.
CREATE TABLE Tcustom (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    Tname TEXT(50) COLLATE NOCASE CHECK (length(Tname) <= 50),
    sm TEXT(100) COLLATE NOCASE CHECK (length(sm) <= 100),
    Fname TEXT(50) COLLATE NOCASE CHECK (length(Fname) <= 50)
);

CREATE TABLE Tfk (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    Tname TEXT(50) COLLATE NOCASE CHECK (length(Tname) <= 50),
    sm TEXT(100) COLLATE NOCASE CHECK (length(sm) <= 100),
    Fname TEXT(50) COLLATE NOCASE CHECK (length(Fname) <= 50)
);

CREATE TABLE Tgmcp1 (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    Tname TEXT(50) COLLATE NOCASE CHECK (length(Tname) <= 50),
    sm TEXT(100) COLLATE NOCASE CHECK (length(sm) <= 100),
    Fname TEXT(50) COLLATE NOCASE CHECK (length(Fname) <= 50)
);

CREATE TABLE Tnewlxfs (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    Tname TEXT(50) COLLATE NOCASE CHECK (length(Tname) <= 50),
    sm TEXT(100) COLLATE NOCASE CHECK (length(sm) <= 100),
    Fname TEXT(50) COLLATE NOCASE CHECK (length(Fname) <= 50)
);

CREATE TABLE Tcp (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    Tname TEXT(50) COLLATE NOCASE CHECK (length(Tname) <= 50),
    sm TEXT(100) COLLATE NOCASE CHECK (length(sm) <= 100),
    Fname TEXT(50) COLLATE NOCASE CHECK (length(Fname) <= 50)
);

CREATE TABLE Tgmcp2 (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    Tname TEXT(50) COLLATE NOCASE CHECK (length(Tname) <= 50),
    sm TEXT(100) COLLATE NOCASE CHECK (length(sm) <= 100),
    Fname TEXT(50) COLLATE NOCASE CHECK (length(Fname) <= 50)
);

CREATE TABLE Tcpzl (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    Tname TEXT(50) COLLATE NOCASE CHECK (length(Tname) <= 50),
    sm TEXT(100) COLLATE NOCASE CHECK (length(sm) <= 100),
    Fname TEXT(50) COLLATE NOCASE CHECK (length(Fname) <= 50)
);

-- The list of installed skins (skin.mdb); action is the skin's folder under QenSkin.

CREATE TABLE title (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT(50) COLLATE NOCASE CHECK (length(title) <= 50),
    action TEXT(50) COLLATE NOCASE CHECK (length(action) <= 50)
);

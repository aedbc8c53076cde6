-- Places where customers live (city.mdb).

CREATE TABLE city (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    city TEXT(50) COLLATE NOCASE CHECK (length(city) <= 50)
);

-- Shipped rows of the skin list (skin.mdb): one row per skin folder installed under QenSkin.

INSERT INTO title (title, action) VALUES ('经典蓝', 'Default');
INSERT INTO title (title, action) VALUES ('海洋', 'Ocean');

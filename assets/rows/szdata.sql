-- Shipped rows of the ledger (szdata.mdb): first-level categories, their second-level
-- categories (fl = the first-level qenid as text) and two accounts. Entries and
-- counterparties start empty.

INSERT INTO fl (qenid, fl) VALUES (1, '收入');
INSERT INTO fl (qenid, fl) VALUES (2, '支出');

INSERT INTO 收支类型 (收支类型, fl) VALUES ('销售收入', '1');
INSERT INTO 收支类型 (收支类型, fl) VALUES ('服务收入', '1');
INSERT INTO 收支类型 (收支类型, fl) VALUES ('其他收入', '1');
INSERT INTO 收支类型 (收支类型, fl) VALUES ('采购支出', '2');
INSERT INTO 收支类型 (收支类型, fl) VALUES ('差旅费', '2');
INSERT INTO 收支类型 (收支类型, fl) VALUES ('招待费', '2');
INSERT INTO 收支类型 (收支类型, fl) VALUES ('办公费', '2');
INSERT INTO 收支类型 (收支类型, fl) VALUES ('工资', '2');
INSERT INTO 收支类型 (收支类型, fl) VALUES ('其他支出', '2');

INSERT INTO 收支帐户 (帐户) VALUES ('现金');
INSERT INTO 收支帐户 (帐户) VALUES ('银行');

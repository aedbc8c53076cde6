-- Shipped rows of the main database (qendata.mdb): the lookup lists. Accounts, customers and
-- the company profile start empty: the first start creates the first account, the first save
-- of the company window creates its row.

INSERT INTO fl (fl) VALUES ('重要客户');
INSERT INTO fl (fl) VALUES ('普通客户');
INSERT INTO fl (fl) VALUES ('潜在客户');
INSERT INTO fl (fl) VALUES ('合作伙伴');
INSERT INTO fl (fl) VALUES ('供应商');

INSERT INTO cfl (fl) VALUES ('硬件产品');
INSERT INTO cfl (fl) VALUES ('软件产品');
INSERT INTO cfl (fl) VALUES ('服务项目');
INSERT INTO cfl (fl) VALUES ('其他产品');

INSERT INTO bz (bz) VALUES ('人民币');
INSERT INTO bz (bz) VALUES ('美元');
INSERT INTO bz (bz) VALUES ('欧元');
INSERT INTO bz (bz) VALUES ('港币');
INSERT INTO bz (bz) VALUES ('日元');

INSERT INTO bffl (bffl) VALUES ('电话拜访');
INSERT INTO bffl (bffl) VALUES ('上门拜访');
INSERT INTO bffl (bffl) VALUES ('邮件联系');
INSERT INTO bffl (bffl) VALUES ('会议洽谈');

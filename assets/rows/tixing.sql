-- Shipped rows of the reminder database (tixing.mdb): visit purposes, event names and a few
-- motivation phrases. Visits, schedule entries and customer events start empty.

INSERT INTO bfmd (bfmd) VALUES ('产品介绍');
INSERT INTO bfmd (bfmd) VALUES ('商务洽谈');
INSERT INTO bfmd (bfmd) VALUES ('签订合同');
INSERT INTO bfmd (bfmd) VALUES ('售后服务');
INSERT INTO bfmd (bfmd) VALUES ('客户回访');
INSERT INTO bfmd (bfmd) VALUES ('催收货款');

INSERT INTO fl (fl) VALUES ('生日');
INSERT INTO fl (fl) VALUES ('结婚纪念日');
INSERT INTO fl (fl) VALUES ('公司周年庆');
INSERT INTO fl (fl) VALUES ('合同到期');
INSERT INTO fl (fl) VALUES ('传统节日');

INSERT INTO title (lr) VALUES ('今天的努力，是明天的收获。');
INSERT INTO title (lr) VALUES ('每一次拒绝，都让我离成交更近一步。');
INSERT INTO title (lr) VALUES ('态度决定高度，细节决定成败。');
INSERT INTO title (lr) VALUES ('相信自己，我一定能做到！');
INSERT INTO title (lr) VALUES ('用心对待每一位客户，客户就会用心回报你。');

-- Shipped rows of the template store (template.mdb): template categories, the pairing of
-- placeholder tables with their main-database tables, and the placeholder words. Placeholder
-- words start with "Q_" so they do not occur in ordinary text; Fname is a column of the
-- source table. The template list starts empty.

INSERT INTO Templb (lb) VALUES ('客户资料');
INSERT INTO Templb (lb) VALUES ('产品资料');

-- Filled in this order: the single-row source first, then the child rows, then the company.
INSERT INTO Tword (lb, Tname, bname) VALUES ('custom', 'Tcustom', 'customer');
INSERT INTO Tword (lb, Tname, bname) VALUES ('custom', 'Tfk', 'fk');
INSERT INTO Tword (lb, Tname, bname) VALUES ('custom', 'Tgmcp1', 'gmcp');
INSERT INTO Tword (lb, Tname, bname) VALUES ('custom', 'Tnewlxfs', 'newlxfs');
INSERT INTO Tword (lb, Tname, bname) VALUES ('custom', 'Tcpzl', 'cpzl');
INSERT INTO Tword (lb, Tname, bname) VALUES ('cp', 'Tcp', 'cp');
INSERT INTO Tword (lb, Tname, bname) VALUES ('cp', 'Tgmcp2', 'gmcp');
INSERT INTO Tword (lb, Tname, bname) VALUES ('cp', 'Tcpzl', 'cpzl');

-- 客户资料: the chosen customer.
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khbh', '客户编号', 'qenid');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khxm', '客户姓名', 'name');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khnc', '客户昵称', 'nickname');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khxb', '性别', 'sex');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khzw', '职位', 'zhicheng');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khgs', '所在公司', 'compname');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khgsdz', '公司地址', 'compAdd');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khzz', '住址', 'homeAdd');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khdhg', '电话(公)', 'phoneOffice');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khdhs', '电话(私)', 'phoneHome');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khsj', '移动电话', 'sj');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khcz', '传真', 'cz');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khyx', '电子信箱', 'email');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khyb', '邮编', 'yb');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khjg', '籍贯', 'chushi');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khszd', '所在地', 'jiguan');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khfl', '客户分类', 'fl');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khsg', '身高', 'high');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khtz', '体重', 'weight');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khtezheng', '客户特征', 'tezheng');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khjdrq', '建档日期', 'bornAdd');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khgz', '高中名称', 'shschool');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khdx', '大学名称', 'collegename');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khxw', '学位', 'degree');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khbyrq', '毕业日期', 'fschooltime');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khhy', '婚姻状况', 'hyzk');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khpoxm', '配偶姓名', 'poxm');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khznxm', '子女姓名', 'zlzl');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khjhjn', '结婚纪念日', 'jhjlr');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khgyrq', '受雇时间', 'sgsj');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khsrrq', '上任日期', 'rg');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khszzw', '所任职位', 'szzw');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khsh', '嗜好与娱乐', 'shyyl');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khht', '喜欢的话题', 'xhdht');
INSERT INTO Tcustom (Tname, sm, Fname) VALUES ('Q_khqt', '其他', 'qita');

-- 客户反馈: the k-th feedback of the customer fills the k-th occurrence.
INSERT INTO Tfk (Tname, sm, Fname) VALUES ('Q_fkr', '反馈人', 'fkr');
INSERT INTO Tfk (Tname, sm, Fname) VALUES ('Q_fkmyd', '满意度', 'manyi');
INSERT INTO Tfk (Tname, sm, Fname) VALUES ('Q_fkrq', '反馈日期', 'fkdate');
INSERT INTO Tfk (Tname, sm, Fname) VALUES ('Q_fknr', '反馈内容', 'fkxx');

-- 客户购买记录: the customer's deals, one per occurrence.
INSERT INTO Tgmcp1 (Tname, sm, Fname) VALUES ('Q_gmcp', '购买产品', 'gmcp');
INSERT INTO Tgmcp1 (Tname, sm, Fname) VALUES ('Q_gmsl', '数量', 'sl');
INSERT INTO Tgmcp1 (Tname, sm, Fname) VALUES ('Q_gmdj', '单价', 'cjjg');
INSERT INTO Tgmcp1 (Tname, sm, Fname) VALUES ('Q_gmzj', '成交价格', 'zjg');
INSERT INTO Tgmcp1 (Tname, sm, Fname) VALUES ('Q_gmbz', '币种', 'cjbz');
INSERT INTO Tgmcp1 (Tname, sm, Fname) VALUES ('Q_gmrq', '成交时间', 'cjdate');
INSERT INTO Tgmcp1 (Tname, sm, Fname) VALUES ('Q_gmfj', '附加信息', 'fjxx');

-- 客户新的联系方式: the customer's extra contact methods, one per occurrence.
INSERT INTO Tnewlxfs (Tname, sm, Fname) VALUES ('Q_lxfs', '联系方式(如QQ、MSN)', 'lxfs');
INSERT INTO Tnewlxfs (Tname, sm, Fname) VALUES ('Q_lxdm', '号码或地址', 'lr');

-- 产品资料: the chosen product.
INSERT INTO Tcp (Tname, sm, Fname) VALUES ('Q_cpbh', '产品编号', 'cpbh');
INSERT INTO Tcp (Tname, sm, Fname) VALUES ('Q_cpmc', '产品名称', 'cpname');
INSERT INTO Tcp (Tname, sm, Fname) VALUES ('Q_cpjg', '价格', 'cpjg');
INSERT INTO Tcp (Tname, sm, Fname) VALUES ('Q_cpbz', '币种', 'cpjgb');
INSERT INTO Tcp (Tname, sm, Fname) VALUES ('Q_cpfl', '产品类别', 'cpfl');
INSERT INTO Tcp (Tname, sm, Fname) VALUES ('Q_cpjs', '产品介绍', 'cpjs');
INSERT INTO Tcp (Tname, sm, Fname) VALUES ('Q_cpyd', '销售要点', 'cpcs');
INSERT INTO Tcp (Tname, sm, Fname) VALUES ('Q_cpfx', '优劣分析', 'cpfx');

-- 产品销售记录: the product's deals, one per occurrence.
INSERT INTO Tgmcp2 (Tname, sm, Fname) VALUES ('Q_xsgmr', '购买人', 'name');
INSERT INTO Tgmcp2 (Tname, sm, Fname) VALUES ('Q_xsrq', '成交时间', 'cjdate');
INSERT INTO Tgmcp2 (Tname, sm, Fname) VALUES ('Q_xssl', '数量', 'sl');
INSERT INTO Tgmcp2 (Tname, sm, Fname) VALUES ('Q_xsdj', '单价', 'cjjg');
INSERT INTO Tgmcp2 (Tname, sm, Fname) VALUES ('Q_xszj', '成交价格', 'zjg');
INSERT INTO Tgmcp2 (Tname, sm, Fname) VALUES ('Q_xsbz', '币种', 'cjbz');
INSERT INTO Tgmcp2 (Tname, sm, Fname) VALUES ('Q_xsfj', '附加信息', 'fjxx');

-- 公司信息: the own company, in templates of both kinds.
INSERT INTO Tcpzl (Tname, sm, Fname) VALUES ('Q_gsmc', '公司名称', 'cpname');
INSERT INTO Tcpzl (Tname, sm, Fname) VALUES ('Q_gsdz', '公司地址', 'cpdz');
INSERT INTO Tcpzl (Tname, sm, Fname) VALUES ('Q_gsyb', '邮编', 'cpyb');
INSERT INTO Tcpzl (Tname, sm, Fname) VALUES ('Q_gsdh', '联系电话', 'cpphone');
INSERT INTO Tcpzl (Tname, sm, Fname) VALUES ('Q_gsjs', '公司基本介绍', 'cpgs');
INSERT INTO Tcpzl (Tname, sm, Fname) VALUES ('Q_gsys', '公司优劣分析', 'cpys');

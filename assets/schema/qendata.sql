-- Customers and their child records, products, deals, feedback, goals and login accounts (qendata.mdb).

-- Customers: contact data and the profile questionnaire; sfcj starts as "0" (no deal yet).
CREATE TABLE Customer (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT(50) COLLATE NOCASE CHECK (length(name) <= 50),
    nickname TEXT(50) COLLATE NOCASE CHECK (length(nickname) <= 50),
    zhicheng TEXT(50) COLLATE NOCASE CHECK (length(zhicheng) <= 50),
    compname TEXT(50) COLLATE NOCASE CHECK (length(compname) <= 50),
    compAdd TEXT(50) COLLATE NOCASE CHECK (length(compAdd) <= 50),
    homeAdd TEXT(50) COLLATE NOCASE CHECK (length(homeAdd) <= 50),
    phoneOffice TEXT(50) COLLATE NOCASE CHECK (length(phoneOffice) <= 50),
    phoneHome TEXT(50) COLLATE NOCASE CHECK (length(phoneHome) <= 50),
    sj TEXT(50) COLLATE NOCASE CHECK (length(sj) <= 50),
    chushi TEXT COLLATE NOCASE,
    high TEXT COLLATE NOCASE,
    weight TEXT COLLATE NOCASE,
    tezheng TEXT COLLATE NOCASE,
    fcs INTEGER,
    yb TEXT COLLATE NOCASE,
    email TEXT COLLATE NOCASE,
    shschool TEXT COLLATE NOCASE,
    collegename TEXT COLLATE NOCASE,
    degree TEXT COLLATE NOCASE,
    collegeaward TEXT COLLATE NOCASE,
    gschool TEXT COLLATE NOCASE,
    dxxdh TEXT COLLATE NOCASE,
    scyd TEXT COLLATE NOCASE,
    kwhd TEXT COLLATE NOCASE,
    isdegree TEXT COLLATE NOCASE,
    otherdegree TEXT COLLATE NOCASE,
    bybz TEXT COLLATE NOCASE,
    txjj TEXT COLLATE NOCASE,
    bytd TEXT COLLATE NOCASE,
    hyzk TEXT COLLATE NOCASE,
    poxm TEXT COLLATE NOCASE,
    pojycd TEXT COLLATE NOCASE,
    poxq TEXT COLLATE NOCASE,
    zlzl TEXT COLLATE NOCASE,
    zlxh TEXT COLLATE NOCASE,
    zlyear TEXT COLLATE NOCASE,
    zljy TEXT COLLATE NOCASE,
    khqyggz TEXT COLLATE NOCASE,
    gsmc TEXT COLLATE NOCASE,
    gsdz TEXT COLLATE NOCASE,
    sgzx TEXT COLLATE NOCASE,
    mqqzx TEXT COLLATE NOCASE,
    zx TEXT COLLATE NOCASE,
    mytt TEXT COLLATE NOCASE,
    dwxz TEXT COLLATE NOCASE,
    szzw TEXT COLLATE NOCASE,
    sfgw TEXT COLLATE NOCASE,
    qitaywlx TEXT COLLATE NOCASE,
    gxlh TEXT COLLATE NOCASE,
    yuanyin TEXT COLLATE NOCASE,
    liaojie TEXT COLLATE NOCASE,
    hzlx TEXT COLLATE NOCASE,
    gxxz TEXT COLLATE NOCASE,
    khdzjgstd TEXT COLLATE NOCASE,
    cqsymb TEXT COLLATE NOCASE,
    dqsymb TEXT COLLATE NOCASE,
    qxqt TEXT COLLATE NOCASE,
    khthink TEXT COLLATE NOCASE,
    whythink TEXT COLLATE NOCASE,
    khhssrjlb TEXT COLLATE NOCASE,
    cyzzzhd TEXT COLLATE NOCASE,
    zd TEXT COLLATE NOCASE,
    dkhzyx TEXT COLLATE NOCASE,
    sfrzsqhd TEXT COLLATE NOCASE,
    rhcy TEXT COLLATE NOCASE,
    zjxy TEXT COLLATE NOCASE,
    sfrz TEXT COLLATE NOCASE,
    dbkhbytl TEXT COLLATE NOCASE,
    khdsmzt TEXT COLLATE NOCASE,
    bl TEXT COLLATE NOCASE,
    yjxg TEXT COLLATE NOCASE,
    ssjl TEXT COLLATE NOCASE,
    fenliang TEXT COLLATE NOCASE,
    sffdh TEXT COLLATE NOCASE,
    sfxy TEXT COLLATE NOCASE,
    rfsffdbrxy TEXT COLLATE NOCASE,
    zphrcadd TEXT COLLATE NOCASE,
    wcadd TEXT COLLATE NOCASE,
    zphcs TEXT COLLATE NOCASE,
    sffdbrqk TEXT COLLATE NOCASE,
    shyyl TEXT COLLATE NOCASE,
    xdsms TEXT COLLATE NOCASE,
    xhddjfs TEXT COLLATE NOCASE,
    xhgcdyd TEXT COLLATE NOCASE,
    czcp TEXT COLLATE NOCASE,
    xhdht TEXT COLLATE NOCASE,
    xhyqsmrzy TEXT COLLATE NOCASE,
    xhbzxrzs TEXT COLLATE NOCASE,
    xingrongkh TEXT COLLATE NOCASE,
    khzdy TEXT COLLATE NOCASE,
    khcqgrmb TEXT COLLATE NOCASE,
    qhnowgrmb TEXT COLLATE NOCASE,
    ddll TEXT COLLATE NOCASE,
    yzr TEXT COLLATE NOCASE,
    sfxgbxg TEXT COLLATE NOCASE,
    sftbzy TEXT COLLATE NOCASE,
    zwzx TEXT COLLATE NOCASE,
    ddg TEXT COLLATE NOCASE,
    gjwt TEXT COLLATE NOCASE,
    gljc TEXT COLLATE NOCASE,
    khct TEXT COLLATE NOCASE,
    rj TEXT COLLATE NOCASE,
    answerbetter TEXT COLLATE NOCASE,
    other TEXT COLLATE NOCASE,
    bornAdd TEXT(50) COLLATE NOCASE CHECK (length(bornAdd) <= 50),
    fschooltime TEXT(50) COLLATE NOCASE CHECK (length(fschooltime) <= 50),
    jhjlr TEXT(50) COLLATE NOCASE CHECK (length(jhjlr) <= 50),
    sgsj TEXT(50) COLLATE NOCASE CHECK (length(sgsj) <= 50),
    sex TEXT(50) COLLATE NOCASE CHECK (length(sex) <= 50),
    rg TEXT(50) COLLATE NOCASE CHECK (length(rg) <= 50),
    sfcj TEXT(50) COLLATE NOCASE DEFAULT '0' CHECK (length(sfcj) <= 50),
    cz TEXT(50) COLLATE NOCASE CHECK (length(cz) <= 50),
    fl TEXT COLLATE NOCASE,
    jiguan TEXT COLLATE NOCASE,
    bmp TEXT COLLATE NOCASE,
    qita TEXT COLLATE NOCASE
);

-- Customer categories.
CREATE TABLE fl (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    fl TEXT(50) COLLATE NOCASE CHECK (length(fl) <= 50)
);

-- Product categories.
CREATE TABLE cfl (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    fl TEXT(50) COLLATE NOCASE CHECK (length(fl) <= 50)
);

-- Currencies.
CREATE TABLE bz (
    bz TEXT(50) COLLATE NOCASE CHECK (length(bz) <= 50),
    qenid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Visit categories.
CREATE TABLE bffl (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    bffl TEXT(50) COLLATE NOCASE CHECK (length(bffl) <= 50)
);

-- Products.
CREATE TABLE cp (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cpname TEXT(50) COLLATE NOCASE CHECK (length(cpname) <= 50),
    cpbh TEXT(50) COLLATE NOCASE CHECK (length(cpbh) <= 50),
    cpjg TEXT(50) COLLATE NOCASE CHECK (length(cpjg) <= 50),
    cpjgb TEXT(50) COLLATE NOCASE CHECK (length(cpjgb) <= 50),
    cpfl TEXT(50) COLLATE NOCASE CHECK (length(cpfl) <= 50),
    img1 TEXT COLLATE NOCASE,
    img2 TEXT COLLATE NOCASE,
    cpjs TEXT(255) COLLATE NOCASE CHECK (length(cpjs) <= 255),
    cpfx TEXT COLLATE NOCASE,
    cpcs TEXT COLLATE NOCASE
);

-- Deals; quantities and prices are kept as the typed text.
CREATE TABLE gmcp (
    name TEXT(50) COLLATE NOCASE CHECK (length(name) <= 50),
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cjdate TEXT(50) COLLATE NOCASE CHECK (length(cjdate) <= 50),
    cid TEXT(50) COLLATE NOCASE CHECK (length(cid) <= 50),
    gmcp TEXT(50) COLLATE NOCASE CHECK (length(gmcp) <= 50),
    sl TEXT(8) COLLATE NOCASE CHECK (length(sl) <= 8),
    cjjg TEXT(50) COLLATE NOCASE CHECK (length(cjjg) <= 50),
    zjg TEXT(50) COLLATE NOCASE CHECK (length(zjg) <= 50),
    cjbz TEXT(50) COLLATE NOCASE CHECK (length(cjbz) <= 50),
    fjxx TEXT(255) COLLATE NOCASE CHECK (length(fjxx) <= 255)
);

-- Customer feedback.
CREATE TABLE fk (
    fkr TEXT(50) COLLATE NOCASE CHECK (length(fkr) <= 50),
    manyi TEXT(50) COLLATE NOCASE CHECK (length(manyi) <= 50),
    fkdate TEXT(50) COLLATE NOCASE CHECK (length(fkdate) <= 50),
    fkxx TEXT COLLATE NOCASE,
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cid TEXT(50) COLLATE NOCASE CHECK (length(cid) <= 50)
);

-- The user's own company: one row, created by the first save.
CREATE TABLE cpzl (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cpname TEXT(50) COLLATE NOCASE CHECK (length(cpname) <= 50),
    cpdz TEXT(100) COLLATE NOCASE CHECK (length(cpdz) <= 100),
    cpyb TEXT(50) COLLATE NOCASE CHECK (length(cpyb) <= 50),
    cpphone TEXT(50) COLLATE NOCASE CHECK (length(cpphone) <= 50),
    cpgs TEXT COLLATE NOCASE,
    cpys TEXT COLLATE NOCASE
);

-- Documents attached to customers.
CREATE TABLE file (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cid TEXT(50) COLLATE NOCASE CHECK (length(cid) <= 50),
    filename TEXT(255) COLLATE NOCASE CHECK (length(filename) <= 255),
    filedir TEXT(255) COLLATE NOCASE CHECK (length(filedir) <= 255),
    bz TEXT(255) COLLATE NOCASE CHECK (length(bz) <= 255)
);

-- Documents attached to products; cid is the product's key.
CREATE TABLE fileb (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cid TEXT(50) COLLATE NOCASE CHECK (length(cid) <= 50),
    filename TEXT(255) COLLATE NOCASE CHECK (length(filename) <= 255),
    filedir TEXT(255) COLLATE NOCASE CHECK (length(filedir) <= 255),
    bz TEXT(255) COLLATE NOCASE CHECK (length(bz) <= 255)
);

-- Login accounts.
CREATE TABLE mm (
    user TEXT(50) COLLATE NOCASE CHECK (length(user) <= 50),
    rmid INTEGER PRIMARY KEY AUTOINCREMENT,
    password TEXT COLLATE NOCASE,
    qianxian INTEGER
);

-- Extra contact methods of customers.
CREATE TABLE newlxfs (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cid TEXT(50) COLLATE NOCASE CHECK (length(cid) <= 50),
    lxfs TEXT(50) COLLATE NOCASE CHECK (length(lxfs) <= 50),
    lr TEXT(50) COLLATE NOCASE CHECK (length(lr) <= 50)
);

-- Related customers: cid is the related customer, zid the owner.
CREATE TABLE xggh (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    cid TEXT(50) COLLATE NOCASE CHECK (length(cid) <= 50),
    xggh TEXT(50) COLLATE NOCASE CHECK (length(xggh) <= 50),
    bz TEXT(255) COLLATE NOCASE CHECK (length(bz) <= 255),
    zid TEXT(50) COLLATE NOCASE CHECK (length(zid) <= 50)
);

-- Sales goals.
CREATE TABLE mbxt (
    Qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    bt TEXT(50) COLLATE NOCASE CHECK (length(bt) <= 50),
    cdate TEXT(12) COLLATE NOCASE CHECK (length(cdate) <= 12),
    daate TEXT(15) COLLATE NOCASE CHECK (length(daate) <= 15),
    jsdate TEXT(15) COLLATE NOCASE CHECK (length(jsdate) <= 15),
    khsl TEXT(5) COLLATE NOCASE CHECK (length(khsl) <= 5),
    xssl TEXT(20) COLLATE NOCASE CHECK (length(xssl) <= 20),
    ddsl TEXT(5) COLLATE NOCASE CHECK (length(ddsl) <= 5),
    bz TEXT(255) COLLATE NOCASE CHECK (length(bz) <= 255),
    zt TEXT(10) COLLATE NOCASE CHECK (length(zt) <= 10)
);

-- Competitor dossiers.
CREATE TABLE jzdata (
    qenid INTEGER PRIMARY KEY AUTOINCREMENT,
    jzcomname TEXT(100) COLLATE NOCASE CHECK (length(jzcomname) <= 100),
    jzcomzname TEXT(255) COLLATE NOCASE CHECK (length(jzcomzname) <= 255),
    jzcomdname TEXT COLLATE NOCASE,
    jzcomyess TEXT COLLATE NOCASE,
    jzcomshum TEXT COLLATE NOCASE,
    jzgongcdz TEXT COLLATE NOCASE,
    www TEXT(100) COLLATE NOCASE CHECK (length(www) <= 100),
    jzrenshu TEXT COLLATE NOCASE,
    jzfuudi TEXT COLLATE NOCASE,
    jzfuudiyiban TEXT COLLATE NOCASE,
    jzyiye TEXT COLLATE NOCASE,
    jzjirun TEXT COLLATE NOCASE,
    jzguoqbx TEXT COLLATE NOCASE,
    jzbuxcmoney TEXT COLLATE NOCASE,
    jzfuzai TEXT COLLATE NOCASE,
    jzmoneycuz TEXT COLLATE NOCASE,
    jzjiagup TEXT COLLATE NOCASE,
    jzjiagdown TEXT COLLATE NOCASE,
    jzjiagfy TEXT COLLATE NOCASE,
    jzgonghui TEXT COLLATE NOCASE,
    jzgongshiren TEXT COLLATE NOCASE,
    jzgongshisy TEXT COLLATE NOCASE,
    jzmubiao TEXT COLLATE NOCASE,
    jztebie TEXT COLLATE NOCASE,
    jzduanqi TEXT COLLATE NOCASE,
    jzchangqi TEXT COLLATE NOCASE,
    jzgongsdiwei TEXT COLLATE NOCASE,
    jzgonghgong TEXT COLLATE NOCASE,
    jznewcangp TEXT COLLATE NOCASE,
    jzpinjtime TEXT COLLATE NOCASE,
    jzfuwu TEXT COLLATE NOCASE,
    jzfuwyoud TEXT COLLATE NOCASE,
    jzfuwqed TEXT COLLATE NOCASE,
    jzjiejiec TEXT COLLATE NOCASE,
    jzguanxc TEXT COLLATE NOCASE,
    jzshenxc TEXT COLLATE NOCASE,
    jzzhensl TEXT COLLATE NOCASE,
    jzgongyzy TEXT COLLATE NOCASE,
    jzgongysy TEXT COLLATE NOCASE,
    jztamsheny TEXT COLLATE NOCASE,
    jztamxingx TEXT COLLATE NOCASE,
    jztamcx TEXT COLLATE NOCASE,
    jztamguanl TEXT COLLATE NOCASE,
    jztamkanfa TEXT COLLATE NOCASE,
    jzshenykanfa TEXT COLLATE NOCASE,
    jzwangrenqingbao TEXT COLLATE NOCASE,
    jzkefuxinz TEXT COLLATE NOCASE,
    jzqingbaoren TEXT COLLATE NOCASE,
    jzgongkanwm TEXT COLLATE NOCASE,
    jzbaogao TEXT COLLATE NOCASE,
    jzyaosmzy TEXT COLLATE NOCASE,
    jzzuosyren TEXT COLLATE NOCASE,
    jztamenyayix TEXT COLLATE NOCASE,
    jzwomenzuofa TEXT COLLATE NOCASE,
    jzshenyiqwhy TEXT COLLATE NOCASE,
    jzshihoujiant1 TEXT COLLATE NOCASE,
    jzshihoujiant2 TEXT COLLATE NOCASE,
    jzshihoujiant3 TEXT COLLATE NOCASE,
    jzshihoujiant4 TEXT COLLATE NOCASE,
    jzshihoujiant5 TEXT COLLATE NOCASE,
    jzhuijdate TEXT(50) COLLATE NOCASE CHECK (length(jzhuijdate) <= 50)
);

-- Remembered logins: only the hash of the random token kept in setup.ini, one row per account.
CREATE TABLE mmtoken (
    rmid INTEGER,
    tokenhash TEXT
);
CREATE INDEX mmtoken_rmid ON mmtoken (rmid);

/*
 * Opens five connections on fixed relative database files, builds each dataset as a child of this
 * object with its statement and, where a database and table are named, its column labels, then
 * sets display trims and opens a fixed subset. Order matters: datasets are built only after their
 * connections are opened, the trims are set only once every dataset exists, and the opening comes
 * last. The global DATA1 points at the newest instance until that instance is destroyed, and
 * dataset() finds any child by the name given to make.
 */
#include "TDATA1.h"
#include "DateText.h"
#include "FieldLabels.h"

QString TDATA1::allDealsSql()
{
    return QStringLiteral("select * from gmcp") + qen::DateText::newestFirst(QStringLiteral("cjdate"));
}

QString TDATA1::allFeedbackSql()
{
    return QStringLiteral("select * from fk") + qen::DateText::newestFirst(QStringLiteral("fkdate"));
}

// Null until a TDATA1 is constructed; each construction points it at the new object.
TDATA1 *DATA1 = nullptr;

using qen::Dataset;

namespace {
QString cut(const QString &text, int n)
{
    // A text shorter than n is returned whole, so "abc" with n = 17 stays "abc".
    return text.left(n);
}

QString withColon(const QString &hour)
{
    // An empty hour stays empty, so a blank cell shows no lone colon; "9" shows as "9：".
    return hour.isEmpty() ? QString() : hour + QStringLiteral("：");
}
} // namespace

TDATA1::TDATA1(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DATA1"));
    // Set before anything opens; the destructor clears it only while it still points here, so
    // destroying an older instance leaves a newer one reachable.
    DATA1 = this;
    // The paths are relative, so they resolve against the process's current folder.
    AC1.open(QStringLiteral("data/qendata.mdb"));
    AC2.open(QStringLiteral("data/city.mdb"));
    AC3.open(QStringLiteral("data/tixing.mdb"));
    AC4.open(QStringLiteral("data/sScript.mdb"));
    ac5.open(QStringLiteral("data/skin.mdb"));

    const QString selCustomer = QStringLiteral("select * from Customer");
    // A null table: a dataset without persistent fields, which takes any statement.
    custom = make(AC1, "custom", selCustomer, "qendata", "Customer");
    custom1 = make(AC1, "custom1", selCustomer, "qendata", "Customer");
    custom2 = make(AC1, "custom2", selCustomer, "qendata", "Customer");
    custom3 = make(AC1, "custom3", selCustomer, nullptr, nullptr);
    Temc = make(AC1, "Temc", selCustomer, nullptr, nullptr);
    chfl = make(AC1, "chfl", QStringLiteral("select * from fl"), "qendata", "fl");
    city = make(AC2, "city", QStringLiteral("select * from city"), "city", "city");
    cp = make(AC1, "cp", QStringLiteral("select * from cp"), "qendata", "cp");
    cpfl = make(AC1, "cpfl", QStringLiteral("select * from cfl"), "qendata", "cfl");
    bz = make(AC1, "bz", QStringLiteral("select * from bz"), "qendata", "bz");
    fk = make(AC1, "fk", allFeedbackSql(), "qendata", "fk");
    gmcp = make(AC1, "gmcp", QStringLiteral("select * from gmcp"), "qendata", "gmcp");
    // No statement and no labels; this is not among the datasets opened at the end of the
    // constructor.
    gmcp1 = make(AC1, "gmcp1", QString(), nullptr, nullptr);
    bffl = make(AC1, "bffl", QStringLiteral("select * from bffl"), "qendata", "bffl");
    bf = make(AC3, "bf", QStringLiteral("select * from bf"), "tixing", "bf");
    // cint(hour) sorts the hour as a number, so "10" comes after "9" rather than after "1".
    bf1 = make(AC3, "bf1", QStringLiteral("select * from bf order by cint(hour)"), "tixing", "bf");
    qt = make(AC3, "qt", QStringLiteral("select * from qt"), "tixing", "qt");
    qt1 = make(AC3, "qt1", QStringLiteral("select * from qt"), "tixing", "qt");
    bfmd = make(AC3, "bfmd", QStringLiteral("select * from bfmd"), "tixing", "bfmd");
    fl = make(AC3, "fl", QStringLiteral("select * from fl\n"), "tixing", "fl");
    sj = make(AC3, "sj", QStringLiteral("select * from sj"), "tixing", "sj");
    sj1 = make(AC3, "sj1", QStringLiteral("select * from sj"), "tixing", "sj");
    ss = make(AC4, "ss", QStringLiteral("select * from ss"), "sScript", "ss");
    cpzl = make(AC1, "cpzl", QStringLiteral("select * from cpzl"), "qendata", "cpzl");
    fileA = make(AC1, "fileA", QStringLiteral("select * from file"), "qendata", "file");
    fileb = make(AC1, "fileb", QStringLiteral("select * from fileb"), "qendata", "fileb");
    logo = make(AC1, "logo", QStringLiteral("select * from mm"), "qendata", "mm");
    newlxfs = make(AC1, "newlxfs", QStringLiteral("select * from newlxfs"), "qendata", "newlxfs");
    jzls = make(AC1, "jzls", QStringLiteral("select * from jzdata"), "qendata", "jzdata");
    xggh = make(AC1, "xggh", QStringLiteral("select * from xggh"), "qendata", "xggh");
    xggh1 = make(AC1, "xggh1", QStringLiteral("select * from xggh"), "qendata", "xggh");
    mbxt = make(AC1, "mbxt", QStringLiteral("select * from mbxt order by datekey(cdate) desc"), "qendata", "mbxt");
    title = make(AC3, "title", QStringLiteral("select * from title"), "tixing", "title");
    // Reads the table named "title" from skin.mdb, with labels taken from skin/title.
    skin = make(ac5, "skin", QStringLiteral("select * from title"), "skin", "title");

    // Must follow every make call, since each trim dereferences its dataset pointer.
    applyDisplayCuts();
    // The desktop's reminder grid calls the flag by its short name.
    qt1->setFieldLabel(QStringLiteral("qttx"), QStringLiteral("完成"));

    // Only these twelve are opened here; every other dataset stays closed until some other code
    // opens it.
    for (Dataset *d : {custom1, Temc, gmcp, bf, qt, qt1, sj, ss, cpzl, mbxt, title, skin})
        d->openDeferred();
}

TDATA1::~TDATA1()
{
    if (DATA1 == this)
        DATA1 = nullptr;
}

Dataset *TDATA1::make(qen::Connection &conn, const char *name, const QString &sql,
                      const char *database, const char *table)
{
    // Parented to this object, so it is destroyed with it; the name becomes the object name that
    // dataset() looks up.
    auto *d = new Dataset(&conn, QString::fromLatin1(name), this);
    d->setCommandText(sql);
    // Labels are applied only when both database and table are given; a null either way leaves the
    // dataset unlabelled.
    if (database && table)
        qen::FieldLabels::apply(d, QString::fromLatin1(database), QString::fromLatin1(table));
    return d;
}

void TDATA1::applyDisplayCuts()
{
    struct Cut { Dataset *set; const char *column; int chars; };
    // Each entry trims one column's shown text to a count of characters, for example the "lr"
    // column of title to its first 52.
    const Cut cuts[] = {
        {bf, "bfjl", 17}, {bf1, "bfjl", 19}, {cp, "cpcs", 25}, {fk, "fkxx", 22},
        {mbxt, "bt", 10}, {mbxt, "bz", 19}, {qt, "qtlr", 23}, {qt1, "qtlr", 28},
        {sj, "bz", 20}, {sj1, "bz", 21}, {title, "lr", 52},
    };
    for (const Cut &c : cuts) {
        // Copied into a local so each lambda captures its own limit by value.
        const int n = c.chars;
        c.set->setDisplayText(QString::fromLatin1(c.column), [n](const QString &t) { return cut(t, n); });
    }
    bf1->setDisplayText(QStringLiteral("hour"), withColon);
    qt1->setDisplayText(QStringLiteral("hour"), withColon);
}

Dataset *TDATA1::dataset(const QString &name) const
{
    // Only direct children are searched, so a child of a dataset is never returned; null when no
    // child has the name.
    return findChild<Dataset *>(name, Qt::FindDirectChildrenOnly);
}

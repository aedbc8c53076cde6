/*
 * Creates the ledger's shared data module: it opens the connection, then builds each dataset
 * through make, which binds it to that connection, sets its SQL and opens it at once. The entry
 * list and both totals start from the unfiltered statements, and the other datasets read whole
 * tables. DM4 is set only after everything opened, and the destructor clears it only while it
 * still points here.
 */
#include "TDM4.h"

#include "LedgerAmount.h"
#include "LedgerQueries.h"

TDM4 *DM4 = nullptr;

TDM4::TDM4(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM4"));
    ADOC1.open(QStringLiteral("data/szdata.mdb"));

    const ledger::EntryFilter all;
    const auto list = ledger::listStatement(all);
    AQCW1 = make("AQCW1", list.sql);
    // The list shows these columns with their names as titles; 说明 and fl stay hidden.
    for (const char *column : {"编号", "时间", "活动类型", "往来单位", "帐户", "经办人", "流入", "流出"})
        AQCW1->setFieldLabel(QString::fromUtf8(column), QString::fromUtf8(column));
    // Both amount columns show through displayAmount instead of their stored text.
    for (const char *column : {"流入", "流出"})
        AQCW1->setDisplayText(QString::fromUtf8(column), &ledger::displayAmount);

    AQCWLR = make("AQCWLR", ledger::totalStatement(all, QStringLiteral("流入")).sql);
    AQCWLC = make("AQCWLC", ledger::totalStatement(all, QStringLiteral("流出")).sql);
    AQCWLX = make("AQCWLX", QStringLiteral("select * from \"收支类型\""));
    AQCWLX->setFieldLabel(QStringLiteral("收支类型"), QStringLiteral("收支类型"));
    fl = make("fl", QStringLiteral("select * from fl"));
    fl->setFieldLabel(QStringLiteral("fl"), QStringLiteral("分类"));
    AQCWWLDW = make("AQCWWLDW", QStringLiteral("select * from \"收支往来单位\""));
    AQCWWLDW->setFieldLabel(QStringLiteral("往来单位"), QStringLiteral("往来单位"));
    AQCWZH = make("AQCWZH", QStringLiteral("select * from \"收支帐户\""));
    AQCWZH->setFieldLabel(QStringLiteral("帐户"), QStringLiteral("帐户"));
    DM4 = this;
}

TDM4::~TDM4()
{
    if (DM4 == this)
        DM4 = nullptr;
}

qen::Dataset *TDM4::make(const char *name, const QString &sql)
{
    auto *ds = new qen::Dataset(&ADOC1, QString::fromLatin1(name), this);
    ds->setCommandText(sql);
    ds->open();
    return ds;
}

#pragma once

#include "ModalDriving.h"
#include "TestKit.h"

#include "LedgerProgram.h"
#include "TDM4.h"
#include "store/Connection.h"

#include <QDate>
#include <QSet>
#include <memory>

namespace ledger::test {

// One entry of a fixture; an empty amount is stored as NULL.
struct Row {
    const char *date;
    const char *category;
    const char *firstLevel;
    const char *inflow;
    const char *outflow;
};

// A fresh program folder whose ledger holds only what the test adds, and the ledger's windows
// created on it, the main window shown.
class LedgerFixture final
{
public:
    // The shipped categories and accounts are taken out, so each test states its own lists.
    LedgerFixture()
    {
        for (const char *table : {"fl", "收支类型", "收支往来单位", "收支帐户", "收支表"})
            db().exec(QStringLiteral("delete from \"%1\"").arg(QString::fromUtf8(table)));
    }
    ~LedgerFixture()
    {
        qen::test::cancelModalWatchers();
        program.reset();
    }

    qen::Connection &db()
    {
        if (!m_db.isOpen())
            m_db.open(QStringLiteral("data/szdata.mdb"));
        return m_db;
    }
    qint64 addFirstLevel(const QString &name)
    {
        db().exec(QStringLiteral("insert into fl (fl) values (?)"), {name});
        return db().lastInsertId();
    }
    void addSecondLevel(const QString &name, qint64 firstLevel)
    {
        db().exec(QStringLiteral("insert into 收支类型 (收支类型, fl) values (?, ?)"), {name, QString::number(firstLevel)});
    }
    qint64 addEntry(const Row &r)
    {
        auto amount = [](const char *t) { return QString::fromUtf8(t).isEmpty() ? QVariant() : QVariant(QString::fromUtf8(t).toDouble()); };
        db().exec(QStringLiteral("insert into 收支表 (时间, 活动类型, fl, 流入, 流出) values (?, ?, ?, ?, ?)"),
                  {QString::fromUtf8(r.date), QString::fromUtf8(r.category), QString::fromUtf8(r.firstLevel),
                   amount(r.inflow), amount(r.outflow)});
        return db().lastInsertId();
    }

    void start()
    {
        program = std::make_unique<LedgerProgram>();
        program->show();
    }

    // The 编号 of the rows the main list shows, in its order.
    QList<qint64> listed() const
    {
        QList<qint64> keys;
        qen::Dataset *ds = DM4->AQCW1;
        const int col = ds->columnIndex(QStringLiteral("编号"));
        for (int r = 0; r < ds->recordCount(); ++r)
            keys << ds->text(r, col).toLongLong();
        return keys;
    }

    qen::test::TempProgramFolder folder;
    qen::test::BoxRecorder boxes;
    std::unique_ptr<LedgerProgram> program;

private:
    qen::Connection m_db;
};

} // namespace ledger::test

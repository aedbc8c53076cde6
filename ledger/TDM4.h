#pragma once

#include "store/Connection.h"
#include "store/Dataset.h"

#include <QObject>

// The ledger's data module: one connection to data/szdata.mdb and the datasets every window of
// the program shares. A missing or broken file throws while it is created, which ends the program.
class TDM4 final : public QObject
{
    Q_OBJECT
public:
    explicit TDM4(QObject *parent = nullptr);
    ~TDM4() override;

    qen::Connection ADOC1;

    qen::Dataset *AQCW1;      // entries shown by the main list; the current row is edited or deleted
    qen::Dataset *AQCWLR;     // inflow total of what the list shows
    qen::Dataset *AQCWLC;     // outflow total
    qen::Dataset *AQCWLX;     // second-level categories
    qen::Dataset *fl;         // first-level categories
    qen::Dataset *AQCWWLDW;   // counterparties
    qen::Dataset *AQCWZH;     // accounts

private:
    qen::Dataset *make(const char *name, const QString &sql);
};

extern TDM4 *DM4;

#pragma once

#include "store/Connection.h"
#include "store/Dataset.h"

#include <QObject>

// The main program's single holder of connections and datasets. Created first at start-up;
// a connection or an opening dataset that fails throws, which ends the program.
class TDATA1 final : public QObject
{
    Q_OBJECT
public:
    explicit TDATA1(QObject *parent = nullptr);
    ~TDATA1() override;

    qen::Connection AC1;   // data/qendata.mdb
    qen::Connection AC2;   // data/city.mdb
    qen::Connection AC3;   // data/tixing.mdb
    qen::Connection AC4;   // data/sScript.mdb
    qen::Connection ac5;   // data/skin.mdb

    qen::Dataset *custom, *custom1, *custom2, *custom3, *Temc;
    qen::Dataset *chfl, *city, *cp, *cpfl, *bz, *fk, *gmcp, *gmcp1, *bffl;
    qen::Dataset *bf, *bf1, *qt, *qt1, *bfmd, *fl, *sj, *sj1;
    qen::Dataset *ss, *cpzl, *fileA, *fileb, *logo, *newlxfs, *jzls, *xggh, *xggh1, *mbxt;
    qen::Dataset *title, *skin;

    // Every deal, newest first: the deal list as the desktop and the product list open it.
    static QString allDealsSql();
    // Every feedback, newest first: the feedback list as it opens.
    static QString allFeedbackSql();

    // A dataset by its component name; null when there is none.
    qen::Dataset *dataset(const QString &name) const;

private:
    qen::Dataset *make(qen::Connection &conn, const char *name, const QString &sql,
                       const char *database, const char *table);
    void applyDisplayCuts();
};

extern TDATA1 *DATA1;

/*
 * Checks the TDATA1 data module against a temporary program folder. The checks cover which
 * datasets are open right after construction, the DbError thrown when a database file is missing,
 * grid texts that differ from stored values, grid column labels and widths, and a customer delete
 * that leaves its deal rows. Every test builds its own folder and its own TDATA1, so nothing
 * carries over from one test to the next. Each dataset is reopened with a plain statement before
 * rows are added or read.
 */
#include "TestKit.h"

#include "data/TDATA1.h"
#include "store/Dataset.h"

#include <QFile>
#include <QtTest>

class DataModuleTest : public QObject
{
    Q_OBJECT

private slots:
    // Constructing TDATA1 makes the global DATA1 point at it. Both name lists are sorted before
    // comparing, so the order of the child datasets does not matter. The logo dataset must be the
    // same object whether reached by name or through its member.
    void twelveDatasetsOpenAtCreation()
    {
        qen::test::TempProgramFolder folder;
        TDATA1 data;
        QCOMPARE(DATA1, &data);
        QStringList open;
        for (qen::Dataset *d : data.findChildren<qen::Dataset *>())
            if (d->isActive())
                open << d->objectName();
        open.sort();
        QStringList expected{"custom1", "Temc", "gmcp", "bf", "qt", "qt1", "sj", "ss", "cpzl", "mbxt", "title", "skin"};
        expected.sort();
        QCOMPARE(open, expected);
        QVERIFY(data.dataset(QStringLiteral("logo")) == data.logo);
    }

    // The database file is removed before construction. The DbError must name that file, and the
    // failed open must not recreate the file.
    void aMissingDatabaseFailsCreation()
    {
        qen::test::TempProgramFolder folder;
        QVERIFY(QFile::remove(folder.file(QStringLiteral("data/sScript.mdb"))));
        try {
            TDATA1 data;
            QFAIL("created without its database");
        } catch (const qen::DbError &e) {
            QVERIFY(e.message().contains(QStringLiteral("sScript.mdb")));
        }
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("data/sScript.mdb"))));
    }

    // Grids cut texts to a fixed length, 22 characters for feedback and 52 for phrases, and append
    // a full-width colon to an hour. fieldText returns the stored value unchanged. An empty hour
    // gets no colon.
    void gridsShowCutTextsWhileCodeReadsTheWholeValue_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        const QString longText = QStringLiteral("这是一段很长的反馈内容，客户对产品的包装和送货速度都很满意，希望下次能有优惠");
        QTest::newRow("feedback 22") << "fk" << "fk" << "fkxx" << longText << longText.left(22);
        QTest::newRow("phrase 52") << "title" << "title" << "lr" << longText + longText << (longText + longText).left(52);
        QTest::newRow("short text whole") << "fk" << "fk" << "fkxx" << "好" << "好";
        QTest::newRow("hour with colon") << "bf1" << "bf" << "hour" << "8" << "8：";
        QTest::newRow("empty hour stays empty") << "bf1" << "bf" << "hour" << "" << "";
        QTest::newRow("schedule hour") << "qt1" << "qt" << "hour" << "14" << "14：";
    }
    void gridsShowCutTextsWhileCodeReadsTheWholeValue()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        qen::test::TempProgramFolder folder;
        TDATA1 data;
        qen::Dataset *d = data.dataset(dataset);
        QVERIFY(d);
        // bf1 orders by cint(hour), which an empty hour cannot pass: read it in plain order here.
        d->reopen(QStringLiteral("select * from %1").arg(table));
        d->append();
        d->setField(column, value);
        d->post();
        const int col = d->columnIndex(column);
        // displayText takes a row index one less than recNo(), so it reads the row just posted.
        QCOMPARE(d->displayText(d->recNo() - 1, col), shown);
        QCOMPARE(d->fieldText(column), value);
    }

    void gridColumnsCarryTheirLabels()
    {
        qen::test::TempProgramFolder folder;
        TDATA1 data;
        data.custom->reopen(QStringLiteral("select * from Customer"));
        QStringList visible;
        for (int c = 0; c < data.custom->columnCount(); ++c)
            if (data.custom->fieldVisible(c))
                visible << data.custom->fieldLabel(c);
        QCOMPARE(visible, QStringList({"编号", "客户姓名", "昵称", "公司名称", "公司电话", "私人电话", "手机"}));
        // Labels come from the dataset's persistent fields. Only the visible ones are gathered, in
        // column order, and compname keeps a width of 35.
        QCOMPARE(data.custom->fieldWidth(data.custom->columnIndex(QStringLiteral("compname"))), 35);
        // Datasets without persistent fields show whatever their statement returns.
        data.gmcp1->reopen(QStringLiteral("select count(*) as n from gmcp"));
        QVERIFY(data.gmcp1->fieldVisible(0));
        // One table, two grids, two captions for the same flag.
        for (auto [set, caption] : {std::pair{data.qt, "是否完成"}, std::pair{data.qt1, "完成"}}) {
            set->reopen(QStringLiteral("select * from qt"));
            QCOMPARE(set->fieldLabel(set->columnIndex(QStringLiteral("qttx"))), QString::fromUtf8(caption));
        }
    }

    void deletingACustomerLeavesItsChildRows()
    {
        qen::test::TempProgramFolder folder;
        TDATA1 data;
        data.custom->reopen(QStringLiteral("select * from Customer"));
        data.custom->append();
        data.custom->setField(QStringLiteral("name"), QStringLiteral("王五"));
        data.custom->post();
        // The key is read after post, so it is the qenid the stored customer row received.
        const QString key = data.custom->fieldText(QStringLiteral("qenid"));
        data.gmcp->append();
        data.gmcp->setField(QStringLiteral("cid"), key);
        data.gmcp->setField(QStringLiteral("name"), QStringLiteral("王五"));
        data.gmcp->post();
        data.custom->remove();
        data.gmcp->reopen(QStringLiteral("select * from gmcp where cid = ?"), {key});
        // The deal row still exists after the customer is removed, so the count is 1: the remove
        // does not cascade to gmcp.
        QCOMPARE(data.gmcp->recordCount(), 1);
    }
};

QEN_TEST_MAIN(DataModuleTest)
#include "tst_data_module.moc"

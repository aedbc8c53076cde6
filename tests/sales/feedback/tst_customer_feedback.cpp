/*
 * Tests NewFeedback and EditFeedback through the feedback dialog (TForm_fkinfo), and the feedback
 * list (TForm_chfk) opened by openList. The Fixture adds fk rows directly through AC1 and reads
 * them back through a separate Dataset. fk is not reopened on insert, so edit tests reopen it
 * themselves. Dialog tests check which customers fkr offers, which cid is stored for same-named
 * customers, the satisfaction texts, the empty-content message and the save question on close.
 * List tests check the order by date and by datekey, that opening and Ctrl+End run no sorting
 * read, and where a new or changed row lands.
 */
#include "DateOrderCases.h"
#include "ModalDriving.h"
#include "OrderedReads.h"
#include "ProgramDataFixture.h"

#include "CustomerFeedback.h"
#include "TForm_chfk.h"
#include "TForm_fkinfo.h"
#include "data/DateText.h"
#include "gui/DataGrid.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace qen::test;

namespace {

// Texts of one fk row, as Fixture::row reads them.
struct FeedbackRow {
    QString fkr, cid, manyi, fkdate, fkxx;
};

class Fixture final : public ProgramDataFixture
{
public:
    Fixture() : ProgramDataFixture(qen::SharedDialog::Delete | qen::SharedDialog::Input | qen::SharedDialog::Save)
    {
        dialog = std::make_unique<TForm_fkinfo>();
        list = std::make_unique<TForm_chfk>();
    }
    // Each inserted row gets manyi 一般 and fkxx 旧内容. The date is stored as given, unparsed, and no
    // dataset is reopened here.
    qint64 addFeedback(const QString &fkr, const QString &cid, const QString &date)
    {
        data.AC1.exec(QStringLiteral("insert into fk(fkr,cid,manyi,fkdate,fkxx) values(?,?,'一般',?,'旧内容')"),
                      {fkr, cid, date});
        return data.AC1.lastInsertId();
    }
    // Reads through its own Dataset on AC1, so the check sees the table rather than fk's cached
    // rows.
    FeedbackRow row(qint64 id)
    {
        qen::Dataset probe(&data.AC1, QStringLiteral("probe"));
        probe.reopen(QStringLiteral("select * from fk where qenid=?"), {id});
        auto f = [&](const char *c) { return probe.fieldText(QLatin1String(c)); };
        return {f("fkr"), f("cid"), f("manyi"), f("fkdate"), f("fkxx")};
    }
    qint64 lastId() { return data.AC1.scalar(QStringLiteral("select max(qenid) from fk")).toLongLong(); }
    int count() { return data.AC1.scalar(QStringLiteral("select count(*) from fk")).toInt(); }

    std::unique_ptr<TForm_fkinfo> dialog;
    std::unique_ptr<TForm_chfk> list;
};

// Texts of all the combo's items, in order.
QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class CustomerFeedbackTest : public QObject
{
    Q_OBJECT

private slots:
    // New feedback from the list (every customer) and from the summary (one, fixed).
    void newFeedback_data()
    {
        QTest::addColumn<bool>("fixed");
        // pick is an fkr index, where -1 keeps the preselected first customer. offered and enabled
        // are what fkr shows in Any versus Fixed mode.
        QTest::addColumn<int>("pick");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("fkr");
        QTest::newRow("any, first preselected") << false << -1 << QStringList{"甲", "乙", "丙"} << true << "甲";
        QTest::newRow("any, third picked") << false << 2 << QStringList{"甲", "乙", "丙"} << true << "丙";
        // Fixed mode offers only the customer that custom is positioned on (乙), with fkr disabled.
        QTest::newRow("fixed to the current customer") << true << -1 << QStringList{"乙"} << false << "乙";
    }
    void newFeedback()
    {
        QFETCH(bool, fixed);
        QFETCH(int, pick);
        Fixture fx;
        QHash<QString, QString> keys;
        for (const QString &n : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")})
            keys[n] = fx.addCustomer(n);
        // Positions custom on 乙, the customer that Fixed mode uses.
        fx.data.custom->reopen(QStringLiteral("select * from customer where name=?"), {QStringLiteral("乙")});
        QStringList offered;
        bool enabled = false, okEnabled = true;
        QString satisfaction;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm_fkinfo *>(w);
            offered = items(f->fkr);
            enabled = f->fkr->isEnabled();
            // Read before any change: OK must start disabled.
            okEnabled = f->Button1->isEnabled();
            satisfaction = f->manyi->currentText();
            if (pick >= 0)
                f->fkr->setCurrentIndex(pick);
            f->fkxx->setPlainText(QStringLiteral("服务很好"));
            // Index 1 is stored as 较满意; the dialog opens on 满意.
            f->manyi->setCurrentIndex(1);
            clickButton(f, "Button1");
        });
        QVERIFY(NewFeedback(fx.data.fk, fixed ? FeedbackCustomers::Fixed : FeedbackCustomers::Any));
        QTEST(offered, "offered");
        QTEST(enabled, "enabled");
        QVERIFY(!okEnabled);
        QCOMPARE(satisfaction, QStringLiteral("满意"));
        const FeedbackRow r = fx.row(fx.lastId());
        QTEST(r.fkr, "fkr");
        // cid is the key of whichever name was saved in fkr.
        QCOMPARE(r.cid, keys.value(r.fkr));
        QCOMPARE(r.manyi, QStringLiteral("较满意"));
        QCOMPARE(r.fkxx, QStringLiteral("服务很好"));
        QCOMPARE(r.fkdate, qen::DateText::today());
    }

    // With no customers, fkr offers nothing, yet the row is saved with empty fkr and cid.
    void withoutCustomersFeedbackIsStillSaved()
    {
        Fixture fx;
        onNextModal([](QWidget *w) {
            auto *f = static_cast<TForm_fkinfo *>(w);
            f->fkxx->setPlainText(QStringLiteral("匿名意见"));
            clickButton(f, "Button1");
        });
        QVERIFY(NewFeedback(fx.data.fk, FeedbackCustomers::Any));
        const FeedbackRow r = fx.row(fx.lastId());
        QCOMPARE(r.fkr, QString());
        QCOMPARE(r.cid, QString());
        QCOMPARE(r.fkxx, QStringLiteral("匿名意见"));
    }

    void emptyContentGetsThePlainMessage()
    {
        Fixture fx;
        fx.addCustomer(QStringLiteral("甲"));
        bool stayedOpen = false, okEnabled = false;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm_fkinfo *>(w);
            // Changing satisfaction enables OK, so the click reaches the empty-content check. That
            // check shows a Plain box, not Info, and keeps the dialog open; done(2) then ends it
            // with nothing saved.
            f->manyi->setCurrentIndex(2);   // a change: OK enabled
            clickButton(f, "Button1");
            stayedOpen = f->isVisible();
            okEnabled = f->Button1->isEnabled();
            f->done(2);
        });
        QVERIFY(!NewFeedback(fx.data.fk, FeedbackCustomers::Any));
        QVERIFY(stayedOpen);
        QVERIFY(okEnabled);
        QCOMPARE(fx.boxes.texts(), QStringList{QStringLiteral("请输入反馈内容")});
        QCOMPARE(fx.boxes.boxes().first().kind, qen::MessageBoxes::Kind::Plain);
        QCOMPARE(fx.count(), 0);
    }

    // Editing from the list: the key follows the stored row until a name is picked.
    void editKeepsTheStoredKey_data()
    {
        QTest::addColumn<int>("pick");
        // Both customers are named 李明, so only the stored cid tells them apart.
        QTest::addColumn<int>("expectedKey");   // index into the two same-named customers
        QTest::newRow("untouched keeps the first of two 李明") << -1 << 0;
        QTest::newRow("picking the second 李明 takes its key") << 1 << 1;
    }
    void editKeepsTheStoredKey()
    {
        QFETCH(int, pick);
        QFETCH(int, expectedKey);
        Fixture fx;
        const QStringList keys{fx.addCustomer(QStringLiteral("李明")), fx.addCustomer(QStringLiteral("李明"))};
        const qint64 id = fx.addFeedback(QStringLiteral("李明"), keys[0], QStringLiteral("2024-3-1"));
        // Reopened because addFeedback leaves fk as it was.
        fx.data.fk->reopen(QStringLiteral("select * from fk"));
        QString shownKey;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm_fkinfo *>(w);
            shownKey = f->cid->currentText();
            if (pick >= 0) {
                // Switching to the other index first makes the final setCurrentIndex a real
                // change, even when it lands on the index already shown.
                f->fkr->setCurrentIndex(pick == 0 ? 1 : 0);
                f->fkr->setCurrentIndex(pick);
            }
            f->fkxx->setPlainText(QStringLiteral("新内容"));
            clickButton(f, "Button1");
        });
        QVERIFY(EditFeedback(fx.data.fk, FeedbackCustomers::Any));
        // The cid combo opens on the stored key, keys[0], whatever is picked afterwards.
        QCOMPARE(shownKey, keys[0]);
        const FeedbackRow r = fx.row(id);
        QCOMPARE(r.cid, keys[expectedKey]);
        QCOMPARE(r.fkr, QStringLiteral("李明"));
        QCOMPARE(r.fkdate, QStringLiteral("2024-3-1"));
        QCOMPARE(r.fkxx, QStringLiteral("新内容"));
    }

    // In Fixed mode, fkr stays disabled, and fkr, cid and fkdate keep their stored values even
    // though custom is on another customer. Satisfaction index 4 is stored as 很差, and fkxx keeps
    // 旧内容 because it was not edited.
    void fixedEditWritesOnlyContentAndSatisfaction()
    {
        Fixture fx;
        const QString a = fx.addCustomer(QStringLiteral("甲"));
        fx.addCustomer(QStringLiteral("乙"));
        const qint64 id = fx.addFeedback(QStringLiteral("旧名"), a, QStringLiteral("2024-3-1"));
        fx.data.custom->reopen(QStringLiteral("select * from customer where name=?"), {QStringLiteral("乙")});
        fx.data.fk->reopen(QStringLiteral("select * from fk"));
        bool enabled = true;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm_fkinfo *>(w);
            enabled = f->fkr->isEnabled();
            f->manyi->setCurrentIndex(4);
            clickButton(f, "Button1");
        });
        QVERIFY(EditFeedback(fx.data.fk, FeedbackCustomers::Fixed));
        QVERIFY(!enabled);
        const FeedbackRow r = fx.row(id);
        QCOMPARE(r.fkr, QStringLiteral("旧名"));
        QCOMPARE(r.cid, a);
        QCOMPARE(r.manyi, QStringLiteral("很差"));
        QCOMPARE(r.fkxx, QStringLiteral("旧内容"));
        QCOMPARE(r.fkdate, QStringLiteral("2024-3-1"));
    }

    // Unsaved text makes Button2 open the Save question. opensModal reports that a dialog opened,
    // its second handler answers done(1), and the text is saved.
    void closingWithChangesAsks()
    {
        Fixture fx;
        fx.addCustomer(QStringLiteral("甲"));
        bool asked = false;
        onNextModal([&](QWidget *w) {
            auto *f = static_cast<TForm_fkinfo *>(w);
            f->fkxx->setPlainText(QStringLiteral("写了一半"));
            asked = opensModal([&] { clickButton(f, "Button2"); },
                               [](QWidget *save) { static_cast<QDialog *>(save)->done(1); });
        });
        QVERIFY(NewFeedback(fx.data.fk, FeedbackCustomers::Any));
        QVERIFY(asked);
        QCOMPARE(fx.row(fx.lastId()).fkxx, QStringLiteral("写了一半"));
    }

    // The list, from the menu and the desktop alike: newest date first, by the date and not by
    // its text; a date that cannot be read, or none, goes last.
    void listOrdersByTheDate_data() { qen::test::DateOrder::addRows(); }
    // Each row of the shared DateOrder cases stores its dates, reads the 反馈日期 column of the list's
    // grid, and closes the list with Button4.
    void listOrdersByTheDate()
    {
        QFETCH(QStringList, stored);
        Fixture fx;
        for (const QString &d : stored)
            fx.addFeedback(QStringLiteral("甲"), QString(), d);
        QStringList dates;
        whenModal<TForm_chfk>([&](TForm_chfk *l) {
            dates = qen::test::DateOrder::columnTexts(l->DBGridEh1->model(), QStringLiteral("反馈日期"));
            clickButton(l, "Button4");
        });
        TForm_chfk::openList();
        qen::test::DateOrder::verifyNewestFirst(dates);
    }

    // The list keeps the order datekey gave it: dates of every form datekey reads in its order,
    // unreadable ones last, feedback of one day in the order it was entered.
    void listKeepsTheDatekeyOrder()
    {
        // Each date gets its own fkr (客户1, 客户2 …), so the list's fkr column shows the order. The
        // expected order comes from the same table sorted by datekey(fkdate) descending, then
        // qenid.
        Fixture fx;
        int n = 0;
        for (const QString &d : qen::test::DateOrder::hostileDates())
            fx.addFeedback(QStringLiteral("客户%1").arg(++n), QString(), d);
        const QStringList expected =
            qen::test::columnOf(fx.data.AC1, QStringLiteral("select fkr from fk order by datekey(fkdate) desc, qenid"));
        QStringList listed;
        whenModal<TForm_chfk>([&](TForm_chfk *l) {
            listed = qen::test::DateOrder::columnTexts(l->DBGridEh1->model(), QStringLiteral("反馈人"));
            clickButton(l, "Button4");
        });
        TForm_chfk::openList();
        QCOMPARE(listed, expected);
    }

    // Among more feedback than the list reads at its open, it reads its first screen, its count
    // and on Ctrl+End its last screen off the order's index: no read sorts.
    void listReadsItsScreensWithoutSorting()
    {
        Fixture fx;
        // Fills fk with 900 dated rows. orderedReads records the statements run against fk while
        // the list opens and goToGridEnd presses Ctrl+End.
        qen::test::insertDatedRows(fx.data.AC1, QStringLiteral("fk"), 900, QStringLiteral("fkdate"), QStringLiteral("450"),
                                   QStringLiteral("fkr, manyi, fkxx"), QStringLiteral("'客户' || i, '一般', '内容'"));
        int rows = 0;
        QString last;
        const qen::test::OrderedReads reads = qen::test::orderedReads(fx.data.AC1, QStringLiteral("fk"), [&] {
            whenModal<TForm_chfk>([&](TForm_chfk *l) {
                last = qen::test::goToGridEnd(l->DBGridEh1);
                rows = l->DBGridEh1->model()->rowCount();
                clickButton(l, "Button4");
            });
            TForm_chfk::openList();
        });
        // None of the recorded reads may sort; on failure, the second check prints every
        // statement.
        QCOMPARE(reads.sorting, QStringList());
        QVERIFY2(reads.statements.size() >= 2, qPrintable(reads.statements.join(QLatin1Char('\n'))));
        QCOMPARE(rows, 900);
        // The last row's fkr, returned by goToGridEnd, must be 客户450.
        QCOMPARE(last, QStringLiteral("客户450"));
    }

    // Feedback saved from the list is listed where its date puts it (today's first), as the
    // current row.
    void savedFeedbackTakesItsPlaceInTheList()
    {
        // Two older dates are already listed. Feedback added through Button1 carries today's date,
        // so it must appear first and become the current row, index 0.
        Fixture fx;
        fx.addCustomer(QStringLiteral("甲"));
        fx.addFeedback(QStringLiteral("甲"), QString(), QStringLiteral("2024-3-1"));
        fx.addFeedback(QStringLiteral("甲"), QString(), QStringLiteral("2023-10-1"));
        QList<QStringList> listed;
        QList<int> current;
        whenModal<TForm_chfk>([&](TForm_chfk *l) {
            const auto look = [&] {
                listed << qen::test::DateOrder::columnTexts(l->DBGridEh1->model(), QStringLiteral("反馈日期"));
                current << l->DBGridEh1->currentIndex().row();
            };
            whenModal<TForm_fkinfo>([](TForm_fkinfo *f) {
                typeText(f->fkxx, QStringLiteral("新的反馈"));
                clickButton(f, "Button1");
            });
            clickButton(l, "Button1");
            look();
            clickButton(l, "Button4");
        });
        TForm_chfk::openList();
        const QString today = qen::DateText::today();
        QCOMPARE(listed, (QList<QStringList>{{today, "2024-3-1", "2023-10-1"}}));
        QCOMPARE(current, (QList<int>{0}));
    }

    void listChangesEveryWay_data()
    {
        QTest::addColumn<QString>("how");
        // Button2, a double-click and Enter on row 0 must each open the same edit.
        QTest::newRow("button") << "button";
        QTest::newRow("double-click") << "double-click";
        QTest::newRow("Enter") << "Enter";
    }
    void listChangesEveryWay()
    {
        QFETCH(QString, how);
        Fixture fx;
        const QString key = fx.addCustomer(QStringLiteral("甲"));
        const qint64 id = fx.addFeedback(QStringLiteral("甲"), key, QStringLiteral("2024-3-1"));
        whenModal<TForm_chfk>([&](TForm_chfk *l) {
            whenModal<TForm_fkinfo>([](TForm_fkinfo *f) {
                f->fkxx->setPlainText(QStringLiteral("改了"));
                clickButton(f, "Button1");
            });
            triggerChange(l, "Button2", l->DBGridEh1, 0, how);
            // QTRY_COMPARE retries until the edit reaches the table, whichever way it was started.
            QTRY_COMPARE(fx.row(id).fkxx, QStringLiteral("改了"));
            // Confirms the question that Button3 raises, so the row is deleted and fk ends up
            // empty.
            onNextModal([](QWidget *w) { static_cast<QDialog *>(w)->done(1); });
            clickButton(l, "Button3");
            clickButton(l, "Button4");
        });
        TForm_chfk::openList();
        QCOMPARE(fx.count(), 0);
    }
};

QEN_TEST_MAIN(CustomerFeedbackTest)
#include "tst_customer_feedback.moc"

/*
 * Tests the sales-goal feature two ways: by calling GoalFigures::compute on the database directly,
 * and by driving the TForm5 dialog through the Tform6 window's buttons and grid. Each test builds
 * a fresh Fixture. The Fixture seeds customer, gmcp and mbxt rows with raw SQL and owns one dialog
 * and one window. Tests that open the dialog register a handler with whenModal or onNextModal
 * before the click, so the handler is in place when the modal dialog starts. Results are read back
 * either from the dialog's six figure edits through figures() or from stored mbxt columns through
 * column().
 */
#include "DateOrderCases.h"
#include "MoneyTotalCases.h"
#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "GoalBook.h"
#include "GoalFigures.h"
#include "TForm5.h"
#include "Tform6.h"
#include "data/DateText.h"
#include "gui/DataGrid.h"
#include "gui/FormBehaviour.h"
#include "session/Session.h"
#include "store/DbError.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace qen::test;

namespace {

// Per-test database plus one goals dialog and one goals window; its helpers write rows whose date
// and money columns are passed as text, so tests can store malformed or unpadded values.
class Fixture final : public ProgramDataFixture
{
public:
    Fixture() : ProgramDataFixture(qen::SharedDialog::Delete | qen::SharedDialog::Input | qen::SharedDialog::Save)
    {
        // The skin name is set before either form is constructed, and theSkinPictureShows checks
        // that the window built here has a picture.
        qen::Session::setSkinName(folder.readIni(QStringLiteral("QenSkin/skin.ini"), QStringLiteral("setting"),
                                                 QStringLiteral("action")));
        dialog = std::make_unique<TForm5>();
        window = std::make_unique<Tform6>();
    }
    // Adds a customer with the fixed name; created may be a date text, an empty string or a null
    // QVariant, and all three are stored as given.
    void customer(const QVariant &created)
    {
        data.AC1.exec(QStringLiteral("insert into customer(name,bornAdd) values('客户',?)"), {created});
    }
    // Adds a gmcp row with the fixed name; date and total are bound as text, so a text like "上个月"
    // reaches the table unchecked.
    void deal(const QString &date, const QString &total)
    {
        data.AC1.exec(QStringLiteral("insert into gmcp(name,cjdate,zjg,cjjg) values('客户',?,?,'1')"), {date, total});
    }
    // Inserts an mbxt row: name into bt, start into cdate, planned into daate, until into jsdate
    // and state into zt. The targets khsl, xssl, ddsl and bz are fixed, and the new row's id is
    // returned for column().
    qint64 goal(const QString &start, const QString &planned, const QString &until, const QString &state,
                const QString &name = QStringLiteral("季度目标"))
    {
        data.AC1.exec(QStringLiteral("insert into mbxt(bt,cdate,daate,jsdate,khsl,xssl,ddsl,bz,zt) "
                                     "values(?,?,?,?,'10','5000.5','20','多拜访',?)"),
                      {name, start, planned, until, state});
        return data.AC1.lastInsertId();
    }
    // Reads one column of one goal as text; the column name is spliced into the SQL, so it is only
    // ever given as a literal here.
    QString column(qint64 id, const QString &c)
    {
        return data.AC1.scalar(QStringLiteral("select %1 from mbxt where Qenid=?").arg(c), {id}).toString();
    }
    // The period edges: the day before, the first day, a day that sorts wrongly as text
    // ("2024-5-10" < "2024-5-9"), a leading zero, the last day and the day after.
    void edgeFixture()
    {
        // Five dated customers plus the two undated ones below give the total customer count of 7
        // that every edge row expects.
        for (const char *d : {"2024-4-30", "2024-5-1", "2024-5-10", "2024-05-31", "2024-6-1"})
            customer(QString::fromLatin1(d));
        customer(QString());      // imported, no creation date
        customer(QVariant());
        // Six deals totalling 1000+0.1+0.2+2.5+7+50 = 1059.8; only the four dated in May, worth
        // 9.8, fall inside the whole-month period.
        deal(QStringLiteral("2024-4-30"), QStringLiteral("1000"));
        deal(QStringLiteral("2024-5-1"), QStringLiteral("0.1"));
        deal(QStringLiteral("2024-5-9"), QStringLiteral("0.2"));
        deal(QStringLiteral("2024-5-10"), QStringLiteral("2.5"));
        deal(QStringLiteral("2024-5-31"), QStringLiteral("7"));
        deal(QStringLiteral("2024-6-1"), QStringLiteral("50"));
    }

    std::unique_ptr<TForm5> dialog;
    std::unique_ptr<Tform6> window;
};

// Collects the dialog's six figure edits in the order totalCustomers, totalSales, totalOrders,
// newCustomers, sales, orders, matching the expected columns below.
QStringList figures(TForm5 *f)
{
    return {f->Edit2->text(), f->Edit9->text(), f->Edit10->text(), f->Edit8->text(), f->Edit7->text(), f->Edit6->text()};
}

} // namespace

class SalesGoalsTest : public QObject
{
    Q_OBJECT

private slots:
    // Totals and achievements: dates compared as dates, both ends included, decimal sums.
    void figuresAtThePeriodEdges_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("until");
        QTest::addColumn<QStringList>("expected");   // 总客户数 总销售额 总订单数量 客户数量 产品销售额 订单数量
        // Customers 5-1, 5-10 and 05-31 make 3, and deals 0.1+0.2+2.5+7 make 9.8 from 4 orders;
        // 4-30 and 6-1 fall outside on both sides.
        QTest::newRow("the whole month") << QDate(2024, 5, 1) << QDate(2024, 5, 31)
                                         << QStringList{"7", "1059.8", "6", "3", "9.8", "4"};
        // A one-day period includes its own day: only the 5-1 customer and the 0.1 deal count.
        QTest::newRow("the start day only") << QDate(2024, 5, 1) << QDate(2024, 5, 1)
                                            << QStringList{"7", "1059.8", "6", "1", "0.1", "1"};
        // Counts both the 5-9 deal and the 5-10 deal (0.2+2.5 = 2.7); a text comparison would
        // place "2024-5-10" before "2024-5-9" and lose the range.
        QTest::newRow("9th to 10th") << QDate(2024, 5, 9) << QDate(2024, 5, 10)
                                     << QStringList{"7", "1059.8", "6", "1", "2.7", "2"};
        // The totals ignore the period and stay at 7, 1059.8 and 6, while every period figure
        // drops to zero.
        QTest::newRow("a period without deals") << QDate(2023, 1, 1) << QDate(2023, 12, 31)
                                                << QStringList{"7", "1059.8", "6", "0", "0", "0"};
    }
    void figuresAtThePeriodEdges()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, until);
        Fixture fx;
        fx.edgeFixture();
        const qen::GoalFigures f = qen::GoalFigures::compute(fx.data.AC1, start, until);
        QTEST((QStringList{f.totalCustomers, f.totalSales, f.totalOrders, f.newCustomers, f.sales, f.orders}), "expected");
    }

    // With no gmcp rows at all, the total sales figure is an empty string, while the period sales
    // and order counts show "0".
    void withoutDealsTheTotalIsEmptyAndTheAchievementZero()
    {
        Fixture fx;
        const qen::GoalFigures f = qen::GoalFigures::compute(fx.data.AC1, QDate(2024, 1, 1), QDate(2024, 12, 31));
        QCOMPARE(f.totalSales, QString());
        QCOMPARE(f.sales, QStringLiteral("0"));
        QCOMPARE(f.totalOrders, QStringLiteral("0"));
    }

    // A deal whose date text cannot be read makes compute throw DbError instead of skipping the
    // row, even when the period lies elsewhere.
    void aDealThatCannotBeReadFailsTheFigures()
    {
        Fixture fx;
        fx.deal(QStringLiteral("上个月"), QStringLiteral("10"));
        QVERIFY_THROWS_EXCEPTION(qen::DbError,
                                 qen::GoalFigures::compute(fx.data.AC1, QDate(2024, 1, 1), QDate(2024, 1, 2)));
    }

    // Viewing through the goals window: a running goal whose planned end has passed counts up to
    // that end, an ended one up to its stored end; the figures of one goal never show with
    // another.
    void viewShowsTheGoalAndItsFigures()
    {
        Fixture fx;
        fx.edgeFixture();
        // The running goal's planned end 5-31 has passed, so it counts the whole month even though
        // its stored jsdate is 5-1.
        fx.goal(QStringLiteral("2024-5-1"), QStringLiteral("2024-5-31"), QStringLiteral("2024-5-1"), qen::GoalBook::Running, "运行中");
        // The ended goal counts 5-9 through its stored end 5-10, giving the same figures as the
        // 9th-to-10th edge row.
        fx.goal(QStringLiteral("2024-5-9"), QStringLiteral("2024-5-31"), QStringLiteral("2024-5-10"), qen::GoalBook::Ended, "已结束的");
        // Reopened so the window's table picks up the rows just inserted with SQL.
        fx.data.mbxt->reopen();
        QList<QStringList> seen;
        QList<bool> endShown;
        QList<int> widths;
        QString shownName, shownStart;
        // Each pass selects a row and then clicks view; the handler is registered first because
        // the dialog opens modally inside the click.
        for (int row = 0; row < 2; ++row) {
            whenModal<TForm5>([&](TForm5 *f) {
                seen << figures(f);
                endShown << f->Button2->isVisible();
                widths << f->width();
                shownName = f->Edit1->text();
                shownStart = f->DateTimePicker1->date().toString(Qt::ISODate);
                f->done(2);
            });
            // Record numbers start at 1 here, so the two passes visit the first and second grid
            // rows.
            fx.data.mbxt->setRecNo(row + 1);
            fx.window->Button2->click();
        }
        // Newest start first.
        QCOMPARE(seen.value(0), (QStringList{"7", "1059.8", "6", "1", "2.7", "2"}));
        // The second row is the running goal started 5-1, so it shows the whole-month figures and
        // its end button.
        QCOMPARE(seen.value(1), (QStringList{"7", "1059.8", "6", "3", "9.8", "4"}));
        QCOMPARE(endShown, (QList<bool>{false, true}));
        QCOMPARE(widths, (QList<int>{TForm5::ViewingWidth, TForm5::ViewingWidth}));
        // Name and start come from the last pass only, which is the running goal.
        QCOMPARE(shownName, QStringLiteral("运行中"));
        QCOMPARE(shownStart, QStringLiteral("2024-05-01"));
        // The fixture's own dialog keeps its end button hidden after both views.
        QVERIFY(!fx.dialog->Button2->isVisible());
    }

    // A running goal counts from its start through today, or through its planned end when that
    // comes first, never less than its start day; viewing it leaves the stored jsdate as it was.
    void runningGoalCountsThroughTodayOrItsPlannedEnd_data()
    {
        // Dates are given as day offsets from today, so the cases hold on any run date.
        QTest::addColumn<int>("start");     // days from today
        QTest::addColumn<int>("planned");
        QTest::addColumn<int>("until");     // the stored jsdate
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("achieved");   // 客户数量 产品销售额 订单数量
        // Deals at -40, -20 and -10 fall between the start and the passed planned end, giving 3.
        QTest::newRow("ran past its planned end") << -40 << -10 << -40 << qen::GoalBook::Running << QStringList{"3", "3", "3"};
        // The planned end lies ahead, so counting stops at today: -9, -5 and 0 give 3, and the
        // deal at +1 is left out.
        QTest::newRow("end still ahead: through today") << -9 << 10 << -9 << qen::GoalBook::Running << QStringList{"3", "3", "3"};
        // The start equals today, so only the offset-0 deal counts; the one at +1 is excluded.
        QTest::newRow("starts today") << 0 << 5 << 0 << qen::GoalBook::Running << QStringList{"1", "1", "1"};
        // The planned end -20 comes before the start -5, so the period shrinks to the start day
        // alone and counts 1.
        QTest::newRow("planned end before its start") << -5 << -20 << -5 << qen::GoalBook::Running << QStringList{"1", "1", "1"};
        // The ended goal counts -40 through its stored jsdate -20 and ignores the planned end,
        // giving 2.
        QTest::newRow("ended: through its stored end") << -40 << -10 << -20 << qen::GoalBook::Ended << QStringList{"2", "2", "2"};
    }
    void runningGoalCountsThroughTodayOrItsPlannedEnd()
    {
        QFETCH(int, start);
        QFETCH(int, planned);
        QFETCH(int, until);
        QFETCH(QString, state);
        const QDate today = QDate::currentDate();
        const auto day = [today](int offset) { return qen::DateText::format(today.addDays(offset)); };
        Fixture fx;
        // Each offset gets one customer and one deal worth 1, so all three achieved figures are
        // equal.
        for (int offset : {-41, -40, -20, -10, -9, -5, 0, 1}) {
            fx.customer(day(offset));
            fx.deal(day(offset), QStringLiteral("1"));
        }
        const qint64 id = fx.goal(day(start), day(planned), day(until), state);
        fx.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.window.get()));
        qen::DataGrid *grid = fx.window->DBGridEh1;
        // Only one goal exists, so clicking the first cell selects it before the view button is
        // pressed.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        QStringList shown;
        whenModal<TForm5>([&](TForm5 *f) {
            // Drops the three totals and keeps newCustomers, sales and orders.
            shown = figures(f).mid(3);
            f->done(2);
        });
        QTest::mouseClick(fx.window->Button2, Qt::LeftButton);
        QTEST(shown, "achieved");
        // Viewing a running goal leaves jsdate and zt exactly as stored.
        QCOMPARE(fx.column(id, "jsdate"), day(until));
        QCOMPARE(fx.column(id, "zt"), state);
    }

    // The goals grid lists the newest start first, by the date and not by its text.
    void gridOrdersByTheStartDate_data() { qen::test::DateOrder::addRows(); }
    void gridOrdersByTheStartDate()
    {
        QFETCH(QStringList, stored);
        Fixture fx;
        // Start, planned end and jsdate all take the same text, so only the start order matters.
        for (const QString &d : stored)
            fx.goal(d, d, d, qen::GoalBook::Running);
        fx.window->show();
        qen::test::DateOrder::verifyNewestFirst(
            qen::test::DateOrder::columnTexts(fx.window->DBGridEh1->model(), QStringLiteral("开始时间")));
    }

    void aGoalWithUnreadableDatesIsNotShown_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("planned");
        QTest::addColumn<QString>("until");
        // A word as the start, an empty planned end, and month 13 in the jsdate each make the goal
        // unreadable.
        QTest::newRow("start") << "五月" << "2024-5-31" << "2024-5-1";
        QTest::newRow("planned end") << "2024-5-1" << "" << "2024-5-1";
        QTest::newRow("counted until") << "2024-5-1" << "2024-5-31" << "2024-13-1";
    }
    void aGoalWithUnreadableDatesIsNotShown()
    {
        QFETCH(QString, start);
        QFETCH(QString, planned);
        QFETCH(QString, until);
        Fixture fx;
        fx.deal(QStringLiteral("2024-5-1"), QStringLiteral("5"));
        const qint64 id = fx.goal(start, planned, until, qen::GoalBook::Running);
        fx.data.mbxt->reopen();
        // Preloads the dialog with figures, so the check below shows that a failed view clears
        // them.
        fx.dialog->showFigures({"1", "2", "3", "4", "5", "6"});   // what the previous view left
        // No dialog opens; instead exactly one message box is shown, and the stored goal stays
        // unchanged.
        QVERIFY(!opensModal([&] { fx.window->Button2->click(); }));
        QCOMPARE(fx.boxes.boxes().size(), 1);
        QCOMPARE(figures(fx.dialog.get()), (QStringList{"", "", "", "", "", ""}));
        QCOMPARE(fx.column(id, "zt"), qen::GoalBook::Running);
        QCOMPARE(fx.column(id, "jsdate"), until);
    }

    void aDealThatCannotBeReadIsReportedWithoutTheDialog()
    {
        Fixture fx;
        // Here the unreadable date is in a deal rather than the goal, and the message box text
        // quotes that date.
        fx.deal(QStringLiteral("上个月"), QStringLiteral("5"));
        fx.goal(QStringLiteral("2024-5-1"), QStringLiteral("2024-5-31"), QStringLiteral("2024-5-1"), qen::GoalBook::Running);
        fx.data.mbxt->reopen();
        QVERIFY(!opensModal([&] { fx.window->Button2->click(); }));
        QCOMPARE(fx.boxes.boxes().size(), 1);
        QVERIFY(fx.boxes.texts().first().contains(QStringLiteral("上个月")));
    }

    // Ending records the earlier of today and the planned end; an ended goal cannot end again.
    void ending_data()
    {
        const QDate today = QDate::currentDate();
        QTest::addColumn<QString>("planned");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("jsdate");
        QTest::addColumn<QString>("zt");
        // The planned end has passed, so jsdate takes the planned text as stored, leading zero
        // included, and not today.
        QTest::newRow("after the planned end") << "2020-01-31" << "未结束" << "2020-01-31" << "已结束";
        // Ending ten days early stores today's date as jsdate.
        QTest::newRow("early") << qen::DateText::format(today.addDays(10)) << "未结束"
                               << qen::DateText::format(today) << "已结束";
        QTest::newRow("on the planned end") << qen::DateText::format(today) << "未结束"
                                            << qen::DateText::format(today) << "已结束";
        // An already ended goal keeps its jsdate of 2020-1-1; ending it again changes nothing.
        QTest::newRow("already ended") << "2020-1-31" << "已结束" << "2020-1-1" << "已结束";
    }
    void ending()
    {
        QFETCH(QString, planned);
        QFETCH(QString, state);
        Fixture fx;
        const qint64 id = fx.goal(QStringLiteral("2020-1-1"), planned, QStringLiteral("2020-1-1"), state);
        fx.data.mbxt->reopen();
        // Clicks the end button; if the dialog is still open afterwards, the handler closes it
        // itself so the test does not hang.
        whenModal<TForm5>([](TForm5 *f) {
            f->Button2->click();
            if (f->isVisible())
                f->done(2);
        });
        fx.window->Button2->click();
        QTEST(fx.column(id, "jsdate"), "jsdate");
        QTEST(fx.column(id, "zt"), "zt");
    }

    // Creating: the narrow dialog, no checks, the row written with the start as counted-until.
    void creatingAGoal()
    {
        Fixture fx;
        int width = 0;
        bool createShown = false, closeReachable = true;
        whenModal<TForm5>([&](TForm5 *f) {
            width = f->width();
            createShown = f->Button1->isVisible();
            // The close button lies beyond the narrow creating width, so it cannot be reached.
            closeReachable = f->Button3->geometry().left() < f->width();
            f->Edit1->setText(QStringLiteral("年度目标"));
            f->DateTimePicker1->setDate(QDate(2024, 9, 1));
            f->DateTimePicker2->setDate(QDate(2024, 12, 31));
            // Typed letters are dropped: "12a" is stored as 12 and "99.5x" as 99.5.
            QTest::keyClicks(f->Edit3, "12a");
            QTest::keyClicks(f->Edit4, "99.5x");
            f->Memo1->setPlainText(QStringLiteral("多学习"));
            f->Button1->click();
        });
        fx.window->Button1->click();
        QCOMPARE(width, TForm5::CreatingWidth);
        QVERIFY(createShown);
        QVERIFY(!closeReachable);
        QVERIFY(!fx.dialog->Button1->isVisible());
        // The largest Qenid picks the row just created, since the table started empty.
        const qint64 id = fx.data.AC1.scalar(QStringLiteral("select max(Qenid) from mbxt")).toLongLong();
        QCOMPARE(fx.column(id, "bt"), QStringLiteral("年度目标"));
        // Dates are stored without leading zeros, and jsdate takes the start date.
        QCOMPARE(fx.column(id, "cdate"), QStringLiteral("2024-9-1"));
        QCOMPARE(fx.column(id, "daate"), QStringLiteral("2024-12-31"));
        QCOMPARE(fx.column(id, "jsdate"), QStringLiteral("2024-9-1"));
        QCOMPARE(fx.column(id, "khsl"), QStringLiteral("12"));
        QCOMPARE(fx.column(id, "xssl"), QStringLiteral("99.5"));
        // The third target field was left empty, so ddsl is stored empty.
        QCOMPARE(fx.column(id, "ddsl"), QString());
        QCOMPARE(fx.column(id, "zt"), qen::GoalBook::Running);
    }

    // A goal just created is listed where its start date puts it among the others, and is the
    // current row.
    void aCreatedGoalTakesItsPlaceInTheDateOrder()
    {
        Fixture fx;
        for (const char *d : {"2024-10-1", "2024-3-5"})
            fx.goal(QString::fromLatin1(d), QString::fromLatin1(d), QString::fromLatin1(d), qen::GoalBook::Running,
                    QString::fromLatin1(d));
        fx.window->show();
        // The goal is filled in by typing, as a user would, so the picker's text entry path is
        // exercised as well.
        whenModal<TForm5>([&](TForm5 *f) {
            typeText(f->Edit1, QStringLiteral("新目标"));
            qen::revealField(f->DateTimePicker1);
            QTest::keyClicks(f->DateTimePicker1, "2024-9-5");
            QTest::mouseClick(f->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(fx.window->Button1, Qt::LeftButton);
        // 2024-9-5 sorts between the other two starts, and the new row becomes the current one at
        // row 1.
        QCOMPARE(qen::test::DateOrder::columnTexts(fx.window->DBGridEh1->model(), QStringLiteral("开始时间")),
                 (QStringList{"2024-10-1", "2024-9-5", "2024-3-5"}));
        QCOMPARE(fx.data.mbxt->fieldText(QStringLiteral("bt")), QStringLiteral("新目标"));
        QCOMPARE(fx.window->DBGridEh1->currentIndex().row(), 1);
    }

    void theSkinPictureShows()
    {
        Fixture fx;
        QVERIFY(fx.boxes.boxes().isEmpty());
        // Building the window with the skin from the fixture raises no message box and loads a
        // picture.
        QVERIFY(!fx.window->Image1->pixmap().isNull());
    }

    void deletingAsksFirst()
    {
        Fixture fx;
        fx.goal(QStringLiteral("2024-5-1"), QStringLiteral("2024-5-31"), QStringLiteral("2024-5-1"), qen::GoalBook::Ended);
        fx.data.mbxt->reopen();
        // Answers the confirmation prompt, after which the only goal is gone.
        onNextModal([](QWidget *w) { static_cast<QDialog *>(w)->done(1); });
        fx.window->Button3->click();
        QCOMPARE(fx.data.AC1.scalar(QStringLiteral("select count(*) from mbxt")).toInt(), 0);
    }

    // The same stored texts, and a readable goal, whatever the desktop's language.
    void datesDoNotFollowTheLocale_data() { addLocaleRows(); }
    void datesDoNotFollowTheLocale()
    {
        QFETCH(QString, locale);
        // Installs the given default locale for the rest of the test.
        const DefaultLocale shown{QLocale(locale)};
        {
            Fixture fx;
            fx.deal(QStringLiteral("2024-5-1"), QStringLiteral("12.5"));
            whenModal<TForm5>([](TForm5 *f) {
                f->DateTimePicker1->setDate(QDate(2024, 5, 1));
                f->DateTimePicker2->setDate(QDate(2024, 5, 31));
                f->Button1->click();
            });
            fx.window->Button1->click();
            const qint64 id = fx.data.AC1.scalar(QStringLiteral("select max(Qenid) from mbxt")).toLongLong();
            // The stored date texts are the same under any locale.
            QCOMPARE(fx.column(id, "cdate"), QStringLiteral("2024-5-1"));
            QCOMPARE(fx.column(id, "daate"), QStringLiteral("2024-5-31"));
            fx.data.mbxt->reopen();
            QStringList seen;
            whenModal<TForm5>([&](TForm5 *f) {
                seen = figures(f);
                // Clicking end on a goal whose planned end 2024-5-31 has passed stores that end as
                // jsdate.
                f->Button2->click();
            });
            fx.window->Button2->click();
            // No customers exist, so the customer counts are 0; the single 12.5 deal fills both
            // total and period figures.
            QCOMPARE(seen, (QStringList{"0", "12.5", "1", "0", "12.5", "1"}));
            QCOMPARE(fx.column(id, "jsdate"), QStringLiteral("2024-5-31"));
        }
    }

    // The money the goal view shows is the exact decimal total of the prices, as the statistics
    // program shows it: no double's rounding noise, whatever the count or the size.
    void salesShowTheExactTotal_data() { qen::test::MoneyTotal::addRows(); }
    void salesShowTheExactTotal()
    {
        QFETCH(QStringList, prices);
        QFETCH(QString, total);
        Fixture fx;
        // The ended goal's range 5-1 to 5-31 contains 5-9, so every price counts in both totals
        // and period figures.
        for (const QString &price : prices)   // each a deal of 2024-5-9
            fx.deal(QStringLiteral("2024-5-9"), price);
        fx.goal(QStringLiteral("2024-5-1"), QStringLiteral("2024-5-31"), QStringLiteral("2024-5-31"), qen::GoalBook::Ended);
        fx.window->show();
        QStringList shown;
        whenModal<TForm5>([&](TForm5 *f) {
            shown = figures(f);
            f->done(2);
        });
        QTest::mouseClick(fx.window->Button2, Qt::LeftButton);
        const QString count = QString::number(prices.size());
        // The total text comes from the shared money rows and is compared exactly, as text.
        QCOMPARE(shown, (QStringList{"0", total, count, "0", total, count}));
    }

    // The period figures read a date in the usual form from an index and any other text as
    // before: for every kind of date text the figures are those of the plain statements the
    // goal view ran over every row, and a text that is no date fails both alike.
    void indexedFiguresMatchThePlainStatements_data()
    {
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<bool>("fails");
        const auto row = [](const char *name, const QVariant &date, bool fails) { QTest::newRow(name) << date << fails; };
        row("plain", QStringLiteral("2024-5-9"), false);
        row("leading zeros", QStringLiteral("2024-05-09"), false);
        row("last day of the period", QStringLiteral("2024-5-31"), false);
        row("day after", QStringLiteral("2024-6-1"), false);
        row("leap day", QStringLiteral("2024-2-29"), false);
        row("leading space", QStringLiteral(" 2024-5-9"), false);
        row("slashes", QStringLiteral("2024/5/9"), false);
        row("with a time", QStringLiteral("2024-5-9 10:30"), false);
        row("last day with a time", QStringLiteral("2024-5-31 8:00"), false);
        row("three-digit year", QStringLiteral("0999-1-1"), false);
        // Empty and null date texts become NULL in the case expression, and NULL never satisfies
        // between, so these rows are not counted.
        row("empty", QStringLiteral(""), false);
        row("null", QVariant(), false);
        // Impossible or unseparated dates make both the plain statements and compute throw.
        row("impossible day", QStringLiteral("2023-2-29"), true);
        row("impossible month", QStringLiteral("2024-13-1"), true);
        row("day zero", QStringLiteral("2024-5-0"), true);
        row("no separators", QStringLiteral("20240509"), true);
        row("a word", QStringLiteral("北京"), true);
    }
    void indexedFiguresMatchThePlainStatements()
    {
        QFETCH(QVariant, date);
        QFETCH(bool, fails);
        Fixture fx;
        fx.edgeFixture();
        // The extra customer and the 3.5 deal carry the date under test on top of the edge rows.
        fx.customer(date);
        fx.data.AC1.exec(QStringLiteral("insert into gmcp(name,cjdate,zjg,cjjg) values('客户',?,'3.5','1')"), {date});
        const auto plain = [&](const QDate &start, const QDate &until) {
            // Period bounds are passed as ISO text for the plain statements to compare against
            // cdate(...).
            const QVariantList period{start.toString(Qt::ISODate), until.toString(Qt::ISODate)};
            const QString customers = fx.data.AC1.scalar(
                QStringLiteral("select count(*) from customer where (case when bornAdd<>'' then cdate(bornAdd) end) between ? and ?"),
                period).toString();
            const QString deals = fx.data.AC1.scalar(
                QStringLiteral("select count(*) from gmcp where (case when cjdate<>'' then cdate(cjdate) end) between ? and ?"),
                period).toString();
            // The case on count(nullif(zjg,'')) yields NULL when no priced deal matches, and that
            // NULL is shown as "0".
            const QVariant sum = fx.data.AC1.scalar(
                QStringLiteral("select case when count(nullif(zjg, '')) > 0 then qen_total(zjg, '成交价格') end from gmcp "
                               "where (case when cjdate<>'' then cdate(cjdate) end) between ? and ?"),
                period);
            return QStringList{customers, deals, sum.isNull() ? QStringLiteral("0") : sum.toString()};
        };
        // The last period runs from year 900 to 2000, so the three-digit-year row falls inside it.
        const QList<std::pair<QDate, QDate>> periods{{QDate(2024, 5, 1), QDate(2024, 5, 31)},
                                                     {QDate(2024, 5, 9), QDate(2024, 5, 9)},
                                                     {QDate(2024, 2, 1), QDate(2024, 2, 29)},
                                                     {QDate(900, 1, 1), QDate(2000, 1, 1)}};
        for (const auto &[start, until] : periods) {
            // For a failing date, each period must throw from both paths; the comparison is
            // skipped.
            if (fails) {
                QVERIFY_THROWS_EXCEPTION(qen::DbError, plain(start, until));
                QVERIFY_THROWS_EXCEPTION(qen::DbError, qen::GoalFigures::compute(fx.data.AC1, start, until));
                continue;
            }
            const qen::GoalFigures f = qen::GoalFigures::compute(fx.data.AC1, start, until);
            // newCustomers, orders and sales are compared in the order the plain lambda returns
            // them.
            QCOMPARE((QStringList{f.newCustomers, f.orders, f.sales}), plain(start, until));
        }
    }
};

// The moc include that follows supplies the meta-object code for the Q_OBJECT test class defined
// in this source file.
QEN_TEST_MAIN(SalesGoalsTest)
#include "tst_sales_goals.moc"

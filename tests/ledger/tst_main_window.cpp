// The main window: category and date-range filters, their totals, deleting, and the start.
#include "GridWork.h"
#include "LedgerFixture.h"
#include "OrderedReads.h"

#include "TFormCW1.h"
#include "TFormCW2.h"
#include "TFormCWLX.h"
#include "TFormCWSZFX.h"
#include "TFormCWWLDW.h"
#include "TFormCWZH.h"
#include "TFormCWdelete.h"
#include "gui/DataGrid.h"
#include "settings/ProgramFolder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace ledger::test;
using namespace qen::test;

Q_DECLARE_METATYPE(QList<qint64>)

namespace {

// Chooses an item the way a person does: the combo's change handler runs.
void choose(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// Two first-level categories; "工资" exists under both, " 奖金 " carries blanks in its name.
struct Book {
    qint64 income = 0, spending = 0;
    QList<qint64> keys;   // keys[i] is entry i + 1 of the table below
};

Book seed(LedgerFixture &f)
{
    Book b;
    b.income = f.addFirstLevel(QStringLiteral("收入"));
    b.spending = f.addFirstLevel(QStringLiteral("支出"));
    f.addSecondLevel(QStringLiteral("工资"), b.income);
    f.addSecondLevel(QStringLiteral(" 奖金 "), b.income);
    f.addSecondLevel(QStringLiteral("房租"), b.spending);
    f.addSecondLevel(QStringLiteral("工资"), b.spending);
    const QByteArray in = QByteArray::number(b.income), out = QByteArray::number(b.spending);
    const Row rows[] = {
        {"2024-9-30", "工资", in.constData(), "1000.10", ""},
        {"2024-10-1", "奖金", in.constData(), "0.10", ""},
        {"2024-10-1", "房租", out.constData(), "", "300.05"},
        {"2024-10-2", "工资", out.constData(), "0.20", ""},
        {"2024-10-15", "房租", out.constData(), "", "0.15"},
        {"2023-12-31", "工资", in.constData(), "5", "1"},
    };
    for (const Row &r : rows)
        b.keys << f.addEntry(r);
    return b;
}

QList<qint64> pick(const Book &b, std::initializer_list<int> numbers)
{
    QList<qint64> keys;
    for (int n : numbers)
        keys << b.keys.at(n - 1);
    return keys;
}

} // namespace

class MainWindowTest final : public QObject
{
    Q_OBJECT
private slots:
    void startsOnAllEntriesNewestFirst()
    {
        LedgerFixture f;
        const Book b = seed(f);
        f.start();
        // Date texts without leading zeros still order as dates: 10-15 after 9-30.
        QCOMPARE(f.listed(), pick(b, {5, 4, 3, 2, 1, 6}));
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("1005.4"));
        QCOMPARE(FormCW2->DBEdit2->text(), QStringLiteral("301.2"));
        QCOMPARE(FormCW2->ComboBox1->count(), 4);
        QVERIFY(!FormCW2->ComboBox2->isEnabled());
        QCOMPARE(FormCW2->datet1->date(), QDate::currentDate());
        // Amounts show as typed numbers, not as the store's floating text.
        const auto *model = FormCW2->DBGrid1->model();
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("流入"));
        QCOMPARE(model->index(5, 6).data().toString(), QStringLiteral("5"));
        QCOMPARE(model->index(4, 6).data().toString(), QStringLiteral("1000.1"));
        QCOMPARE(model->index(4, 7).data().toString(), QString());
    }

    void goFiltersDatesAndCategory_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("first");    // ComboBox1's choice
        QTest::addColumn<QString>("second");   // ComboBox2's choice, or empty for none
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<QString>("inflow");
        QTest::addColumn<QString>("outflow");
        QTest::newRow("one day in both pickers") << QDate(2024, 10, 1) << QDate(2024, 10, 1) << "一级分类" << ""
                                                 << QList<int>{3, 2} << "0.1" << "300.05";
        QTest::newRow("both ends included") << QDate(2024, 9, 30) << QDate(2024, 10, 2) << "全部" << ""
                                            << QList<int>{4, 3, 2, 1} << "1000.4" << "300.05";
        QTest::newRow("across the month's text order") << QDate(2024, 10, 1) << QDate(2024, 10, 15) << "一级分类" << ""
                                                       << QList<int>{5, 4, 3, 2} << "0.3" << "300.2";
        QTest::newRow("across the year end") << QDate(2023, 12, 31) << QDate(2024, 9, 30) << "一级分类" << ""
                                             << QList<int>{1, 6} << "1005.1" << "1";
        QTest::newRow("first level and all of its second level") << QDate(2024, 9, 30) << QDate(2024, 10, 2) << "收入" << "全部"
                                                                 << QList<int>{2, 1} << "1000.2" << "";
        QTest::newRow("second level named with blanks") << QDate(2024, 9, 1) << QDate(2024, 10, 31) << "收入" << " 奖金 "
                                                        << QList<int>{2} << "0.1" << "";
        QTest::newRow("second level name across first levels") << QDate(2023, 1, 1) << QDate(2025, 1, 1) << "收入" << "工资"
                                                               << QList<int>{4, 1, 6} << "1005.3" << "1";
        QTest::newRow("nothing in range") << QDate(2025, 1, 1) << QDate(2025, 1, 2) << "一级分类" << ""
                                          << QList<int>{} << "" << "";
        QTest::newRow("range the wrong way round") << QDate(2024, 10, 2) << QDate(2024, 9, 30) << "一级分类" << ""
                                                   << QList<int>{} << "" << "";
    }
    void goFiltersDatesAndCategory()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QList<int>, entries);
        QFETCH(QString, inflow);
        QFETCH(QString, outflow);
        LedgerFixture f;
        const Book b = seed(f);
        f.start();
        choose(FormCW2->ComboBox1, first);
        if (!second.isEmpty())
            choose(FormCW2->ComboBox2, second);
        FormCW2->datet1->setDate(from);
        FormCW2->datet2->setDate(to);
        QTest::mouseClick(FormCW2->SpeedButton1, Qt::LeftButton);
        QList<qint64> expected;
        for (int n : entries)
            expected << b.keys.at(n - 1);
        QCOMPARE(f.listed(), expected);
        QCOMPARE(FormCW2->DBEdit1->text(), inflow);
        QCOMPARE(FormCW2->DBEdit2->text(), outflow);
    }

    // A date that is no real one: "Go" refuses it by the field's name and lists nothing, so the
    // rows and totals stay those of the last listing, never a range up to a day typed on the way.
    void goRefusesAnImpossibleDate_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("first date, 32 October") << "datet1" << "2024-10-32" << "开始日期不是正确的日期，请重新输入";
        QTest::newRow("last date, 30 February") << "datet2" << "2024-2-30" << "结束日期不是正确的日期，请重新输入";
        QTest::newRow("last date, a letter") << "datet2" << "2024-10-1x" << "结束日期不是正确的日期，请重新输入";
    }
    void goRefusesAnImpossibleDate()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        LedgerFixture f;
        const Book b = seed(f);
        f.start();
        QVERIFY(QTest::qWaitForWindowActive(FormCW2));
        choose(FormCW2->ComboBox1, QStringLiteral("全部"));
        FormCW2->datet1->setDate(QDate(2024, 9, 30));
        FormCW2->datet2->setDate(QDate(2024, 10, 2));
        QTest::mouseClick(FormCW2->SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.listed(), pick(b, {4, 3, 2, 1}));
        QDateEdit *date = field == QLatin1String("datet1") ? FormCW2->datet1 : FormCW2->datet2;
        clickAndTypeDate(date, typed);
        QTest::mouseClick(FormCW2->SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.boxes.texts(), QStringList{message});
        QCOMPARE(f.listed(), pick(b, {4, 3, 2, 1}));
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("1000.4"));
        QCOMPARE(FormCW2->DBEdit2->text(), QStringLiteral("300.05"));
        QVERIFY(date->hasFocus());
        QCOMPARE(date->findChild<QLineEdit *>()->text(), typed);
    }

    void comboFilters()
    {
        LedgerFixture f;
        const Book b = seed(f);
        f.start();
        choose(FormCW2->ComboBox1, QStringLiteral("收入"));
        QVERIFY(FormCW2->ComboBox2->isEnabled());
        QStringList items;
        for (int i = 0; i < FormCW2->ComboBox2->count(); ++i)
            items << FormCW2->ComboBox2->itemText(i);
        QCOMPARE(items, (QStringList{QStringLiteral("全部"), QStringLiteral("工资"), QStringLiteral(" 奖金 ")}));
        QCOMPARE(f.listed(), pick(b, {2, 1, 6}));
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("1005.2"));
        QCOMPARE(FormCW2->DBEdit2->text(), QStringLiteral("1"));

        // The entries hold the name without its blanks.
        choose(FormCW2->ComboBox2, QStringLiteral(" 奖金 "));
        QCOMPARE(f.listed(), pick(b, {2}));
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("0.1"));
        QCOMPARE(FormCW2->DBEdit2->text(), QString());

        choose(FormCW2->ComboBox2, QStringLiteral("全部"));
        QCOMPARE(f.listed(), pick(b, {2, 1, 6}));

        choose(FormCW2->ComboBox1, QStringLiteral("全部"));
        QCOMPARE(f.listed(), pick(b, {5, 4, 3, 2, 1, 6}));
        QVERIFY(!FormCW2->ComboBox2->isEnabled());
        QCOMPARE(FormCW2->ComboBox2->count(), 0);
    }

    // The list opens on its first screen and Ctrl+End shows its last, with or without a range of
    // days, read off the date order's index: no statement the window runs sorts the entries.
    // Opened again, it shows the entries as they are then.
    void theListReadsItsScreensWithoutSorting()
    {
        LedgerFixture f;
        // Several entries a day over two years, some dated in other forms or not at all.
        f.db().exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
            "insert into 收支表 (时间, 活动类型, 流入) select case when i % 50 = 0 then '' when i % 50 = 1 then '2023-2-30' "
            "when i % 50 = 2 then '2024/03/0' || (i % 9 + 1) else '20' || (23 + i % 2) || '-' || (i % 12 + 1) || '-' || (i % 28 + 1) end, "
            "'工资', i from n"));
        const auto expected = [&f](const QString &where, const QVariantList &values) {
            QList<qint64> keys;
            sqlite3_stmt *stmt = f.db().prepare("select 编号 from 收支表" + where + " order by datekey(时间) desc, 编号 desc");
            qen::Connection::bind(stmt, values);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                keys << sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
            return keys;
        };
        const auto shown = [] {
            QList<qint64> keys;
            const auto *model = FormCW2->DBGrid1->model();
            for (int r = 0; r < std::min(model->rowCount(), 40); ++r)
                keys << model->index(r, 0).data().toLongLong();
            return keys;
        };
        f.start();
        struct Screens {
            QList<qint64> first;   // the keys of the first screen
            qint64 last = 0;       // the last row's key after Ctrl+End
            int count = 0;
        };
        QList<Screens> seen;
        const auto look = [&] {
            seen.append({shown(), qen::test::goToGridEnd(FormCW2->DBGrid1).toLongLong(), DM4->AQCW1->recordCount()});
        };
        const auto go = [](const QDate &from, const QDate &to) {
            FormCW2->datet1->setDate(from);
            FormCW2->datet2->setDate(to);
            QTest::mouseClick(FormCW2->SpeedButton1, Qt::LeftButton);
        };
        const QList<qint64> before = expected(QString(), {});
        const qen::test::OrderedReads reads = qen::test::orderedReads(DM4->ADOC1, QStringLiteral("收支表"), [&] {
            go(QDate(2023, 3, 1), QDate(2024, 3, 31));
            look();
            choose(FormCW2->ComboBox1, QStringLiteral("全部"));
            look();
            // The same lists again, after another program's entry and with other days: the rows
            // of now, those days' entries.
            f.db().exec(QStringLiteral("insert into 收支表 (时间, 活动类型, 流入) values ('2099-1-1', '工资', 1)"));
            choose(FormCW2->ComboBox1, QStringLiteral("全部"));
            look();
            go(QDate(2024, 1, 1), QDate(2024, 12, 31));
            look();
        });
        QVERIFY2(reads.sorting.isEmpty(), qPrintable(reads.sorting.join(QLatin1Char('\n'))));
        QVERIFY(!reads.statements.isEmpty());

        const QList<qint64> inRange = expected(QStringLiteral(" where datekey(时间) between '2023-03-01' and '2024-03-31'"), {});
        const QList<qint64> after = expected(QString(), {});
        const QList<qint64> otherDays = expected(QStringLiteral(" where datekey(时间) between '2024-01-01' and '2024-12-31'"), {});
        QVERIFY(inRange.size() > 200);
        QCOMPARE(seen.size(), 4);
        const QList<qint64> lists[] = {inRange, before, after, otherDays};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(seen[i].first, lists[i].mid(0, 40));
            QCOMPARE(seen[i].last, lists[i].last());
            QCOMPARE(seen[i].count, lists[i].size());
        }
    }

    // Many decimal amounts add up to the cent, where adding binary fractions drifts.
    void totalsExactForManyDecimalAmounts()
    {
        LedgerFixture f;
        f.db().exec(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < 2999) "
                                   "insert into 收支表 (时间, 活动类型, fl, 流入, 流出) "
                                   "select '2024-5-1', 'x', '', 0.1, case when i % 3 = 0 then 0.29 end from n"));
        f.start();
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("300"));
        QCOMPARE(FormCW2->DBEdit2->text(), QStringLiteral("290"));
    }

    // After the entry dialog the first-level combos start over; the second level goes with them,
    // while the list keeps its filter until the next filter action.
    void closingTheEntryDialogResetsBothCategoryCombos()
    {
        LedgerFixture f;
        const Book b = seed(f);
        f.start();
        choose(FormCW2->ComboBox1, QStringLiteral("收入"));
        onNextModal([](QWidget *) { FormCW1->Button3->click(); });
        FormCW2->Button4->click();
        QCOMPARE(FormCW2->ComboBox1->currentText(), QStringLiteral("一级分类"));
        QCOMPARE(FormCW2->ComboBox3->currentText(), QStringLiteral("一级分类"));
        QCOMPARE(FormCW2->ComboBox2->count(), 0);
        QVERIFY(!FormCW2->ComboBox2->isEnabled());
        QCOMPARE(f.listed(), pick(b, {2, 1, 6}));
        QCOMPARE(FormCW2->DBEdit1->text(), QStringLiteral("1005.2"));

        // "Go" now runs on all categories, not on a stale first-level key.
        FormCW2->datet1->setDate(QDate(2024, 10, 1));
        FormCW2->datet2->setDate(QDate(2024, 10, 1));
        FormCW2->SpeedButton1->click();
        QCOMPARE(f.listed(), pick(b, {3, 2}));
    }

    void deleteAsksFirst_data() { addDeleteAnswerRows(); }
    void deleteAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        LedgerFixture f;
        const Book b = seed(f);
        f.start();
        // The third row of the list: entry 3, outflow 300.05.
        QTest::mouseClick(FormCW2->DBGrid1->viewport(), Qt::LeftButton, {},
                          FormCW2->DBGrid1->visualRect(FormCW2->DBGrid1->model()->index(2, 0)).center());
        bool totalsClosedMeanwhile = false;
        onNextModal([&](QWidget *w) {
            totalsClosedMeanwhile = FormCW2->DBEdit2->text().isEmpty();
            answerWith(w, answer);
        });
        FormCW2->Button6->click();
        QVERIFY(totalsClosedMeanwhile);
        const int left = f.db().scalar(QStringLiteral("select count(*) from 收支表 where 编号 = ?"), {b.keys.at(2)}).toInt();
        QCOMPARE(left, deleted ? 0 : 1);
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from 收支表")).toInt(), deleted ? 5 : 6);
        QCOMPARE(f.listed().contains(b.keys.at(2)), !deleted);
        QCOMPARE(FormCW2->DBEdit2->text(), deleted ? QStringLiteral("1.15") : QStringLiteral("301.2"));
    }

    void deleteOnAnEmptyListDoesNothing()
    {
        LedgerFixture f;
        f.start();
        onNextModal([](QWidget *w) { clickButton(w, "Button1"); });
        FormCW2->Button6->click();
        QVERIFY(f.boxes.boxes().isEmpty());
        QVERIFY(!FormCW2->isHidden());
    }

    // The second ledger file is never read, so it is never needed.
    void startsWithoutTheUnusedSecondFile()
    {
        LedgerFixture f;
        QVERIFY(QFile::remove(f.folder.file(QStringLiteral("data/Quiz.mdb"))));
        f.start();
        QVERIFY(FormCW2->isVisible());
        QVERIFY(f.boxes.boxes().isEmpty());
    }

    void aMissingLedgerFileStopsTheStart()
    {
        LedgerFixture f;
        QVERIFY(QFile::remove(f.folder.file(QStringLiteral("data/szdata.mdb"))));
        QVERIFY_THROWS_EXCEPTION(qen::DbError, f.start());
        QVERIFY(!FormCW2);
        QVERIFY(!DM4);
    }

    void escClosesTheWindow()
    {
        LedgerFixture f;
        f.start();
        QVERIFY(QTest::qWaitForWindowExposed(FormCW2));
        QTest::keyClick(FormCW2, Qt::Key_Escape);
        QVERIFY(!FormCW2->isVisible());
    }

    // The list's columns in order with the widths of the original, scaled to the shown face.
    void listColumnsAndWidths()
    {
        LedgerFixture f;
        seed(f);
        f.start();
        auto *grid = FormCW2->DBGrid1;
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"编号", "时间", "活动类型", "往来单位", "帐户", "经办人", "流入", "流出"}));
        const QFontMetrics fm = grid->fontMetrics();
        // 25 pixels of the original: a short number, not the 40 pixels of before.
        QVERIFY(grid->columnWidth(0) >= 25);
        QVERIFY(grid->columnWidth(0) < 40);
        // 72 pixels held six ideographs of a counterparty; 75 a date.
        QVERIFY(grid->columnWidth(3) > fm.horizontalAdvance(QString(6, QChar(0x4E2D))));
        QVERIFY(grid->columnWidth(1) > fm.horizontalAdvance(QStringLiteral("2024-12-31")));
        QCOMPARE(grid->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    }

    // 编号, 流入 and 流出 carry their own background colours, drawn on every row but the chosen
    // one, which shows as chosen.
    void listColumnColoursAreDrawn()
    {
        LedgerFixture f;
        seed(f);
        f.start();
        QVERIFY(QTest::qWaitForWindowExposed(FormCW2));
        auto *grid = FormCW2->DBGrid1;
        QCOMPARE(grid->currentIndex().row(), 0);
        const QImage shot = grid->viewport()->grab().toImage();
        const auto background = [&](int row, int column) {
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            return shot.pixelColor(cell.left() + 1, cell.center().y());
        };
        const QColor light3D(227, 227, 227), inactiveCaptionText(216, 228, 248), infoBackground(255, 255, 225);
        for (int row : {1, 2, 3}) {
            QCOMPARE(background(row, 0), light3D);
            QCOMPARE(background(row, 6), inactiveCaptionText);
            QCOMPARE(background(row, 7), infoBackground);
            QVERIFY(background(row, 1) != light3D && background(row, 1) != infoBackground);
        }
        for (int column : {0, 6, 7})
            QVERIFY(background(0, column) != background(1, column));
    }

    // The main window with its entries, left alone, does no layout work in any grid of the
    // program, the pickers' hidden one-column grids included.
    void idleWindowDoesNoLayoutWork()
    {
        LedgerFixture f;
        seed(f);
        f.start();
        QVERIFY(QTest::qWaitForWindowExposed(FormCW2));
        int grids = 0;
        const QStringList busy = gridsBusyWhileIdle(1000, &grids);
        QVERIFY2(grids >= 5, qPrintable(QString::number(grids)));
        QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    }

    // Each window shows exactly its caption; no display name is appended to it.
    void everyWindowShowsExactlyItsCaption()
    {
        LedgerFixture f;
        f.start();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        const QList<QPair<QWidget *, const char *>> windows = {
            {FormCW2, "收支明细表"},      {FormCWdelete, "删除数据"},   {FormCWSZFX, "收支分析图"},
            {FormCW1, "日常收支记录"},    {FormCWLX, "活动类型"},       {FormCWWLDW, "收支往来单位"},
            {FormCWZH, "收支帐户"},
        };
        for (const auto &[window, caption] : windows) {
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QString::fromUtf8(caption));
        }
    }
};

QEN_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"

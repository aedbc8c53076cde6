// The category, counterparty and account pickers: choosing, adding, changing and deleting.
#include "LedgerFixture.h"

#include "TFormCW1.h"
#include "TFormCW2.h"
#include "TFormCWLX.h"
#include "TFormCWWLDW.h"
#include "TFormCWZH.h"
#include "gui/DataGrid.h"
#include "gui/TForm8.h"

#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QToolButton>
#include <QTableView>
#include <QtTest>

#include <sqlite3.h>

using namespace ledger::test;
using namespace qen::test;

namespace {

// Presses at the centre of the row's first cell in the viewport, so the grid's own mouse handling
// makes that row current, as a person's click would.
void clickRow(QAbstractItemView *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

void doubleClickRow(QAbstractItemView *grid, int row)
{
    // A plain click comes first, as a real double click begins with one, so the row is already
    // current when the double-click is handled.
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Answers the next Form8 with a text (empty: closes it); records what it offered.
void answerForm8(const QString &text, QString *offered = nullptr)
{
    // The lambda copies the text and the pointer, so the QString that offered points to must still
    // exist when the next Form8 opens; every caller here opens it with the click that follows.
    whenModal<TForm8>([text, offered](TForm8 *w) {
        // Read before Edit1 is overwritten, so offered holds what the dialog was opened with: the
        // current name when changing, empty when adding.
        if (offered)
            *offered = w->Edit1->text();
        // An empty answer closes the window instead of pressing Button1; the tests use this to
        // show that nothing is stored.
        if (text.isEmpty()) {
            w->close();
            return;
        }
        w->Edit1->setText(text);
        w->Button1->click();
    });
}

// Binds the values, steps until no row is left and takes column 0 of each row as UTF-8 text, in
// the order the statement yields. A step that fails ends the loop like the end of rows, so an
// error shows only as a shorter list.
QStringList names(LedgerFixture &f, const QString &sql, const QVariantList &values = {})
{
    QStringList out;
    sqlite3_stmt *stmt = f.db().prepare(sql);
    qen::Connection::bind(stmt, values);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out;
}

// Two first-level categories with their second levels, the category picker open.
struct CategoryFixture {
    LedgerFixture f;
    qint64 income = 0, spending = 0;
    // With withCategories false, income and spending stay 0 and no category rows exist.
    CategoryFixture(bool withCategories = true)
    {
        if (withCategories) {
            income = f.addFirstLevel(QStringLiteral("收入"));
            spending = f.addFirstLevel(QStringLiteral("支出"));
            f.addSecondLevel(QStringLiteral("工资"), income);
            f.addSecondLevel(QStringLiteral("奖金"), income);
            f.addSecondLevel(QStringLiteral("房租"), spending);
        }
        f.start();
        // Edit1 and fl are emptied so the later comparisons see only what the picker writes into
        // them.
        FormCW1->Edit1->clear();
        FormCW1->fl->clear();
        // Modal but opened with show(), which returns at once, so the test keeps driving the
        // picker; waiting for exposure gives the grids real geometry for visualRect-based clicks.
        FormCWLX->setModal(true);
        FormCWLX->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormCWLX));
    }
    // The rows of DBGrid1, the second-level list under whichever first level is current in
    // DBGrid2.
    QStringList secondShown() const
    {
        QStringList out;
        auto *m = FormCWLX->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
};

} // namespace

class PickersTest final : public QObject
{
    Q_OBJECT
private slots:
    void categoryPickerShowsOnlyTheNameColumns()
    {
        CategoryFixture c;
        QCOMPARE(FormCWLX->DBGrid2->model()->columnCount(), 1);
        QCOMPARE(FormCWLX->DBGrid2->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("分类"));
        QCOMPARE(FormCWLX->DBGrid1->model()->columnCount(), 1);
        // Only the income second levels show: the first row of DBGrid2 is current when the picker
        // opens.
        QCOMPARE(c.secondShown(), (QStringList{QStringLiteral("工资"), QStringLiteral("奖金")}));
    }

    // Which first level a chosen second-level name is stored with.
    void choosingASecondLevelCategory_data()
    {
        // Chooses the path the test takes: clicking or double-clicking the spending row in
        // DBGrid2, or choosing by double-click in DBGrid1.
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ofSpending");   // the key stored: the spending category's, or the income one's
        QTest::newRow("first row as shown") << "as shown" << "奖金" << false;
        QTest::newRow("another first level only clicked") << "click" << "奖金" << false;
        QTest::newRow("another first level double-clicked") << "double-click" << "房租" << true;
        QTest::newRow("double-click on the second level chooses") << "choose by double-click" << "奖金" << false;
    }
    void choosingASecondLevelCategory()
    {
        QFETCH(QString, road);
        QFETCH(QString, name);
        QFETCH(bool, ofSpending);
        CategoryFixture c;
        if (road == QLatin1String("click"))
            clickRow(FormCWLX->DBGrid2, 1);   // the list below still shows the income categories
        if (road == QLatin1String("double-click")) {
            doubleClickRow(FormCWLX->DBGrid2, 1);
            QCOMPARE(c.secondShown(), QStringList{QStringLiteral("房租")});
        }
        // Found by name so that no path depends on the row order of the list below.
        const int row = c.secondShown().indexOf(name);
        QVERIFY(row >= 0);
        if (road == QLatin1String("choose by double-click")) {
            doubleClickRow(FormCWLX->DBGrid1, row);
        } else {
            clickRow(FormCWLX->DBGrid1, row);
            FormCWLX->Button1->click();
        }
        QVERIFY(!FormCWLX->isVisible());
        QCOMPARE(FormCW1->Edit1->text(), name);
        // fl receives the first level's key as decimal text; the first-level row clicked last
        // decides it, not the one listed below. Example: "click" on 支出 still stores the income key
        // for 奖金.
        QCOMPARE(FormCW1->fl->text(), QString::number(ofSpending ? c.spending : c.income));
    }

    void choosingFromAnEmptySecondLevelDoesNothing()
    {
        CategoryFixture c;
        // Button7 deletes the current first level and its second levels, so two presses leave both
        // lists empty.
        FormCWLX->Button7->click();   // 收入 and its two
        FormCWLX->Button7->click();   // 支出 and 房租
        QVERIFY(c.secondShown().isEmpty());
        // With no second-level row, Button1 neither closes the picker nor writes Edit1.
        FormCWLX->Button1->click();
        QVERIFY(FormCWLX->isVisible());
        QCOMPARE(FormCW1->Edit1->text(), QString());
    }

    void addingAndChangingCategories()
    {
        CategoryFixture c;
        // A second level goes under the highlighted first level, its name kept as typed.
        answerForm8(QStringLiteral(" 分红 "));
        FormCWLX->Button2->click();
        // qenid follows insertion, so the new name comes last, blanks kept.
        QCOMPARE(names(c.f, QStringLiteral("select 收支类型 from 收支类型 where fl = ? order by qenid"), {QString::number(c.income)}),
                 (QStringList{QStringLiteral("工资"), QStringLiteral("奖金"), QStringLiteral(" 分红 ")}));
        QCOMPARE(c.secondShown().last(), QStringLiteral(" 分红 "));

        QString offered;
        clickRow(FormCWLX->DBGrid1, 0);
        answerForm8(QStringLiteral("薪水"), &offered);
        FormCWLX->Button3->click();
        QCOMPARE(offered, QStringLiteral("工资"));
        QCOMPARE(names(c.f, QStringLiteral("select 收支类型 from 收支类型 where fl = ? order by qenid"), {QString::number(c.income)}).first(),
                 QStringLiteral("薪水"));

        // Closing Form8 changes nothing.
        answerForm8(QString());
        FormCWLX->Button3->click();
        QCOMPARE(c.secondShown().first(), QStringLiteral("薪水"));

        // Button5 adds a first level, which becomes row 2 of DBGrid2 after 收入 and 支出; the click
        // below selects it for renaming through Button6.
        answerForm8(QStringLiteral("投资"));
        FormCWLX->Button5->click();
        clickRow(FormCWLX->DBGrid2, 2);
        answerForm8(QStringLiteral("理财"), &offered);
        FormCWLX->Button6->click();
        QCOMPARE(offered, QStringLiteral("投资"));
        QCOMPARE(names(c.f, QStringLiteral("select fl from fl order by qenid")),
                 (QStringList{QStringLiteral("收入"), QStringLiteral("支出"), QStringLiteral("理财")}));

        // Second-level delete: at once, without asking.
        clickRow(FormCWLX->DBGrid1, 0);
        FormCWLX->Button4->click();
        QCOMPARE(c.secondShown(), (QStringList{QStringLiteral("奖金"), QStringLiteral(" 分红 ")}));
        // No message box was opened by any step, the deletion included.
        QCOMPARE(c.f.boxes.boxes().size(), 0);
    }

    void deletingAFirstLevelTakesItsSecondLevelAlong()
    {
        CategoryFixture c;
        const qint64 entry = c.f.addEntry({"2024-1-1", "工资", QByteArray::number(c.income).constData(), "1", ""});
        // 收入 is current on opening, so this removes it with 工资 and 奖金; the entry's stored name and
        // key are left as they were.
        FormCWLX->Button7->click();
        QCOMPARE(names(c.f, QStringLiteral("select fl from fl")), QStringList{QStringLiteral("支出")});
        QCOMPARE(names(c.f, QStringLiteral("select 收支类型 from 收支类型")), QStringList{QStringLiteral("房租")});
        // The list below now shows the first level that became current.
        QCOMPARE(c.secondShown(), QStringList{QStringLiteral("房租")});
        // Entries keep their copied names and key.
        QCOMPARE(names(c.f, QStringLiteral("select 活动类型 || '/' || fl from 收支表 where 编号 = ?"), {entry}),
                 QStringList{QStringLiteral("工资/%1").arg(c.income)});
    }

    // Without a first level a second-level name would belong nowhere.
    void addingASecondLevelWithoutAFirstLevelDoesNothing()
    {
        CategoryFixture c(false);
        // opensModal reports whether the click opened a modal window; here neither adding a second
        // level nor changing a first level opens Form8.
        QVERIFY(!opensModal([] { FormCWLX->Button2->click(); }));
        QCOMPARE(c.f.db().scalar(QStringLiteral("select count(*) from 收支类型")).toInt(), 0);
        QVERIFY(!opensModal([] { FormCWLX->Button6->click(); }));
        // Both deletes run on empty lists and must open no box.
        FormCWLX->Button7->click();
        FormCWLX->Button4->click();
        QVERIFY(c.f.boxes.boxes().isEmpty());
    }

    // The counterparty and the account picker are one dialog over two lists.
    void namePickers_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("counterparties") << "FormCWWLDW" << "收支往来单位" << "往来单位";
        QTest::newRow("accounts") << "FormCWZH" << "收支帐户" << "帐户";
    }
    void namePickers()
    {
        QFETCH(QString, picker);
        QFETCH(QString, table);
        QFETCH(QString, column);
        LedgerFixture f;
        f.start();
        // Both pickers share the NamePickerDialog type, so one pointer drives either through the
        // same buttons and grid.
        NamePickerDialog *dlg = picker == QLatin1String("FormCWZH") ? static_cast<NamePickerDialog *>(FormCWZH)
                                                                    : static_cast<NamePickerDialog *>(FormCWWLDW);
        // The FormCW1 edit that Button1 fills: Edit5 for accounts, Edit2 for counterparties.
        QLineEdit *target = picker == QLatin1String("FormCWZH") ? FormCW1->Edit5 : FormCW1->Edit2;
        QCOMPARE(dlg->windowTitle(), table);
        // Column and table names are quoted because they come from the data row; ordering by qenid
        // gives insertion order.
        auto stored = [&] { return names(f, QStringLiteral("select \"%1\" from \"%2\" order by qenid").arg(column, table)); };
        dlg->setModal(true);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));

        // "编辑" on an empty list adds the name as the first row.
        QString offered = QStringLiteral("-");
        answerForm8(QStringLiteral(" 现金 "), &offered);
        // On an empty list Button3 stores a new row instead of changing one.
        dlg->Button3->click();
        QCOMPARE(offered, QString());
        QCOMPARE(stored(), QStringList{QStringLiteral(" 现金 ")});
        // The first row is marked current as every later one is.
        QCOMPARE(dlg->DBGrid1->currentIndex().row(), 0);
        QVERIFY(dlg->DBGrid1->selectionModel()->isRowSelected(0, {}));
        QCOMPARE(dlg->DBGrid1->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("▸"));

        answerForm8(QStringLiteral("工行"));
        dlg->Button2->click();
        answerForm8(QStringLiteral("工行"));
        // The second identical name is stored too; later rows 1 and 2 both read 工行 until the
        // rename.
        dlg->Button2->click();   // duplicates are accepted
        QCOMPARE(stored(), (QStringList{QStringLiteral(" 现金 "), QStringLiteral("工行"), QStringLiteral("工行")}));

        clickRow(dlg->DBGrid1, 1);
        answerForm8(QStringLiteral("建行"), &offered);
        dlg->Button3->click();
        // Row 1 was clicked, so the dialog offers that row's name and only that row is renamed.
        QCOMPARE(offered, QStringLiteral("工行"));
        QCOMPARE(stored(), (QStringList{QStringLiteral(" 现金 "), QStringLiteral("建行"), QStringLiteral("工行")}));

        // Changed in place in the grid.
        const QModelIndex third = dlg->DBGrid1->model()->index(2, 0);
        dlg->DBGrid1->setCurrentIndex(third);
        dlg->DBGrid1->edit(third);
        auto *editor = dlg->DBGrid1->findChild<QLineEdit *>();
        QVERIFY(editor);
        // The in-grid editor accepts at most 50 characters.
        QCOMPARE(editor->maxLength(), 50);
        editor->setText(QStringLiteral("农行"));
        QTest::keyClick(editor, Qt::Key_Return);
        // QTRY_COMPARE retries while events run, since the edit may reach the store only after the
        // Return key is processed.
        QTRY_COMPARE(stored(), (QStringList{QStringLiteral(" 现金 "), QStringLiteral("建行"), QStringLiteral("农行")}));

        clickRow(dlg->DBGrid1, 1);
        // Deletes row 1 (建行) without asking.
        dlg->Button4->click();
        QCOMPARE(stored(), (QStringList{QStringLiteral(" 现金 "), QStringLiteral("农行")}));
        QVERIFY(f.boxes.boxes().isEmpty());

        clickRow(dlg->DBGrid1, 0);
        dlg->Button1->click();
        QVERIFY(!dlg->isVisible());
        // The name reaches the edit with its blanks; trimming happens only when the entry is
        // stored.
        QCOMPARE(target->text(), QStringLiteral(" 现金 "));
    }

    void choosingFromAnEmptyNameListEmptiesTheEdit()
    {
        LedgerFixture f;
        f.start();
        FormCW1->Edit5->setText(QStringLiteral("旧帐户"));
        // No account exists, so this delete has nothing to remove.
        FormCWZH->Button4->click();
        // Choosing from the empty list overwrites the old text with an empty one.
        FormCWZH->Button1->click();
        QCOMPARE(FormCW1->Edit5->text(), QString());
    }

    // The whole road through the entry dialog: the picked names go into the entry trimmed.
    void pickedNamesReachTheEntry()
    {
        LedgerFixture f;
        const qint64 income = f.addFirstLevel(QStringLiteral("收入"));
        f.addSecondLevel(QStringLiteral(" 奖金 "), income);
        f.db().exec(QStringLiteral("insert into 收支帐户 (帐户) values (' 现金 ')"));
        f.db().exec(QStringLiteral("insert into 收支往来单位 (往来单位) values ('甲公司')"));
        f.start();
        // Runs inside the entry dialog opened by Button4 below. Each whenModal is registered
        // before the SpeedButton that opens its picker, and each picker accepts the row current on
        // opening, the only one seeded.
        onNextModal([](QWidget *) {
            whenModal<TFormCWLX>([](TFormCWLX *w) { w->Button1->click(); });
            FormCW1->SpeedButton3->click();
            whenModal<TFormCWZH>([](TFormCWZH *w) { w->Button1->click(); });
            FormCW1->SpeedButton4->click();
            whenModal<TFormCWWLDW>([](TFormCWWLDW *w) { w->Button1->click(); });
            FormCW1->SpeedButton2->click();
            // An amount of 8 is typed so that Button2 stores an entry.
            FormCW1->Edit4->setText(QStringLiteral("8"));
            FormCW1->Button2->click();
        });
        FormCW2->Button4->click();
        // 活动类型 and 帐户 read back without their blanks, while fl holds the first level's key.
        QCOMPARE(names(f, QStringLiteral("select 活动类型 || '|' || fl || '|' || 帐户 || '|' || 往来单位 from 收支表")),
                 QStringList{QStringLiteral("奖金|%1|现金|甲公司").arg(income)});
        // The new category shows in the main window's filter.
        QVERIFY(FormCW2->ComboBox1->findText(QStringLiteral("收入")) >= 0);
    }
};

QEN_TEST_MAIN(PickersTest)
#include "tst_pickers.moc"

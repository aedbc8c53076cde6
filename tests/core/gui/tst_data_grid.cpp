/*
 * Tests the grid widget that shows a dataset, using Qt Test. Most slots create a temporary program
 * folder and the TDATA1 test data, bind a DataGrid to one of its datasets with setDataset, reopen
 * the dataset, and then check what the grid's model, stripe delegate, headers, selection and
 * column widths show. In every test that binds a dataset, setDataset comes before reopen, so the
 * grid has to follow the dataset's own open. Data-driven slots pair a _data method, which declares
 * columns and rows, with the slot of the same name, which reads them with QFETCH. Two helpers in
 * the anonymous namespace read the delegate's chosen background and the text of a row's first
 * shown column.
 */
#include "GridWork.h"
#include "TestKit.h"

#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "gui/StripeGridRow.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace qen::test;

namespace {
// Expected stripe colours: shown record numbers 1, 3 and 5 get LightBlue, and 2, 4 and 6 get
// LightGrey.
const QColor LightBlue(0xCF, 0xDF, 0xF8);
const QColor LightGrey(0xF7, 0xF7, 0xF7);

// Builds a fresh style option, marks it selected if asked, and lets the delegate's initStyleOption
// fill it for the index. It returns the brush colour, or an invalid QColor when the delegate set
// no brush, so comparing with QColor() means no stripe was chosen.
QColor chosenBackground(const qen::StripeGridRow *delegate, const QModelIndex &index, bool selected = false)
{
    QStyleOptionViewItem opt;
    if (selected)
        opt.state |= QStyle::State_Selected;
    delegate->initStyleOption(&opt, index);
    return opt.backgroundBrush.style() == Qt::NoBrush ? QColor() : opt.backgroundBrush.color();
}

// Reads the display text of column 0 in the given row through grid.model(). It is also used for
// the category grid, not only for city grids.
QString cityAt(const qen::DataGrid &grid, int row)
{
    return grid.model()->index(row, 0).data().toString();
}
} // namespace

// Each private slot is one test case; a slot ending in _data feeds rows to the slot named without
// that suffix.
class DataGridTest : public QObject
{
    Q_OBJECT

private slots:
    // The four orders differ in which record lands on each shown row, yet the stripe must follow
    // only the shown position; the last row sorts a proxy instead of the statement.
    void stripesGoByTheShownRecordNumber_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("sortedView");
        QTest::newRow("table order") << "select * from city" << false;
        QTest::newRow("reverse order") << "select * from city order by qenid desc" << false;
        QTest::newRow("by name") << "select * from city order by city" << false;
        QTest::newRow("view sorted descending") << "select * from city" << true;
    }
    void stripesGoByTheShownRecordNumber()
    {
        QFETCH(QString, sql);
        QFETCH(bool, sortedView);
        TempProgramFolder folder;
        TDATA1 data;
        qen::DataGrid grid;
        grid.setDataset(data.city);
        // Reopening with the row's statement after binding makes the grid pick up the new order
        // through the dataset.
        data.city->reopen(sql);
        QAbstractItemModel *shown = grid.model();
        QSortFilterProxyModel proxy;
        // The proxy wraps the grid's model and sorts column 0 descending, so shown row 0 is not
        // model row 0. The delegate is still asked with proxy indexes, so the stripe must depend
        // only on the row it is given.
        if (sortedView) {
            proxy.setSourceModel(grid.model());
            proxy.sort(0, Qt::DescendingOrder);
            shown = &proxy;
        }
        QVERIFY(shown->rowCount() >= 6);
        // recNo counts from 1 and the shown row is recNo - 1. For example, recNo 1 is row 0 with 1
        // % 2 == 1, so LightBlue; recNo 2 is row 1, so LightGrey.
        for (int recNo = 1; recNo <= 6; ++recNo) {
            const QModelIndex index = shown->index(recNo - 1, 0);
            QCOMPARE(chosenBackground(grid.stripes(), index), recNo % 2 ? LightBlue : LightGrey);
            // A selected cell keeps the standard colours.
            QCOMPARE(chosenBackground(grid.stripes(), index, true), QColor());
        }
        // The delegate's grid line colour is a fixed value, checked here alongside the stripes.
        QCOMPARE(grid.stripes()->lineColour(), QColor(0x73, 0x8E, 0x7E));
    }

    void modelShowsVisibleColumnsTitledByLabelsWithDisplayTexts()
    {
        TempProgramFolder folder;
        TDATA1 data;
        qen::DataGrid categories;
        categories.setDataset(data.chfl);
        data.chfl->reopen();
        QCOMPARE(categories.model()->columnCount(), 1);   // the key stays hidden
        // The header title is the field's label, not its column name.
        QCOMPARE(categories.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("分类类别"));
        QCOMPARE(categories.model()->rowCount(), data.chfl->recordCount());
        // The first row must match the first category read straight from the AC1 connection in
        // qenid order.
        QCOMPARE(cityAt(categories, 0), data.AC1.scalar(QStringLiteral("select fl from fl order by qenid")).toString());

        // The inserted text is longer than the grid shows, which checks the cut-off further down.
        const QString longText = QStringLiteral("客户对包装和送货速度都很满意，希望下次能有更多优惠和赠品活动");
        data.AC1.exec(QStringLiteral("insert into fk (fkxx) values (?)"), {longText});
        qen::DataGrid feedback;
        feedback.setDataset(data.fk);
        data.fk->reopen(QStringLiteral("select * from fk"));
        const auto *model = feedback.datasetModel();
        // Maps each model column back to its dataset column through datasetColumn to find fkxx.
        // col stays -1 if that field is not shown, which the QVERIFY below catches.
        int col = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (data.fk->columnNames().at(model->datasetColumn(c)) == QLatin1String("fkxx"))
                col = c;
        QVERIFY(col >= 0);
        // The display text is cut to the first 22 characters of the stored text.
        QCOMPARE(model->index(0, col).data().toString(), longText.left(22));

        // A closed dataset shows no rows but keeps its titles.
        data.chfl->close();
        QCOMPARE(categories.model()->rowCount(), 0);
        QCOMPARE(categories.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("分类类别"));
    }

    // The dataset's recNo counts from 1 while grid rows count from 0, so row index 2 is recNo 3.
    void gridAndDatasetKeepTheSameCurrentRow()
    {
        TempProgramFolder folder;
        TDATA1 data;
        qen::Dataset *ds = data.city;
        qen::DataGrid grid;
        // The grid is sized and shown so that visualRect gives real coordinates for the mouse
        // click.
        grid.resize(300, 400);
        grid.setDataset(ds);
        ds->reopen();
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.currentIndex().row(), 0);

        // The user clicks the third row: the dataset stands on it.
        const QModelIndex third = grid.model()->index(2, 0);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(third).center());
        QCOMPARE(ds->recNo(), 3);
        QVERIFY(!ds->eof());
        QCOMPARE(ds->fieldText(QStringLiteral("city")), cityAt(grid, 2));
        QVERIFY(grid.selectionModel()->isRowSelected(2, {}));
        // The current row's vertical header shows the row mark.
        QCOMPARE(grid.model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("▸"));

        // Code moves the dataset: the grid follows.
        QVERIFY(ds->locate(QStringLiteral("city"), cityAt(grid, 5)));
        QCOMPARE(grid.currentIndex().row(), 5);

        // Deleting the current row leaves both on the row that followed it.
        const QString following = cityAt(grid, 6);
        const int rows = grid.model()->rowCount();
        ds->remove();
        QCOMPARE(grid.model()->rowCount(), rows - 1);
        QCOMPARE(ds->fieldText(QStringLiteral("city")), following);
        QCOMPARE(grid.currentIndex().row(), 5);
        QCOMPARE(cityAt(grid, 5), following);

        // A posted edit shows at once; an appended row shows and becomes current.
        ds->edit();
        ds->setField(QStringLiteral("city"), QStringLiteral("改名"));
        ds->post();
        QCOMPARE(cityAt(grid, 5), QStringLiteral("改名"));
        ds->append();
        ds->setField(QStringLiteral("city"), QStringLiteral("新地区"));
        ds->post();
        // One row was removed and one appended, so the count is back to rows; the appended row is
        // last.
        QCOMPARE(grid.model()->rowCount(), rows);
        QCOMPARE(grid.currentIndex().row(), rows - 1);
        QCOMPARE(cityAt(grid, rows - 1), QStringLiteral("新地区"));

        // Keys move both as well.
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(ds->recNo(), rows - 1);

        // Reopening lists the table anew from the first row.
        ds->reopen(QStringLiteral("select * from city where city=?"), {QStringLiteral("改名")});
        QCOMPARE(grid.model()->rowCount(), 1);
        QCOMPARE(grid.currentIndex().row(), 0);
    }

    // The first row added to an empty grid is marked current at once (highlighted, with the row
    // mark), as every later one is; also after the last row was deleted.
    void firstRowAddedToAnEmptyGridIsMarkedCurrent_data()
    {
        QTest::addColumn<bool>("emptiedByDelete");
        QTest::newRow("empty from the start") << false;
        QTest::newRow("emptied by deleting its row") << true;
    }
    void firstRowAddedToAnEmptyGridIsMarkedCurrent()
    {
        QFETCH(bool, emptiedByDelete);
        TempProgramFolder folder;
        TDATA1 data;
        // AC2 empties the city table. In the delete variant, one row is inserted so that the grid
        // opens with data and the dataset's remove then empties it.
        data.AC2.exec(QStringLiteral("delete from city"));
        if (emptiedByDelete)
            data.AC2.exec(QStringLiteral("insert into city (city) values ('旧地区')"));
        qen::Dataset *ds = data.city;
        qen::DataGrid grid;
        grid.resize(300, 200);
        grid.setDataset(ds);
        ds->reopen(QStringLiteral("select * from city"));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        if (emptiedByDelete)
            ds->remove();
        QCOMPARE(grid.model()->rowCount(), 0);
        // Gives the delegate's plain stripe for a row, which is the colour a row paints when it is
        // not current.
        const auto unmarked = [&](int row) { return grid.stripes()->background(grid.model()->index(row, 0)); };

        for (const QString &name : {QStringLiteral("新地区"), QStringLiteral("又一地区")}) {
            ds->append();
            ds->setField(QStringLiteral("city"), name);
            ds->post();
            const int row = grid.model()->rowCount() - 1;
            QCOMPARE(cityAt(grid, row), name);
            QCOMPARE(grid.currentIndex().row(), row);
            QVERIFY(grid.selectionModel()->isRowSelected(row, {}));
            QCOMPARE(grid.model()->headerData(row, Qt::Vertical).toString(), QStringLiteral("▸"));
            const QRect cell = grid.visualRect(grid.model()->index(row, 0));
            // Grabbing the viewport paints it, so the check sees pixels on screen rather than only
            // the model's state. The pixel just inside the cell's left edge must differ from the
            // plain stripe.
            const QImage shot = grid.viewport()->grab().toImage();
            QVERIFY2(shot.pixelColor(cell.left() + 1, cell.center().y()) != unmarked(row), qPrintable(name));
        }
        // The first row is no longer marked once the second is current.
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect first = grid.visualRect(grid.model()->index(0, 0));
        // Once the second row is current, row 0 paints its plain stripe again and its header mark
        // is empty.
        QCOMPARE(shot.pixelColor(first.left() + 1, first.center().y()), unmarked(0));
        QCOMPARE(grid.model()->headerData(0, Qt::Vertical).toString(), QString());
    }

    void enterAndDoubleClickAreSignalled()
    {
        TempProgramFolder folder;
        TDATA1 data;
        qen::DataGrid grid;
        grid.resize(300, 400);
        grid.setDataset(data.bz);
        data.bz->reopen();
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy enter(&grid, &qen::DataGrid::enterPressed);
        QSignalSpy doubleClick(&grid, &qen::DataGrid::doubleClicked);

        // Return and keypad Enter each emit enterPressed once, which gives the count of 2.
        QTest::keyClick(&grid, Qt::Key_Return);
        QTest::keyClick(&grid, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(enter.count(), 2);

        const QModelIndex second = grid.model()->index(1, 0);
        // A person's double-click starts with a press; QTest's double-click alone has none.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(second).center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(second).center());
        QCOMPARE(doubleClick.count(), 1);
        // The single click on row index 1 moved the dataset to recNo 2 before the double-click.
        QCOMPARE(data.bz->recNo(), 2);
        // No in-place editor, neither from the double-click nor from the edit key.
        QTest::keyClick(&grid, Qt::Key_F2);
        // No QLineEdit child in the viewport means no editor was opened.
        QVERIFY(grid.viewport()->findChildren<QLineEdit *>().isEmpty());
    }

    // The description, not the statement, decides which columns show and in what order.
    void describedColumnsShowInTheirOrderWhateverTheStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("table order") << "select * from fk";
        QTest::newRow("other order") << "select fkxx, qenid, fkdate, fkr, manyi, cid from fk";
        QTest::newRow("a column missing") << "select qenid, fkr, fkxx from fk";
    }
    void describedColumnsShowInTheirOrderWhateverTheStatement()
    {
        QFETCH(QString, sql);
        TempProgramFolder folder;
        TDATA1 data;
        // One row is inserted so that row 0 has values to compare.
        data.AC1.exec(QStringLiteral("insert into fk (fkr, manyi, fkdate, fkxx) values ('张三', '满意', '2024-1-2', '好')"));
        qen::DataGrid grid;
        using qen::GridColumn;
        // The description's order (date, person, satisfaction) decides the columns whatever the
        // statement selects. The upper-case "FKR" must still match the field fkr.
        grid.setDataset(data.fk, {GridColumn::fitting(QStringLiteral("fkdate"), QStringLiteral("日期"), {}),
                                  GridColumn::fitting(QStringLiteral("FKR"), QStringLiteral("人"), {}),
                                  GridColumn::fitting(QStringLiteral("manyi"), QString(), {})});
        data.fk->reopen(sql);
        QAbstractItemModel *m = grid.model();
        QCOMPARE(m->columnCount(), 3);
        // A described column without a caption takes the field's label.
        QCOMPARE((QStringList{m->headerData(0, Qt::Horizontal).toString(), m->headerData(1, Qt::Horizontal).toString(),
                              m->headerData(2, Qt::Horizontal).toString()}),
                 (QStringList{QStringLiteral("日期"), QStringLiteral("人"), QStringLiteral("满意度")}));
        // The "a column missing" statement selects no fkdate, yet column 0 is still shown (three
        // columns), only empty.
        const bool hasDate = sql.contains(QLatin1String("*")) || sql.contains(QLatin1String("fkdate"));
        QCOMPARE(m->index(0, 0).data().toString(), hasDate ? QStringLiteral("2024-1-2") : QString());
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("张三"));
        // The description outlives a rebind to another dataset of the same kind.
        grid.setDataset(data.fk);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("人"));
    }

    // Widths measured for a 12-pixel Song face hold the same characters in the shown face.
    void widthsHoldTheirCharactersInTheShownFace_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("suite font") << QString() << 12;
        QTest::newRow("larger") << QString() << 16;
        QTest::newRow("monospace") << QStringLiteral("DejaVu Sans Mono") << 12;
    }
    void widthsHoldTheirCharactersInTheShownFace()
    {
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        // An empty family leaves the default font, and only the pixel size is set.
        QFont font;
        if (!family.isEmpty())
            font.setFamily(family);
        font.setPixelSize(pixelSize);
        const QFontMetrics fm(font);
        using qen::GridColumn;
        // 15 characters: a 15-digit phone number, or 7 ideographs.
        const int phone = GridColumn::chars(QStringLiteral("p"), QStringLiteral("电话"), 15).pixelWidth(fm);
        QVERIFY(phone > fm.horizontalAdvance(QStringLiteral("057186001234567")));
        QVERIFY(phone > fm.horizontalAdvance(QString(7, QChar(0x4E2D))));
        // 245 pixels held 20 ideographs and 40 digits.
        const int wide = GridColumn::pixels(QStringLiteral("e"), QStringLiteral("事件"), 245).pixelWidth(fm);
        QVERIFY(wide >= 245);
        QVERIFY(wide >= fm.horizontalAdvance(QString(20, QChar(0x4E2D))));
        QVERIFY(wide >= fm.horizontalAdvance(QString(40, QLatin1Char('0'))));
        // Sized to the sample, never narrower than the caption.
        const int date = GridColumn::fitting(QStringLiteral("d"), QStringLiteral("日"), QStringLiteral("2024-12-31")).pixelWidth(fm);
        QVERIFY(date > fm.horizontalAdvance(QStringLiteral("2024-12-31")));
        // When the caption is wider than the sample, the caption decides the width.
        const int flag = GridColumn::fitting(QStringLiteral("f"), QStringLiteral("是否完成"), QStringLiteral("是")).pixelWidth(fm);
        QVERIFY(flag > fm.horizontalAdvance(QStringLiteral("是否完成")));
    }

    // Where the described widths overflow the grid, every column gives way in proportion, so the
    // layout's proportions hold and no scroll bar is needed; with room again each gets its whole
    // width back. The described widths come from the window or from the dataset's fields.
    void columnsGiveWayInProportionWhenTheGridIsTooNarrow_data()
    {
        QTest::addColumn<bool>("fromFields");
        QTest::newRow("described by the window") << false;
        QTest::newRow("described by the fields") << true;
    }
    void columnsGiveWayInProportionWhenTheGridIsTooNarrow()
    {
        QFETCH(bool, fromFields);
        TempProgramFolder folder;
        TDATA1 data;
        // A dataset object of its own over table fk, whose field labels and widths this test sets.
        qen::Dataset fk(&data.AC1, QStringLiteral("fk"));
        qen::DataGrid grid;
        grid.resize(360, 200);
        using qen::GridColumn;
        const QList<int> chars{10, 60, 20};
        const QStringList fields{QStringLiteral("fkr"), QStringLiteral("fkxx"), QStringLiteral("fkdate")};
        if (fromFields) {
            for (int i = 0; i < fields.size(); ++i)
                fk.setFieldLabel(fields.at(i), QString::number(i), chars.at(i));
            grid.setDataset(&fk);
        } else {
            // Short titles: no column reaches its title's width here.
            grid.setDataset(&fk, {GridColumn::chars(fields.at(0), QStringLiteral("人"), chars.at(0)),
                                  GridColumn::chars(fields.at(1), QStringLiteral("内容"), chars.at(1)),
                                  GridColumn::chars(fields.at(2), QStringLiteral("日期"), chars.at(2))});
        }
        fk.reopen(QStringLiteral("select fkr, fkxx, fkdate from fk"));
        // Without this, the last section would stretch past its share and spoil the ratio check.
        grid.horizontalHeader()->setStretchLastSection(false);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.model()->columnCount(), 3);
        QList<int> full;
        // Full widths: from fields, characters × averageCharWidth + 6; from the window,
        // GridColumn::chars with the same count. For example, 60 characters at an average width of
        // 7 is 426 pixels, already wider than the 360-pixel grid.
        for (int c = 0; c < 3; ++c)
            full << (fromFields ? chars.at(c) * grid.fontMetrics().averageCharWidth() + 6
                                : GridColumn::chars({}, {}, chars.at(c)).pixelWidth(grid.fontMetrics()));
        // The share of its full width that a column keeps; columns 0 and 2 must keep within 0.05
        // of column 1's share.
        const auto shrunk = [&](int c) { return double(grid.columnWidth(c)) / full.at(c); };
        QVERIFY2(grid.columnWidth(1) < full.at(1), qPrintable(QString::number(grid.columnWidth(1))));
        for (int c : {0, 2})
            QVERIFY2(qAbs(shrunk(c) - shrunk(1)) < 0.05,
                     qPrintable(QStringLiteral("column %1 keeps %2 of its width, the widest %3").arg(c).arg(shrunk(c)).arg(shrunk(1))));
        QVERIFY(grid.horizontalHeader()->length() <= grid.viewport()->width());
        QCOMPARE(grid.horizontalScrollBar()->maximum(), 0);
        // Room again: each column gets its whole width back.
        grid.resize(1400, 200);
        for (int c = 0; c < 3; ++c)
            QTRY_COMPARE(grid.columnWidth(c), full.at(c));
    }

    // Fitting the columns is done once per change of room or rows; it must never start another
    // layout pass, whatever the widths, shown or hidden, also after the grid was resized.
    void fittingDoesNoIdleWork_data()
    {
        QTest::addColumn<QString>("columns");   // "narrow" or "wide" one column, or "three"
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("resizedTo");
        QTest::newRow("narrow column, hidden") << "narrow" << 198 << 3 << false << 0;
        QTest::newRow("narrow column, shown") << "narrow" << 198 << 3 << true << 0;
        QTest::newRow("narrow column, scroll bar, shown") << "narrow" << 198 << 40 << true << 0;
        QTest::newRow("narrow column, widened after show") << "narrow" << 198 << 3 << true << 600;
        QTest::newRow("wide column, hidden") << "wide" << 300 << 3 << false << 0;
        QTest::newRow("wide column, shown") << "wide" << 300 << 3 << true << 0;
        QTest::newRow("wide column, too narrow, shown") << "wide" << 60 << 3 << true << 0;
        QTest::newRow("wide column, narrowed after show") << "wide" << 300 << 3 << true << 80;
        QTest::newRow("three columns, room, shown") << "three" << 1200 << 3 << true << 0;
        QTest::newRow("three columns, too narrow, hidden") << "three" << 300 << 3 << false << 0;
        QTest::newRow("three columns, too narrow, scroll bar") << "three" << 300 << 40 << true << 0;
        QTest::newRow("three columns, widened after show") << "three" << 300 << 40 << true << 1200;
    }
    void fittingDoesNoIdleWork()
    {
        QFETCH(QString, columns);
        QFETCH(int, gridWidth);
        QFETCH(int, rows);
        QFETCH(bool, shown);
        QFETCH(int, resizedTo);
        TempProgramFolder folder;
        TDATA1 data;
        // 3 rows fit in the grid; 40 rows bring a vertical scroll bar, which takes width from the
        // columns.
        for (int i = 0; i < rows; ++i)
            data.AC1.exec(QStringLiteral("insert into fk (fkr, fkxx, fkdate) values (?, ?, '2024-1-1')"),
                          {QStringLiteral("反馈人%1").arg(i), QStringLiteral("对产品的包装和送货速度都很满意").repeated(3)});
        // The grid sits inside a parent window with its geometry set directly, so it can stay
        // hidden or be shown, and be resized separately.
        QWidget window;
        window.resize(gridWidth + 20, 300);
        auto *grid = new qen::DataGrid(&window);
        grid->setObjectName(QStringLiteral("grid"));
        grid->setGeometry(10, 10, gridWidth, 280);
        using qen::GridColumn;
        // A one-column list with a short field and no title, as the lookup lists are.
        qen::GridColumns described{GridColumn::fitting(QStringLiteral("fkr"), QString(), {})};
        if (columns == QLatin1String("wide"))
            described = {GridColumn::chars(QStringLiteral("fkxx"), QStringLiteral("反馈内容"), 40)};
        if (columns == QLatin1String("three"))
            described = {GridColumn::chars(QStringLiteral("fkr"), QStringLiteral("反馈人"), 10),
                         GridColumn::chars(QStringLiteral("fkxx"), QStringLiteral("反馈内容"), 60),
                         GridColumn::chars(QStringLiteral("fkdate"), QStringLiteral("反馈日期"), 10)};
        // Binding comes before reopen and before show, as in the other tests.
        grid->setDataset(data.fk, described);
        data.fk->reopen(QStringLiteral("select * from fk"));
        if (shown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // The window and the grid are resized after showing, so the grid must fit its columns
        // again for the new width.
        if (resizedTo > 0) {
            window.resize(resizedTo + 20, 300);
            grid->resize(resizedTo, 280);
        }
        // Any entry returned by gridsBusyWhileIdle fails the test, and the entries are printed as
        // the failure message.
        const QStringList busy = gridsBusyWhileIdle();
        QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
        // Only shown grids at least 300 pixels wide are held to having no horizontal scroll range;
        // narrower ones are only checked for idle work.
        if (shown && (resizedTo ? resizedTo : gridWidth) >= 300)
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    }

    void ctrlDeleteIsTheGridsRecordDelete()
    {
        TempProgramFolder folder;
        TDATA1 data;
        qen::DataGrid grid;
        grid.setDataset(data.bz);
        data.bz->reopen();
        QSignalSpy deletes(&grid, &qen::DataGrid::deletePressed);
        // Plain Delete and Shift+Delete must not emit deletePressed; only Ctrl+Delete emits it,
        // once.
        QTest::keyClick(&grid, Qt::Key_Delete);
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(deletes.count(), 0);
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(deletes.count(), 1);
    }
};

// The test class is declared with Q_OBJECT inside this .cpp file, so the moc output included after
// this line must be compiled with it.
QEN_TEST_MAIN(DataGridTest)
#include "tst_data_grid.moc"

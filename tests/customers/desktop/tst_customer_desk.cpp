#include "DeskFixture.h"
#include "LazyTreeWalk.h"
#include "ModalDriving.h"

#include "data/CustomerGridColumns.h"
#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "gui/TForm_delect.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QClipboard>
#include <QtTest>

using namespace qen::test;

namespace {

QStringList names(qen::Dataset *ds)
{
    QStringList result;
    const int col = ds->columnIndex("name");
    for (int r = 0; r < ds->recordCount(); ++r)
        result << ds->text(r, col);
    result.sort();
    return result;
}

QStringList cardNames(TFormCh_list *desk)
{
    QStringList result;
    for (const auto &c : desk->pager().cards())
        result << c.name;
    result.sort();
    return result;
}

// Clicks a cell of the desktop's grid as the user chooses it.
QModelIndex clickGridCell(TFormCh_list *desk, int row, int column)
{
    qen::DataGrid *grid = desk->DBGridEh1;
    const QModelIndex cell = grid->model()->index(row, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    return cell;
}

QTreeWidgetItem *topItem(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

QStringList childNames(QTreeWidgetItem *item)
{
    item->setExpanded(true);
    QStringList result;
    for (int i = 0; i < item->childCount(); ++i)
        result << item->child(i)->text(0);
    return result;
}

int visibleCards(TFormCh_list *desk)
{
    int n = 0;
    for (int k = 0; k < 15; ++k) {
        const bool photo = desk->image[k]->isVisibleTo(desk->Panel2);
        // A slot shows all of photo, name and background, or none of them.
        if (photo != desk->nameLabel[k]->isVisibleTo(desk->Panel2) || photo != desk->shapeA[k]->isVisibleTo(desk->Panel2))
            return -1;
        n += photo;
    }
    return n;
}

} // namespace

class CustomerDeskTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { cancelModalWatchers(); }

    void openingResetsToAllCustomersWithTheCallersCaption()
    {
        DeskFixture fx;
        fx.addCustomer("甲", "重要客户", "1");
        fx.addCustomer("乙", "普通客户", "0");
        fx.addCustomer("丙", "普通客户", "0");
        TFormCh_list *desk = fx.makeDesk();
        desk->ComboBox2->setCurrentIndex(1);   // with a deal
        QCOMPARE(fx.data.custom->recordCount(), 1);
        QCOMPARE(desk->Label2->text(), QStringLiteral("2"));

        QString title, label2, edit1;
        int combo = -1, rows = -1, topLevel = -1;
        whenModal<TFormCh_list>([&](TFormCh_list *d) {
            title = d->windowTitle();
            label2 = d->Label2->text();
            combo = d->ComboBox2->currentIndex();
            rows = d->DBGridEh1->model()->rowCount();
            topLevel = d->TreeView1->topLevelItemCount();
            edit1 = d->Edit1->text();
            d->Button7->click();
        });
        desk->OpenCustomerDesk(QStringLiteral("Quenvar  客情桌面"));
        QCOMPARE(title, QStringLiteral("Quenvar  客情桌面"));
        QCOMPARE(label2, QStringLiteral("1"));
        QCOMPARE(combo, 0);
        QCOMPARE(rows, 3);
        QCOMPARE(topLevel, 1 + fx.count("select count(*) from fl"));
        QCOMPARE(edit1, TFormCh_list::SearchPlaceholder);
        QVERIFY(desk->DBGridEh1->isVisibleTo(desk));
    }

    void newCustomerGoesThroughTheProfileIntoGridAndTree()
    {
        DeskFixture fx;
        TFormCh_list *desk = fx.openDesk();
        QVERIFY(desk->Panel3->isVisible());   // empty database
        whenModal<TFormCh_info>([](TFormCh_info *p) {
            typeText(child<QLineEdit>(p, "Name"), QStringLiteral("O'Brien]%_"));
            p->fl->setCurrentText(QStringLiteral("重要客户"));
            p->jiguan->setCurrentText(QStringLiteral("上海"));
            p->BitBtn1->click();
        });
        desk->Button1->click();
        QVERIFY(!desk->Panel3->isVisible());
        QCOMPARE(fx.count("select count(*) from Customer where name = ? and fl = ? and jiguan = ?",
                          {"O'Brien]%_", "重要客户", "上海"}), 1);
        QCOMPARE(fx.data.AC1.scalar("select bmp from Customer").toString(), QStringLiteral("QvLogoB.jpg"));
        QCOMPARE(fx.data.AC1.scalar("select sfcj from Customer").toString(), QStringLiteral("0"));
        QCOMPARE(names(fx.data.custom), QStringList{"O'Brien]%_"});
        QCOMPARE(desk->DBGridEh1->model()->rowCount(), 1);
        QCOMPARE(childNames(topItem(desk->TreeView1, "重要客户")), QStringList{"O'Brien]%_"});
        QCOMPARE(childNames(topItem(desk->TreeView1, "普通客户")), QStringList{});

        // Closing the profile without OK writes nothing.
        whenModal<TFormCh_info>([](TFormCh_info *p) { p->BitBtn2->click(); });
        desk->Button1->click();
        QCOMPARE(fx.count("select count(*) from Customer"), 1);
    }

    // Another program keeps the database for longer than the store waits: the user is told so,
    // the profile comes back with what was typed, and OK saves one customer once the file is free.
    void aHeldDatabaseKeepsTheProfileWithItsEdits()
    {
        DeskFixture fx;
        TFormCh_list *desk = fx.openDesk();
        qen::Connection::setWaitLimitMs(300);
        const auto restoreLimit = qScopeGuard([] { qen::Connection::setWaitLimitMs(0); });
        auto holder = std::make_unique<qen::Connection>();
        holder->open(QStringLiteral("data/qendata.mdb"));
        holder->exec(QStringLiteral("BEGIN IMMEDIATE"));

        int shown = 0;
        QString nameOnSecondShow;
        whenModal<TFormCh_info>([&](TFormCh_info *p) {
            ++shown;
            typeText(child<QLineEdit>(p, "Name"), QStringLiteral("赵六"));
            p->fl->setCurrentText(QStringLiteral("重要客户"));
            p->jiguan->setCurrentText(QStringLiteral("上海"));
            whenModal<TFormCh_info>([&](TFormCh_info *again) {
                ++shown;
                nameOnSecondShow = child<QLineEdit>(again, "Name")->text();
                holder.reset();   // the other program ends; its transaction never committed
                again->BitBtn1->click();
            }, 5000);
            p->BitBtn1->click();
        });
        desk->Button1->click();
        QCOMPARE(shown, 2);
        QCOMPARE(nameOnSecondShow, QStringLiteral("赵六"));
        QCOMPARE(fx.boxes.texts().size(), 1);
        QVERIFY2(fx.boxes.texts().first().contains(QStringLiteral("另一个程序")), qPrintable(fx.boxes.texts().first()));
        QCOMPARE(fx.count("select count(*) from Customer where name = ?", {"赵六"}), 1);
        QCOMPARE(fx.count("select count(*) from Customer"), 1);
        QCOMPARE(fx.data.custom->state(), qen::Dataset::State::Browse);
    }

    void deleteAsksAndKeepsTheChildRows()
    {
        DeskFixture fx;
        fx.addCustomer("甲");
        const qint64 key = fx.addCustomer("乙");
        fx.data.AC1.exec("insert into gmcp (name, cid, gmcp) values ('乙', ?, '产品')", {QString::number(key)});
        fx.data.AC1.exec("insert into file (cid, filename) values (?, 'a.doc')", {QString::number(key)});
        TFormCh_list *desk = fx.openDesk();
        desk->Button2->click();
        fx.data.custom->locate("name", "乙");

        whenModal<TForm_delect>([](TForm_delect *d) { d->Button2->click(); });
        desk->Button3->click();
        QCOMPARE(fx.count("select count(*) from Customer"), 2);

        whenModal<TForm_delect>([](TForm_delect *d) { d->Button1->click(); });
        desk->Button3->click();
        QCOMPARE(fx.count("select count(*) from Customer where name = '乙'"), 0);
        QCOMPARE(fx.count("select count(*) from gmcp where cid = ?", {QString::number(key)}), 1);
        QCOMPARE(fx.count("select count(*) from file where cid = ?", {QString::number(key)}), 1);

        // In the card view the button does nothing.
        desk->RadioButton2->setChecked(true);
        QVERIFY(!opensModal([&] { desk->Button3->click(); }));
        QCOMPARE(fx.count("select count(*) from Customer"), 1);
    }

    void gridCtrlDeleteAsksLikeTheDeleteButton()
    {
        DeskFixture fx;
        fx.addCustomer("甲");
        fx.addCustomer("乙");
        TFormCh_list *desk = fx.openDesk();
        desk->Button2->click();
        fx.data.custom->locate("name", "乙");
        desk->DBGridEh1->setFocus();

        whenModal<TForm_delect>([](TForm_delect *d) { d->Button2->click(); });
        QTest::keyClick(desk->DBGridEh1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(fx.count("select count(*) from Customer"), 2);

        whenModal<TForm_delect>([](TForm_delect *d) { d->Button1->click(); });
        QTest::keyClick(desk->DBGridEh1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(fx.count("select count(*) from Customer where name = '乙'"), 0);
        QCOMPARE(fx.count("select count(*) from Customer"), 1);

        // A plain Delete is no record delete.
        QVERIFY(!opensModal([&] { QTest::keyClick(desk->DBGridEh1, Qt::Key_Delete); }));
        QCOMPARE(fx.count("select count(*) from Customer"), 1);
    }

    void quickSearch_data()
    {
        QTest::addColumn<bool>("cards");
        QTest::addColumn<QString>("text");   // null: the placeholder left in the box
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<bool>("notice");
        const QStringList all{"50%折扣", "O'Brien", "a_b", "axb"};
        for (bool cards : {false, true}) {
            const char *v = cards ? "cards: " : "grid: ";
            QTest::addRow("%sapostrophe", v) << cards << "O'Brien" << QStringList{"O'Brien"} << false;
            QTest::addRow("%sletter case ignored", v) << cards << "o'BRIEN" << QStringList{"O'Brien"} << false;
            QTest::addRow("%sunderscore is a wildcard", v) << cards << "a_b" << QStringList{"a_b", "axb"} << false;
            QTest::addRow("%spercent is a wildcard", v) << cards << "50%扣" << QStringList{"50%折扣"} << false;
            QTest::addRow("%sphone", v) << cards << "1380" << QStringList{"O'Brien"} << false;
            QTest::addRow("%sa quote that ends the text", v) << cards << "x' or ''='" << all << true;
            QTest::addRow("%splaceholder", v) << cards << QString() << all << true;
            QTest::addRow("%snothing found", v) << cards << "zzz" << all << true;
        }
        // Empty text: the grid runs nothing and keeps its rows; the cards match every customer
        // with a value in one of the six columns (the nameless one has none).
        QTest::addRow("grid: empty") << false << "" << all << false;
        QTest::addRow("cards: empty") << true << "" << all << false;
    }
    void quickSearch()
    {
        QFETCH(bool, cards);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QFETCH(bool, notice);
        DeskFixture fx(cards ? "1" : "0");
        fx.addCustomer("O'Brien", "重要客户", "0", {}, "13800");
        fx.addCustomer("a_b");
        fx.addCustomer("axb");
        fx.addCustomer("50%折扣");
        fx.data.AC1.exec("insert into Customer (fl) values ('普通客户')");
        TFormCh_list *desk = fx.openDesk();
        desk->Button2->click();
        if (!text.isNull()) {
            QTest::mouseClick(desk->Edit1, Qt::LeftButton);
            QVERIFY(desk->Edit1->text().isEmpty());
            typeText(desk->Edit1, text);
        }
        BoxRecorder boxes;
        QTest::keyClick(desk->Edit1, Qt::Key_Return);
        QCOMPARE(boxes.texts(), notice ? QStringList{"没有找到合符条件的记录"} : QStringList{});
        QCOMPARE(desk->Edit1->text(), TFormCh_list::SearchPlaceholder);
        if (cards) {
            QStringList expected = found;
            if (notice)
                expected.prepend(QString());   // back to all customers, the nameless one too
            QCOMPARE(cardNames(desk), expected);
            QCOMPARE(desk->Edit3->text(), QStringLiteral("1"));
        } else {
            QStringList expected = found;
            if (notice || text.isEmpty())
                expected.prepend(QString());
            QCOMPARE(names(fx.data.custom), expected);
        }
    }

    // The search's statement finds exactly the customers a plain LIKE over the six columns
    // finds, whatever it runs underneath: Chinese, digits, letters of either case, wildcards,
    // letters outside ASCII (whose case LIKE does not fold), empty and missing values.
    void searchFindsWhatLikeFinds_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *text : {"王", "王伟", "伟王", "1380", "0", "é", "É", "ｗａｎｇ", "😀", "", "北京", "京a", "A", "wang",
                                 "%", "伟_", "50%扣", "@", "'", " ", "公司 "})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void searchFindsWhatLikeFinds()
    {
        QFETCH(QString, text);
        DeskFixture fx;
        const QStringList rows[] = {
            // name, phonehome, phoneoffice, sj, Email, compname
            {"王伟", "", "", "13800138000", "wang@x.cn", "北京abc公司"},
            {"张王伟伟", {}, {}, {}, {}, {}},
            {"École", "010-5550", {}, {}, "ÉCOLE@x.fr", "école 公司 "},
            {"Ｗａｎｇ 伟", {}, "0", {}, {}, "😀客户"},
            {"50%折扣", {}, {}, {}, {}, "伟x"},
            {{}, {}, {}, {}, {}, {}},
            {"", "", "", "", "", ""},
            {"O'Brien", {}, {}, {}, "a@b", "WANG Ltd"},
        };
        for (const QStringList &r : rows) {
            QVariantList values;
            for (const QString &v : r)
                values << (v.isNull() ? QVariant() : QVariant(v));
            fx.data.AC1.exec("insert into Customer (name, phonehome, phoneoffice, sj, Email, compname) values (?, ?, ?, ?, ?, ?)",
                             values);
        }
        const auto keys = [&fx](const qen::BoundStatement &st) {
            QString sql = st.sql;
            sql.replace(QStringLiteral("select * from"), QStringLiteral("select qenid from"));
            return fx.data.AC1.scalar("select group_concat(qenid) from (" + sql + " order by qenid)", st.values).toString();
        };
        QStringList terms;
        QVariantList values;
        for (const char *c : {"name", "phonehome", "phoneoffice", "sj", "Email", "compname"}) {
            terms << QString::fromLatin1(c) + QStringLiteral(" like '%' || ? || '%'");
            values << text;
        }
        const qen::BoundStatement like{"select * from customer where " + terms.join(" or "), values};
        QCOMPARE(keys(qen::CustomerDeskQueries::search(text)), keys(like));
    }

    // A page of text pasted into the search box searches for what fits a column, and finds
    // nothing, instead of an engine error about the pattern.
    void aPastedPageOfTextIsCut_data()
    {
        QTest::addColumn<bool>("cards");
        QTest::newRow("grid") << false;
        QTest::newRow("cards") << true;
    }
    void aPastedPageOfTextIsCut()
    {
        QFETCH(bool, cards);
        DeskFixture fx(cards ? "1" : "0");
        fx.addCustomer("北京华联商贸有限公司");
        TFormCh_list *desk = fx.openDesk();
        QTest::mouseClick(desk->Edit1, Qt::LeftButton);
        QGuiApplication::clipboard()->setText(QString(17000, QChar(0x5317)));
        QTest::keyClick(desk->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(desk->Edit1->text().size(), 255);
        BoxRecorder boxes;
        QTest::keyClick(desk->Edit1, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"没有找到合符条件的记录"});
    }

    // Turning on through a list longer than the keys read at its open shows every next fifteen.
    void cardPagesTurnOnThroughALongList()
    {
        DeskFixture fx("1");
        {
            qen::Transaction t(fx.data.AC1);
            for (int i = 1; i <= 6000; ++i)
                fx.addCustomer(QStringLiteral("c%1").arg(i));
            t.commit();
        }
        TFormCh_list *desk = fx.openDesk();
        for (int page = 1; page <= 40; ++page) {
            QCOMPARE(desk->Edit3->text(), QString::number(page));
            QCOMPARE(visibleCards(desk), 15);
            QCOMPARE(desk->pager().cards().first().name, QStringLiteral("c%1").arg((page - 1) * 15 + 1));
            desk->Button12->click();
        }
    }

    void cardPager_data()
    {
        QTest::addColumn<int>("customers");
        QTest::addColumn<int>("firstCards");
        QTest::addColumn<bool>("nextMoves");
        QTest::addColumn<QString>("lastPage");
        QTest::addColumn<int>("lastCards");
        QTest::addColumn<QString>("lastFirstName");
        QTest::addColumn<QString>("previousPage");   // "< 上一页" from the last page
        QTest::newRow("0") << 0 << 0 << false << "0" << 0 << "" << "0";
        QTest::newRow("14") << 14 << 14 << false << "1" << 14 << "c01" << "1";
        QTest::newRow("15") << 15 << 15 << false << "1" << 15 << "c01" << "1";
        QTest::newRow("16") << 16 << 15 << true << "2" << 1 << "c16" << "1";
        QTest::newRow("30") << 30 << 15 << true << "2" << 15 << "c16" << "1";
        QTest::newRow("31") << 31 << 15 << true << "3" << 1 << "c31" << "2";
    }
    void cardPager()
    {
        QFETCH(int, customers);
        QFETCH(int, firstCards);
        QFETCH(bool, nextMoves);
        QFETCH(QString, lastPage);
        QFETCH(int, lastCards);
        QFETCH(QString, lastFirstName);
        QFETCH(QString, previousPage);
        DeskFixture fx("1");
        for (int i = 1; i <= customers; ++i)
            fx.addCustomer(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')));
        TFormCh_list *desk = fx.openDesk();
        QCOMPARE(desk->Edit3->text(), QStringLiteral("1"));
        QCOMPARE(visibleCards(desk), firstCards);

        desk->Button12->click();
        QCOMPARE(desk->Edit3->text(), nextMoves ? QStringLiteral("2") : QStringLiteral("1"));
        if (customers == 16)
            QCOMPARE(visibleCards(desk), 1);

        desk->Button13->click();
        QCOMPARE(desk->Edit3->text(), lastPage);
        QCOMPARE(visibleCards(desk), lastCards);
        QCOMPARE(desk->pager().cards().isEmpty() ? QString() : desk->pager().cards().first().name, lastFirstName);
        // The last page stays the last: next does nothing.
        desk->Button12->click();
        QCOMPARE(desk->Edit3->text(), lastPage);

        desk->Button11->click();
        QCOMPARE(desk->Edit3->text(), previousPage);
        if (customers == 31)
            QCOMPARE(desk->pager().cards().first().name, QStringLiteral("c16"));
    }

    void wheelTurnsPagesAndStopsAtTheEnds()
    {
        DeskFixture fx("1");
        for (int i = 1; i <= 20; ++i)
            fx.addCustomer(QStringLiteral("c%1").arg(i));
        TFormCh_list *desk = fx.openDesk();
        const auto wheel = [desk](int dy) {
            QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(desk, &e);
        };
        wheel(-120);
        QCOMPARE(desk->Edit3->text(), QStringLiteral("2"));
        wheel(-120);
        QCOMPARE(desk->Edit3->text(), QStringLiteral("2"));
        wheel(120);
        QCOMPARE(desk->Edit3->text(), QStringLiteral("1"));
        wheel(120);
        QCOMPARE(desk->Edit3->text(), QStringLiteral("1"));
    }

    void cardsShowTheDefaultPictureForUnusablePhotos()
    {
        DeskFixture fx("1");
        QImage red(20, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(fx.folder.file("Image/own.png")));
        QFile junk(fx.folder.file("Image/junk.jpg"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        fx.addCustomer("imported");   // bmp NULL
        fx.addCustomer("empty", "重要客户", "0", QString(""));
        fx.addCustomer("missing", "重要客户", "0", QString("gone.jpg"));
        fx.addCustomer("junk", "重要客户", "0", QString("junk.jpg"));
        fx.addCustomer("own", "重要客户", "0", QString("own.png"));
        // Another letter case names another customer's photo, which is never shown for it.
        fx.addCustomer("other case", "重要客户", "0", QString("OWN.PNG"));
        BoxRecorder boxes;
        TFormCh_list *desk = fx.openDesk();
        QCOMPARE(visibleCards(desk), 6);
        for (int k = 0; k < 6; ++k)
            QVERIFY2(!desk->image[k]->pixmap().isNull(), qPrintable(desk->nameLabel[k]->text()));
        QCOMPARE(desk->image[4]->pixmap().toImage().pixelColor(50, 50), QColor(Qt::red));
        QVERIFY(desk->image[5]->pixmap().toImage().pixelColor(50, 50) != QColor(Qt::red));
        QVERIFY(boxes.texts().isEmpty());
    }

    void aMissingSkinPictureLeavesOnlyItselfEmpty()
    {
        DeskFixture fx("1");
        fx.addCustomer("甲");
        QVERIFY(QFile::remove(qen::Session::skinPicture("Topimage.png")));
        // A skin from the other platform may spell a name in another letter case.
        QVERIFY(QFile::rename(qen::Session::skinPicture("Downimage.png"), qen::Session::skinPicture("DOWNIMAGE.PNG")));
        BoxRecorder boxes;
        TFormCh_list *desk = fx.makeDesk();
        QVERIFY(desk->shape[0]->pixmap().isNull());
        QVERIFY(!desk->shapeA[0]->pixmap().isNull());
        QVERIFY(!desk->shapeA[14]->pixmap().isNull());
        QVERIFY(!desk->Image16->pixmap().isNull());
        QVERIFY(!desk->Image17->pixmap().isNull());
        QVERIFY(boxes.texts().isEmpty());
    }

    // Created hidden at start-up: the customer list is opened but its keys are left for the
    // first showing, which reads them once, shows the notice exactly when there are no customers
    // and fills the first card page, in either view.
    void creationLeavesTheListForTheShowing_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("customers");
        for (const char *option : {"0", "1"})
            for (int customers : {0, 1, 17})
                QTest::addRow("option %s, %d customers", option, customers) << option << customers;
    }
    void creationLeavesTheListForTheShowing()
    {
        QFETCH(QString, option);
        QFETCH(int, customers);
        DeskFixture fx(option);
        QStringList added;
        for (int i = 1; i <= customers; ++i) {
            added << QStringLiteral("客户%1").arg(i, 2, 10, QLatin1Char('0'));
            fx.addCustomer(added.last());
        }
        TFormCh_list *desk = fx.makeDesk();
        QVERIFY(fx.data.custom1->isActive());
        QVERIFY(fx.data.custom1->keysPending());
        QCOMPARE(fx.data.custom1->commandText(), qen::CustomerDeskQueries::all().sql);
        QCOMPARE(desk->Panel3->isVisibleTo(desk), customers == 0);

        fx.data.custom->reopen(QStringLiteral("select * from customer"));
        desk->show();
        QVERIFY(!fx.data.custom1->keysPending());
        QCOMPARE(desk->Panel3->isVisibleTo(desk), customers == 0);
        QCOMPARE(cardNames(desk), added.mid(0, qen::CardPager::PageSize));
        QCOMPARE(desk->Edit3->text(), QStringLiteral("1"));
    }

    void viewChoiceIsKeptInSetupIni()
    {
        {
            DeskFixture fx{QString()};   // no option: the cards, written back as "1"
            TFormCh_list *desk = fx.makeDesk();
            QVERIFY(desk->RadioButton2->isChecked());
            QVERIFY(desk->Panel2->isVisibleTo(desk));
            QVERIFY(!desk->DBGridEh1->isVisibleTo(desk));
            QCOMPARE(fx.folder.readIni("setup.ini", "setting", "option"), QStringLiteral("1"));
            desk->RadioButton1->click();
            QCOMPARE(fx.folder.readIni("setup.ini", "setting", "option"), QStringLiteral("0"));
            QVERIFY(desk->DBGridEh1->isVisibleTo(desk));
            QVERIFY(!desk->Panel2->isVisibleTo(desk));
            // A new desktop in the same folder opens in the grid.
            fx.desk.reset();
            QVERIFY(fx.makeDesk()->RadioButton1->isChecked());
        }
    }

    void dealFilterAndTreeDoubleClick()
    {
        DeskFixture fx("0");
        fx.addCustomer("甲", "重要客户", "1");
        fx.addCustomer("乙", "重要客户", "0");
        fx.addCustomer("丙", "O'Neil 类", "1");
        fx.data.AC1.exec("insert into fl (fl) values (?)", {"O'Neil 类"});
        TFormCh_list *desk = fx.openDesk();
        desk->ComboBox2->setCurrentText("已成交客户");
        QCOMPARE(desk->Label2->text(), QStringLiteral("2"));
        QCOMPARE(names(fx.data.custom), (QStringList{"丙", "甲"}));
        QCOMPARE(desk->TreeView1->topLevelItem(0)->text(0), QStringLiteral("所有客户"));
        QCOMPARE(childNames(topItem(desk->TreeView1, "重要客户")), QStringList{"甲"});
        QCOMPARE(childNames(topItem(desk->TreeView1, "O'Neil 类")), QStringList{"丙"});
        QCOMPARE(desk->TreeView1->currentItem()->text(0), QStringLiteral("O'Neil 类"));   // the last category

        // A category: both views hold it, whatever the deal filter.
        desk->TreeView1->setCurrentItem(topItem(desk->TreeView1, "重要客户"));
        desk->Button5->click();
        QCOMPARE(names(fx.data.custom), (QStringList{"乙", "甲"}));
        QCOMPARE(names(fx.data.custom1), (QStringList{"乙", "甲"}));

        // A customer deleted since the tree was filled: the views reload by the mode label.
        desk->TreeView1->setCurrentItem(topItem(desk->TreeView1, "O'Neil 类")->child(0));
        fx.data.AC1.exec("delete from Customer where name = '丙'");
        desk->Button5->click();
        QCOMPARE(names(fx.data.custom), QStringList{"甲"});
        QCOMPARE(names(fx.data.custom1), QStringList{"甲"});

        // The root shows everyone.
        desk->TreeView1->setCurrentItem(desk->TreeView1->topLevelItem(0));
        desk->Button5->click();
        QCOMPARE(names(fx.data.custom), (QStringList{"乙", "甲"}));
    }

    // Each category node shows an expander exactly when it has customers under the filter; a
    // category matches its customers without regard to Latin letter case, as the per-category
    // statement does.
    void treeCountsMatchTheCategoryStatement()
    {
        DeskFixture fx;
        fx.data.AC1.exec("insert into fl (fl) values ('VIP'), ('空类')");
        fx.addCustomer("a", "vip", "1");
        fx.addCustomer("b", "VIP", "0");
        fx.addCustomer("c", "Vip", "1");
        fx.addCustomer("d", "重要客户", "1");
        using qen::CategoryTreeQueries;
        using qen::DealFilter;
        for (DealFilter f : {DealFilter::All, DealFilter::WithDeal, DealFilter::WithoutDeal}) {
            for (const qen::TreeCategory &c : CategoryTreeQueries::categories(fx.data.AC1, f)) {
                const bool members = !CategoryTreeQueries::members(fx.data.AC1, c.name, f).isEmpty();
                QVERIFY2(c.hasCustomers == members, qPrintable(c.name));
            }
        }
        const auto all = CategoryTreeQueries::categories(fx.data.AC1, DealFilter::All);
        QCOMPARE(all.back().name, QStringLiteral("空类"));
        QVERIFY(!all.back().hasCustomers);
        QCOMPARE(CategoryTreeQueries::members(fx.data.AC1, "VIP", DealFilter::WithDeal), (QStringList{"a", "c"}));
    }

    // A category of many customers opens at once with the first part of them; scrolling down
    // the tree brings the rest, in the category statement's order, until the tree holds exactly
    // its customers. A customer node still opens like any other.
    void aBigCategoryOpensAPartAtATime_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("filter");
        QTest::newRow("all") << "所有客户" << int(qen::DealFilter::All);
        QTest::newRow("with deal") << "已成交客户" << int(qen::DealFilter::WithDeal);
    }
    void aBigCategoryOpensAPartAtATime()
    {
        QFETCH(QString, view);
        QFETCH(int, filter);
        DeskFixture fx;
        fx.data.AC1.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2500) "
                         "insert into Customer (name, fl, sfcj) select '客户' || i, case i % 5 when 0 then '普通客户' "
                         "when 1 then 'VIP' else '重要客户' end, i % 3 <> 0 from n");
        fx.data.AC1.exec("update Customer set fl = '重要客户' where name = '客户1'");   // a key out of the run
        TFormCh_list *desk = fx.openDesk();
        desk->ComboBox2->setCurrentText(view);
        QTreeWidget *tree = desk->TreeView1;
        QTreeWidgetItem *node = topItem(tree, "重要客户");
        const QStringList expected = qen::CategoryTreeQueries::members(fx.data.AC1, "重要客户", qen::DealFilter(filter));
        QVERIFY(expected.size() > 800);

        tree->scrollToItem(node);
        // A user's double-click: a click, then the second press that the system reports as double.
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(node->isExpanded());
        QVERIFY2(node->childCount() > 0 && node->childCount() < expected.size(), qPrintable(QString::number(node->childCount())));
        QCOMPARE(node->child(0)->text(0), expected.first());

        // The keys walk into the customers; dragging the scroll bar to its end brings the rest.
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem(), node->child(0));
        for (int i = 0; i < 50 && node->childCount() < expected.size(); ++i) {
            tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
            QTest::qWait(1);   // the tree lays out between two moves of the bar
        }
        QStringList shown;
        for (int i = 0; i < node->childCount(); ++i)
            shown << node->child(i)->text(0);
        QCOMPARE(shown, expected);
    }

    // A big category at the bottom of the tree: End, Ctrl+End and the scroll bar dragged down reach
    // its last customer in one go. The customers between are read from whichever side the list
    // is then walked towards them, so the node ends up holding each customer once, in order.
    void theEndOfABigCategoryIsReachedInOneGo_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("customers");
        QTest::addColumn<bool>("walkUp");
        using qen::test::ToTheEnd;
        QTest::newRow("End, walked back up") << int(ToTheEnd::EndKey) << 1500 << true;
        QTest::newRow("Ctrl+End, walked down from the top") << int(ToTheEnd::CtrlEndKey) << 1500 << false;
        QTest::newRow("dragged bar, walked back up") << int(ToTheEnd::DraggedBar) << 1500 << true;
        QTest::newRow("End, one more than a part") << int(ToTheEnd::EndKey) << 401 << true;
        QTest::newRow("dragged bar, two parts and one") << int(ToTheEnd::DraggedBar) << 801 << false;
    }
    void theEndOfABigCategoryIsReachedInOneGo()
    {
        QFETCH(int, how);
        QFETCH(int, customers);
        QFETCH(bool, walkUp);
        DeskFixture fx;
        fx.data.AC1.exec("insert into fl (fl) values ('末类')");
        // Their keys interleave with another category's.
        fx.data.AC1.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                         "insert into Customer (name, fl, sfcj) select '客户' || i, case i % 3 when 0 then '重要客户' "
                         "else '末类' end, '0' from n",
                         {customers * 3 / 2 + 2});
        TFormCh_list *desk = fx.openDesk();
        QTreeWidget *tree = desk->TreeView1;
        QTreeWidgetItem *node = tree->topLevelItem(tree->topLevelItemCount() - 1);
        QCOMPARE(node->text(0), QStringLiteral("末类"));
        const QStringList expected = qen::CategoryTreeQueries::members(fx.data.AC1, "末类", qen::DealFilter::All);
        QVERIFY(expected.size() > 400);

        tree->setFocus();
        tree->setCurrentItem(node);
        QTest::keyClick(tree, Qt::Key_Right);   // opens the node
        QVERIFY(node->isExpanded());
        QVERIFY(node->childCount() < expected.size());

        qen::test::sendToTheEnd(tree, qen::test::ToTheEnd(how));
        QTreeWidgetItem *last = node->child(node->childCount() - 1);
        QCOMPARE(last->text(0), expected.last());
        QVERIFY(qen::test::inSight(tree, last));
        if (qen::test::ToTheEnd(how) != qen::test::ToTheEnd::DraggedBar)
            QCOMPARE(tree->currentItem(), last);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(last).center());
        QCOMPARE(tree->currentItem(), last);

        // Walking the list reads every customer between, none twice and none out of place.
        if (!walkUp)
            QTest::keyClick(tree, Qt::Key_Home);
        QVERIFY(qen::test::pageUntilRead(tree, walkUp ? Qt::Key_PageUp : Qt::Key_PageDown, node, expected.size()));
        QCOMPARE(qen::test::childTexts(node), expected);
    }

    // A card's name is highlighted (underlined, in the highlight colour) while the pointer is on
    // the card's photo or name, whichever it came from, and plain again once it crosses the bare
    // panel. Checked on the drawn label, not only on its font.
    void cardNameIsHighlightedWhileThePointerIsOnTheCard()
    {
        DeskFixture fx("1");
        fx.addCustomer("甲乙丙丁");
        TFormCh_list *desk = fx.openDesk();
        QVERIFY(QTest::qWaitForWindowExposed(desk));
        QLabel *photo = desk->image[0];
        QLabel *name = desk->nameLabel[0];
        QVERIFY(name->isVisible());
        const QColor highlight(0xE7, 0xB4, 0x7A);
        const auto drawnHighlighted = [&] {
            const QImage shot = name->grab().toImage();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y) == highlight)
                        return true;
            return false;
        };
        const auto highlighted = [&] { return name->font().underline() && drawnHighlighted(); };
        const auto plain = [&] { return !name->font().underline() && !drawnHighlighted(); };
        const QPoint bare = photo->geometry().topLeft() - QPoint(4, 4);

        QTest::mouseMove(desk->Panel2, bare);
        QVERIFY(plain());
        QTest::mouseMove(name, name->rect().center());
        QVERIFY2(highlighted(), "pointing at the name");
        QTest::mouseMove(name, name->rect().center() + QPoint(3, 1));
        QVERIFY2(highlighted(), "moving on the name");
        QTest::mouseMove(desk->Panel2, bare);
        QVERIFY(plain());
        QTest::mouseMove(photo, photo->rect().center());
        QVERIFY2(highlighted(), "pointing at the photo");
        QTest::mouseMove(name, name->rect().center());
        QVERIFY2(highlighted(), "from the photo onto the name");
        QTest::mouseMove(desk->Panel2, bare);
        QVERIFY(plain());
    }

    // The grid's seven columns share the grid's width in the proportions of their described
    // widths: the 35-character company column stays about three times the 12-character nickname.
    void customerGridKeepsTheColumnProportions()
    {
        DeskFixture fx("0");
        fx.addCustomer("甲");
        TFormCh_list *desk = fx.openDesk();
        QVERIFY(QTest::qWaitForWindowExposed(desk));
        qen::DataGrid *grid = desk->DBGridEh1;
        QVERIFY(grid->isVisible());
        const qen::GridColumns columns = qen::customerGridColumns();
        const QFontMetrics fm = grid->fontMetrics();
        const auto share = [&](int c) { return double(grid->columnWidth(c)) / columns.at(c).pixelWidth(fm); };
        const int nickname = 2, company = 3;
        QCOMPARE(columns.at(company).field, QStringLiteral("compname"));
        QVERIFY2(qAbs(share(company) - share(nickname)) < 0.05,
                 qPrintable(QStringLiteral("company %1 px, nickname %2 px").arg(grid->columnWidth(company)).arg(grid->columnWidth(nickname))));
        for (int c = 0; c + 1 < columns.size(); ++c)
            QVERIFY2(share(c) > 0.6, qPrintable(columns.at(c).field));
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    }

    void cardMenuActsOnTheRightClickedCard()
    {
        DeskFixture fx("1");
        fx.addCustomer("甲");
        const qint64 key = fx.addCustomer("乙");
        TFormCh_list *desk = fx.openDesk();
        QTest::mouseClick(desk->image[1], Qt::LeftButton);
        QVERIFY(desk->shape[1]->isVisibleTo(desk->Panel2));
        QVERIFY(!desk->shape[0]->isVisibleTo(desk->Panel2));
        QCOMPARE(desk->Label19->text(), QStringLiteral("0"));   // a left click only selects
        // A right click on the name selects and remembers the card.
        QTest::mouseClick(desk->nameLabel[1], Qt::RightButton);
        QCOMPARE(desk->Label19->text(), QString::number(key));
        QVERIFY(!desk->PopupMenu2->isVisible());

        whenModal<TForm_delect>([](TForm_delect *d) { d->Button1->click(); });
        desk->N8->trigger();
        QCOMPARE(fx.count("select count(*) from Customer"), 1);
        QCOMPARE(cardNames(desk), QStringList{"甲"});
        // The card of a customer already gone does nothing.
        QVERIFY(!opensModal([&] { desk->N8->trigger(); }));
    }

    // The selected card is seen: its slot looks different once chosen and as before once another
    // card is chosen; also with a skin that lacks the frame picture.
    void selectedCardIsVisiblyMarked_data()
    {
        QTest::addColumn<bool>("framePicture");
        QTest::newRow("skin with its frame picture") << true;
        QTest::newRow("skin without the frame picture") << false;
    }
    void selectedCardIsVisiblyMarked()
    {
        QFETCH(bool, framePicture);
        DeskFixture fx("1");
        fx.addCustomer("甲");
        fx.addCustomer("乙");
        TFormCh_list *desk = fx.openDesk();
        QVERIFY(QTest::qWaitForWindowExposed(desk));
        if (!framePicture) {
            QVERIFY(QFile::remove(qen::Session::skinPicture(QStringLiteral("Topimage.png"))));
            desk->Button17Click();
        }
        const auto slot = [desk](int k) { return desk->Panel2->grab(desk->shapeA[k]->geometry()).toImage(); };
        const QImage first = slot(0), second = slot(1);
        QTest::mouseClick(desk->image[0], Qt::LeftButton);
        QVERIFY2(slot(0) != first, "the chosen card looks as before");
        QCOMPARE(slot(1), second);
        QTest::mouseClick(desk->nameLabel[1], Qt::LeftButton);
        QVERIFY2(slot(1) != second, "the chosen card looks as before");
        QCOMPARE(slot(0), first);
        // A page step clears the mark.
        desk->Button10->click();
        QCOMPARE(slot(1), second);
    }

    // Clicking the view already shown changes nothing: a search stays. Only a change of view
    // reloads it with every customer.
    void clickingTheShownViewKeepsItsSearch()
    {
        DeskFixture fx("0");
        fx.addCustomer("甲", "重要客户", "0", QVariant(), "13800000001");
        fx.addCustomer("乙", "重要客户", "0", QVariant(), "13900000002");
        TFormCh_list *desk = fx.openDesk();
        QVERIFY(QTest::qWaitForWindowExposed(desk));
        const auto search = [desk](const char *text) {
            QTest::mouseClick(desk->Edit1, Qt::LeftButton);
            QTest::keyClicks(desk->Edit1, QLatin1String(text));
            QTest::keyClick(desk->Edit1, Qt::Key_Return);
        };
        search("138");
        QCOMPARE(names(fx.data.custom), QStringList{"甲"});
        QTest::mouseClick(desk->RadioButton1, Qt::LeftButton);
        QVERIFY(desk->RadioButton1->isChecked());
        QCOMPARE(names(fx.data.custom), QStringList{"甲"});

        QTest::mouseClick(desk->RadioButton2, Qt::LeftButton);
        QCOMPARE(fx.folder.readIni("setup.ini", "setting", "option"), QStringLiteral("1"));
        QCOMPARE(cardNames(desk), (QStringList{"乙", "甲"}));
        search("139");
        QCOMPARE(cardNames(desk), QStringList{"乙"});
        QTest::mouseClick(desk->RadioButton2, Qt::LeftButton);
        QCOMPARE(cardNames(desk), QStringList{"乙"});

        QTest::mouseClick(desk->RadioButton1, Qt::LeftButton);
        QCOMPARE(fx.folder.readIni("setup.ini", "setting", "option"), QStringLiteral("0"));
        QCOMPARE(names(fx.data.custom), (QStringList{"乙", "甲"}));
    }

    // Name, nickname, company and the three phones are edited in the grid: F2 or a typed key
    // starts, Enter, Tab or another row stores, Esc cancels; an empty name is refused with the
    // profile's message and the typed text comes back in the cell's editor; nothing longer than
    // the column is taken.
    void gridCellsAreEditedInPlace_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("start");    // "F2" or "type" (the first typed key starts)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("finish");   // "Enter", "Tab", "other row" or "Esc"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        const QString fifty(50, QLatin1Char('8'));
        QTest::newRow("name, Enter") << "客户姓名" << "F2" << "张三丰" << "Enter" << "张三丰" << QStringList{};
        QTest::newRow("nickname typed at once, another row") << "昵称" << "type" << "abc" << "other row" << "abc"
                                                               << QStringList{};
        QTest::newRow("company, Tab") << "公司名称" << "F2" << "新公司有限公司" << "Tab" << "新公司有限公司" << QStringList{};
        QTest::newRow("office phone, Enter") << "公司电话" << "type" << "010-8888" << "Enter" << "010-8888" << QStringList{};
        QTest::newRow("home phone, longer than its column") << "私人电话" << "F2" << fifty + "999" << "Enter" << fifty
                                                              << QStringList{};
        QTest::newRow("mobile, Esc cancels") << "手机" << "F2" << "13912345678" << "Esc" << "13800000001" << QStringList{};
        QTest::newRow("empty name refused") << "客户姓名" << "F2" << "" << "Enter" << "甲" << QStringList{"请输入客户姓名"};
        QTest::newRow("a name of blanks passes") << "客户姓名" << "F2" << "  " << "Enter" << "  " << QStringList{};
    }
    void gridCellsAreEditedInPlace()
    {
        QFETCH(QString, caption);
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, finish);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        DeskFixture fx("0");
        const qint64 first = fx.addCustomer("甲", "重要客户", "0", QVariant(), "13800000001");
        const qint64 second = fx.addCustomer("乙", "重要客户", "0", QVariant(), "13900000002");
        fx.data.AC1.exec("update Customer set nickname='老甲', compname='甲公司', phoneOffice='010-1', phoneHome='010-2' "
                         "where qenid=?", {first});
        const auto row = [&fx](qint64 key) {
            return fx.data.AC1.scalar("select name || '|' || nickname || '|' || compname || '|' || phoneOffice || '|' "
                                      "|| phoneHome || '|' || sj from Customer where qenid=?", {key}).toString();
        };
        const QString before = row(first), secondBefore = row(second);
        TFormCh_list *desk = fx.openDesk();
        QVERIFY(QTest::qWaitForWindowExposed(desk));
        qen::DataGrid *grid = desk->DBGridEh1;
        int column = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == caption)
                column = c;
        const QModelIndex cell = clickGridCell(desk, 0, column);
        const QString old = cell.data(Qt::EditRole).toString();
        // Enter that ends an editor is not the grid's Enter, which opens the customer.
        QSignalSpy gridEnter(grid, &qen::DataGrid::enterPressed);
        QLineEdit *editor = nullptr;
        if (start == QLatin1String("F2")) {
            QTest::keyClick(grid, Qt::Key_F2);
            editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
            QVERIFY(editor);
            QCOMPARE(editor->text(), old);
            editor->selectAll();
            if (typed.isEmpty())
                QTest::keyClick(editor, Qt::Key_Backspace);
            else
                typeText(editor, typed);
        } else {
            // The first key opens the editor; the rest go where the focus is, into it.
            QTest::keyClicks(grid, typed.left(1));
            editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
            QVERIFY(editor);
            QTest::keyClicks(editor, typed.mid(1));
        }
        if (finish == QLatin1String("Enter"))
            QTest::keyClick(editor, Qt::Key_Return);
        else if (finish == QLatin1String("Tab"))
            QTest::keyClick(editor, Qt::Key_Tab);
        else if (finish == QLatin1String("Esc"))
            QTest::keyClick(editor, Qt::Key_Escape);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        // Enter closes the editor once the keys are handled; no other window opens.
        QVERIFY(!opensModal([] { QCoreApplication::processEvents(); }));
        QTRY_COMPARE(fx.boxes.texts(), messages);
        if (!messages.isEmpty()) {
            // Refused: the text typed is back in the cell's editor; Esc keeps the stored one.
            QTRY_VERIFY(grid->indexWidget(cell));
            editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
            QVERIFY(editor);
            QCOMPARE(editor->text(), typed);
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        QVERIFY(desk->isVisible());   // Esc in an editor never closes the desktop
        QCOMPARE(gridEnter.count(), 0);
        QStringList expected = before.split(u'|');
        const QStringList captions{"客户姓名", "昵称", "公司名称", "公司电话", "私人电话", "手机"};
        expected[captions.indexOf(caption)] = stored;
        QTRY_COMPARE(row(first), expected.join(u'|'));
        QCOMPARE(row(second), secondBefore);
        QCOMPARE(grid->model()->index(0, column).data().toString(), stored);
    }

    // 编号 is the key: no key opens an editor on it, and it stays as stored.
    void gridKeyColumnIsReadOnly()
    {
        DeskFixture fx("0");
        const qint64 key = fx.addCustomer("甲");
        TFormCh_list *desk = fx.openDesk();
        QVERIFY(QTest::qWaitForWindowExposed(desk));
        qen::DataGrid *grid = desk->DBGridEh1;
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
        const QModelIndex cell = clickGridCell(desk, 0, 0);
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(grid, "99");
        QVERIFY(!grid->indexWidget(cell));
        QCOMPARE(fx.count("select count(*) from Customer where qenid=?", {key}), 1);
        QCOMPARE(fx.boxes.texts(), QStringList());
    }

    // A customer another program deleted meanwhile: the typed name is not stored anywhere, the
    // user is told, and the text stays in the cell's editor.
    void gridEditOfACustomerDeletedMeanwhile()
    {
        DeskFixture fx("0");
        const qint64 key = fx.addCustomer("甲");
        TFormCh_list *desk = fx.openDesk();
        QVERIFY(QTest::qWaitForWindowExposed(desk));
        qen::DataGrid *grid = desk->DBGridEh1;
        const QModelIndex cell = clickGridCell(desk, 0, 1);
        fx.data.AC1.exec("delete from Customer where qenid=?", {key});
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
        QVERIFY(editor);
        editor->selectAll();
        typeText(editor, QStringLiteral("新名字"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(fx.boxes.texts().size(), 1);
        QVERIFY2(fx.boxes.texts().first().startsWith(QStringLiteral("客户姓名没有保存")), qPrintable(fx.boxes.texts().first()));
        QTRY_VERIFY(grid->indexWidget(cell));
        QCOMPARE(qobject_cast<QLineEdit *>(grid->indexWidget(cell))->text(), QStringLiteral("新名字"));
        QTest::keyClick(grid->indexWidget(cell), Qt::Key_Escape);
        QCOMPARE(fx.count("select count(*) from Customer"), 0);
    }
};

QEN_TEST_MAIN(CustomerDeskTest)
#include "tst_customer_desk.moc"

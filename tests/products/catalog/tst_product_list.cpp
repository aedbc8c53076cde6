// The product list: the category tree, the quick search with quotes and wildcards, editing from
// the tree (the documents shown and deleted are that product's own), delete and the deal button.
#include "ModalDriving.h"
#include "ProductFixture.h"

#include "ProductCatalog.h"

#include "DocumentStore.h"
#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "data/TDATA1.h"
#include "deals/TForm_gmcplist.h"
#include "gui/DataGrid.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <sqlite3.h>

using namespace qen::test;

namespace {
// A category's products become nodes when it is first opened: open every one, as a user would
// to see them all.
void openCategories(QTreeWidget *tree)
{
    // Only top-level nodes are expanded, which reaches every product because products sit directly
    // under a category.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        tree->topLevelItem(i)->setExpanded(true);
}

// The tree as "node[child,child]" per top-level node.
QStringList treeOf(QTreeWidget *tree)
{
    // Expanding first matters: an unopened category has no child items yet, so every entry would
    // read as empty, e.g. "硬件产品[]" instead of "硬件产品[路由器,交换机]".
    openCategories(tree);
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        QStringList children;
        for (int c = 0; c < node->childCount(); ++c)
            children << node->child(c)->text(0);
        out << node->text(0) + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return out;
}

QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &text)
{
    // Without expanding, a product node does not exist yet and findItems would miss it; the first
    // exact match is returned, or null when none is found.
    openCategories(tree);
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}
} // namespace

// Each slot builds its own ProductFixture, so products, windows and recorded hooks never carry
// over from one test to the next.
class ProductListTest : public QObject
{
    Q_OBJECT

private slots:
    void treeHoldsCategoriesBesideAllProducts()
    {
        ProductFixture f;
        f.addCategory(QStringLiteral("O'Brien's"));
        f.addCategory(QStringLiteral("Cables"));
        f.addProduct(QStringLiteral("爱尔兰线"), QStringLiteral("O'Brien's"), QStringLiteral("3"));
        // Stored as CABLES but listed under Cables, since the category match ignores letter case.
        f.addProduct(QStringLiteral("网线"), QStringLiteral("CABLES"), QStringLiteral("2"));
        f.addProduct(QStringLiteral("路由器"), QStringLiteral("硬件产品"), QStringLiteral("9"));
        f.openList();
        // The second 路由器 appears as its own child beside the fixture's, so same-named products are
        // not merged; 所有产品 and the categories without products stay empty.
        QCOMPARE(treeOf(f.list->TreeView1),
                 (QStringList{QStringLiteral("所有产品[]"), QStringLiteral("硬件产品[路由器,交换机,路由器]"),
                              QStringLiteral("软件产品[财务软件]"), QStringLiteral("服务项目[]"),
                              QStringLiteral("其他产品[]"), QStringLiteral("O'Brien's[爱尔兰线]"),
                              QStringLiteral("Cables[网线]")}));
        // The last category stays selected; the grid shows every product, also one whose
        // category is gone.
        QCOMPARE(f.list->TreeView1->currentItem()->text(0), QStringLiteral("Cables"));
        // Seven is the fixture's four plus the three added here, 旧型号 among them.
        QCOMPARE(f.gridNames().size(), 7);
        QVERIFY(f.gridNames().contains(QStringLiteral("旧型号")));
        QVERIFY(f.boxes.boxes().isEmpty());
        // The grid lists the five columns of the list.
        QStringList titles;
        // Hidden columns are skipped, so only the titles a user sees are checked, in model order.
        for (int c = 0; c < f.list->DBGridEh1->model()->columnCount(); ++c)
            if (!f.list->DBGridEh1->isColumnHidden(c))
                titles << f.list->DBGridEh1->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{QStringLiteral("产品名称"), QStringLiteral("产品编号"), QStringLiteral("价格"),
                                      QStringLiteral("币种"), QStringLiteral("销售要点")}));
    }

    // The list is made at the program's start: its creation reads no products. The openers'
    // refresh builds the tree; a list shown without one builds the same tree then.
    void creationLeavesTheProductsUnread()
    {
        ProductFixture f;
        f.list.reset();
        QStringList read;
        // SQLITE_TRACE_STMT calls back with each statement's text in x; it is appended to read
        // only while the list is created, and mask 0 turns tracing off again.
        sqlite3_trace_v2(f.data.AC1.handle(), SQLITE_TRACE_STMT, [](unsigned, void *ctx, void *, void *x) {
            static_cast<QStringList *>(ctx)->append(QString::fromUtf8(static_cast<const char *>(x)));
            return 0;
        }, &read);
        f.list = std::make_unique<TFormCP_list>();
        sqlite3_trace_v2(f.data.AC1.handle(), 0, nullptr, nullptr);
        // Any statement containing "from cp", in any letter case, fails the test, so creation must
        // not read products at all.
        QCOMPARE(read.filter(QStringLiteral("from cp"), Qt::CaseInsensitive), QStringList());

        // Shown with no refresh click, the list must still build its tree; clicking Button4
        // afterwards must give the same nodes.
        f.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        const QStringList shown = treeOf(f.list->TreeView1);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first(), QStringLiteral("所有产品[]"));
        QVERIFY(shown.contains(QStringLiteral("硬件产品[路由器,交换机]")));
        f.list->Button4->click();
        QCOMPARE(treeOf(f.list->TreeView1), shown);
        // Four is the fixture's products, with none added in this test.
        QCOMPARE(f.gridNames().size(), 4);
    }

    // A category with products shows its expander before it is opened; opening it by mouse or
    // keyboard lists the products as of the last refresh, once however often it is opened.
    void openingACategoryListsItsProducts()
    {
        ProductFixture f;
        f.openList();
        QTreeWidget *tree = f.list->TreeView1;
        // This asks the model rather than counting child items, so it is true for a category that
        // has products but has not been opened and has no child items yet.
        const auto expandable = [tree](QTreeWidgetItem *node) { return tree->model()->hasChildren(tree->indexFromItem(node)); };
        const auto childrenOf = [](QTreeWidgetItem *node) {
            QStringList names;
            for (int c = 0; c < node->childCount(); ++c)
                names << node->child(c)->text(0);
            return names;
        };
        QTreeWidgetItem *hardware = tree->topLevelItem(1);
        QCOMPARE(hardware->text(0), QStringLiteral("硬件产品"));
        QVERIFY(expandable(hardware));
        QVERIFY(expandable(tree->topLevelItem(2)));    // 软件产品
        QVERIFY(!expandable(tree->topLevelItem(0)));   // 所有产品
        QVERIFY(!expandable(tree->topLevelItem(3)));   // 服务项目: no products, no expander
        // Added after the refresh, so the following openings must not show it until Button4 is
        // clicked.
        f.addProduct(QStringLiteral("新路由器"), QStringLiteral("硬件产品"), QStringLiteral("7"));

        const QRect row = tree->visualItemRect(hardware);
        // Clicking half an indentation to the left of the row's rectangle hits the expander
        // instead of the text.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() - tree->indentation() / 2, row.center().y()));
        QVERIFY(hardware->isExpanded());
        QCOMPARE(childrenOf(hardware), (QStringList{QStringLiteral("路由器"), QStringLiteral("交换机")}));
        tree->setCurrentItem(hardware);
        // Left collapses and Right reopens; the children compare equal afterwards, so a second
        // opening adds no duplicates.
        QTest::keyClick(tree, Qt::Key_Left);
        QVERIFY(!hardware->isExpanded());
        QTest::keyClick(tree, Qt::Key_Right);
        QVERIFY(hardware->isExpanded());
        QCOMPARE(childrenOf(hardware), (QStringList{QStringLiteral("路由器"), QStringLiteral("交换机")}));

        f.list->Button4->click();   // the refresh shows the product added meanwhile
        // The node is looked up again by position after the refresh rather than reusing the
        // earlier pointer.
        hardware = tree->topLevelItem(1);
        tree->setCurrentItem(hardware);
        QTest::keyClick(tree, Qt::Key_Right);
        QCOMPARE(childrenOf(hardware), (QStringList{QStringLiteral("路由器"), QStringLiteral("交换机"), QStringLiteral("新路由器")}));
    }

    // A product belongs to a category when the store finds them equal: only the letters A to Z
    // fold, at any place in names shorter and longer than eight bytes.
    void categoryMatchesAsTheStoreCompares_data()
    {
        // Cases follow SQLite NOCASE: only ASCII A to Z fold. Strings of different length never
        // match, and the characters just outside A..Z and a..z stay distinct.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("productCategory");
        QTest::addColumn<bool>("listed");
        QTest::newRow("short, case") << "Cables" << "cABLES" << true;
        QTest::newRow("long, case in every word") << "Network Cables Pro" << "nETWORK cABLES pRO" << true;
        QTest::newRow("eight bytes exactly") << "abcdefgh" << "ABCDEFGH" << true;
        QTest::newRow("one byte short") << "abcdefg" << "ABCDEFGH" << false;
        QTest::newRow("Chinese with a letter") << "硬件产品X" << "硬件产品x" << true;
        QTest::newRow("accented letters do not fold") << "ÀBC" << "àbc" << false;
        QTest::newRow("next to A and Z") << "@[`{" << "`{@[" << false;
        QTest::newRow("A and Z themselves") << "a@z[" << "A@Z[" << true;
        QTest::newRow("trailing space") << "Cables " << "Cables" << false;
        QTest::newRow("differs in the last byte of a long name") << "Network Cables Pro" << "Network Cables Prp" << false;
        QTest::newRow("empty") << "" << "" << true;
    }
    void categoryMatchesAsTheStoreCompares()
    {
        QFETCH(QString, category);
        QFETCH(QString, productCategory);
        QFETCH(bool, listed);
        ProductFixture f;
        // The store itself must agree with listed before the tree is checked, so each expectation
        // is pinned to what SQLite compares as equal.
        QCOMPARE(f.data.AC1.scalar(QStringLiteral("select ? = ? collate nocase"), {category, productCategory}).toBool(), listed);
        f.data.AC1.exec(QStringLiteral("delete from cfl"));
        f.addCategory(category);
        QString asciiLower = category;   // a second row equal but for case lists them too
        // Only A to Z gain 32, e.g. "Cables" becomes "cables" and "ÀBC" becomes "Àbc", so the two
        // category rows differ in letter case at most.
        for (QChar &c : asciiLower)
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + 32);
        f.addCategory(asciiLower);
        f.addProduct(QStringLiteral("样品"), productCategory, QStringLiteral("1"));
        qen::ProductCatalog::CategoryTree tree;
        tree.read(f.data.AC1);
        // Both rows are kept as separate categories, the first in its stored spelling, and each
        // lists the product exactly when NOCASE finds them equal.
        QCOMPARE(tree.size(), 2);
        QCOMPARE(tree.name(0), category);
        const QStringList expected = listed ? QStringList{QStringLiteral("样品")} : QStringList();
        for (int c = 0; c < 2; ++c) {
            QCOMPARE(tree.hasProducts(c), listed);
            QCOMPARE(tree.products(c), expected);
        }
    }

    void search_data()
    {
        // An empty found means the not-found message appears, after which the grid shows every
        // product.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");   // empty: the message, then all products
        QTest::newRow("name part") << "软件" << QStringList{QStringLiteral("财务软件")};
        QTest::newRow("number") << "NO-交换" << QStringList{QStringLiteral("交换机")};
        QTest::newRow("digits find prices") << "0.5" << QStringList{QStringLiteral("交换机")};
        QTest::newRow("apostrophe") << "O'Neil" << QStringList{QStringLiteral("O'Neil's hub")};
        // The quotes are searched as plain text and match nothing, so they do not change the
        // statement.
        QTest::newRow("quote that once broke the statement") << "' or ''='" << QStringList();
        QTest::newRow("percent is a wildcard") << "%" << QStringList{QStringLiteral("路由器"), QStringLiteral("交换机"),
                                                                    QStringLiteral("财务软件"), QStringLiteral("旧型号"),
                                                                    QStringLiteral("O'Neil's hub")};
        // The underscore matches any single character, so "1_00" finds the price 1200.
        QTest::newRow("underscore is a wildcard") << "1_00" << QStringList{QStringLiteral("路由器")};
        QTest::newRow("letter case ignored") << "o'neil" << QStringList{QStringLiteral("O'Neil's hub")};
        QTest::newRow("no match") << "不存在" << QStringList();
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        ProductFixture f;
        f.addProduct(QStringLiteral("O'Neil's hub"), QStringLiteral("硬件产品"), QStringLiteral("40"));
        f.openList();
        f.list->Edit2->setText(text);
        QTest::keyClick(f.list->Edit2, Qt::Key_Return);
        if (found.isEmpty()) {
            QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("没有找到合符条件的记录")});
            // Five is the fixture's four products plus O'Neil's hub.
            QCOMPARE(f.gridNames().size(), 5);
        } else {
            QVERIFY(f.boxes.boxes().isEmpty());
            QCOMPARE(f.gridNames(), found);
        }
    }

    void emptySearchAsksForText()
    {
        ProductFixture f;
        f.openList();
        // With Edit2 empty the search only asks for text; the grid keeps the four rows that
        // openList loaded.
        f.list->go->click();
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("请输入查找内容")});
        QCOMPARE(f.gridNames().size(), 4);
    }

    // After editing one product, the tree's edit of another shows and deletes only its documents.
    void treeEditShowsThatProductsDocuments()
    {
        ProductFixture f;
        // Keys are read back by name because the fixture does not keep what addProduct returned.
        const QString router = f.data.AC1.scalar(QStringLiteral("select qenid from cp where cpname='路由器'")).toString();
        const QString sw = f.data.AC1.scalar(QStringLiteral("select qenid from cp where cpname='交换机'")).toString();
        f.addDocument(router, QStringLiteral("router.pdf"));
        f.addDocument(sw, QStringLiteral("switch.pdf"));
        f.addDocument(sw, QStringLiteral("switch-2.pdf"));
        f.openList();

        // This first edit goes through the list's current row, the router, so the tree's later
        // edit must replace the documents this one loaded.
        f.data.cp->setRecNo(1);
        whenModal<TFormCP_info>([](TFormCP_info *d) { d->Button5->click(); });
        f.list->Button2->click();   // the router's record: its documents listed

        QStringList shown;
        bool dealAndPrintHidden = false;
        // Registered before the click because the dialog is modal and the click does not return
        // until it closes; inside, visible cells are read row by row, then a document is deleted
        // with Button1 confirming.
        whenModal<TFormCP_info>([&](TFormCP_info *d) {
            dealAndPrintHidden = d->Button7->isHidden() && d->Button9->isHidden();
            for (int r = 0; r < d->DBGridEh5->model()->rowCount(); ++r) {
                for (int c = 0; c < d->DBGridEh5->model()->columnCount(); ++c)
                    if (!d->DBGridEh5->isColumnHidden(c))
                        shown << d->DBGridEh5->model()->index(r, c).data().toString();
            }
            // Row 1 is switch.pdf, the first of the switch's documents, which is all the dialog
            // lists.
            DATA1->fileb->setRecNo(1);
            QVERIFY(opensModal([d] { d->Button13->click(); }, [](QWidget *w) { clickButton(w, "Button1"); }));
            d->Button5->click();
        });
        f.list->TreeView1->setCurrentItem(findNode(f.list->TreeView1, QStringLiteral("交换机")));
        // Button5Click is called directly, the handler the tree's double-click uses.
        f.list->Button5Click();

        QVERIFY(dealAndPrintHidden);
        // The empty strings are each row's second visible column, stored as '' by addDocument.
        QCOMPARE(shown, (QStringList{QStringLiteral("switch.pdf"), QString(), QStringLiteral("switch-2.pdf"), QString()}));
        // router.pdf remains, both as a row and on disk, so the delete touched only the switch's
        // document.
        QCOMPARE(f.documentNames(), (QStringList{QStringLiteral("router.pdf"), QStringLiteral("switch-2.pdf")}));
        QVERIFY(QFile::exists(qen::DocumentStore::folder() + QStringLiteral("/router.pdf")));
        QVERIFY(!QFile::exists(qen::DocumentStore::folder() + QStringLiteral("/switch.pdf")));
        // A cancelled edit from the tree leaves the list on that one product.
        QCOMPARE(f.gridNames(), QStringList{QStringLiteral("交换机")});
    }

    void treeEditWritesAndShowsAllAgain()
    {
        ProductFixture f;
        f.openList();
        whenModal<TFormCP_info>([](TFormCP_info *d) {
            d->cpjg->setText(QStringLiteral("33"));
            d->Button2->click();
        });
        f.list->TreeView1->setCurrentItem(findNode(f.list->TreeView1, QStringLiteral("财务软件")));
        f.list->Button5Click();
        // The row string has empty cpjs, cpcs and cpfx at its end, hence the three trailing bars;
        // only the price changed.
        QVERIFY(f.products().contains(QStringLiteral("财务软件|软件产品|NO-财务软件|33|人民币|||")));
        QCOMPARE(f.gridNames().size(), 4);
    }

    void treeDoubleClickOnOtherNodes_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("statementBefore");
        QTest::addColumn<int>("rowsAfter");
        // statementBefore first narrows the list; a node that is not a stored product opens no
        // dialog and leaves the grid at rowsAfter.
        QTest::newRow("all products") << "所有产品" << "select * from cp where cpname='路由器'" << 4;
        QTest::newRow("a category") << "软件产品" << "select * from cp where cpname='路由器'" << 1;
        QTest::newRow("a product no longer stored") << "财务软件" << "delete" << 3;
    }
    void treeDoubleClickOnOtherNodes()
    {
        QFETCH(QString, node);
        QFETCH(QString, statementBefore);
        QFETCH(int, rowsAfter);
        ProductFixture f;
        f.openList();
        // "delete" is a marker for this row, not a statement to run.
        if (statementBefore == QLatin1String("delete")) {
            f.data.AC1.exec(QStringLiteral("delete from cp where cpname='财务软件'"));
            f.data.cp->reopen(QStringLiteral("select * from cp"));
        } else {
            f.data.cp->reopen(statementBefore);
        }
        f.list->TreeView1->setCurrentItem(findNode(f.list->TreeView1, node));
        QVERIFY(!opensModal([&] { f.list->Button5Click(); }));
        QCOMPARE(f.gridNames().size(), rowsAfter);
    }

    void deleteAsksAndKeepsTheTreeUntilRefresh()
    {
        ProductFixture f;
        f.openList();
        // Row 3 is 财务软件 in the order the fixture stored it.
        f.data.cp->setRecNo(3);
        // Button2 in the confirmation keeps the product; the count stays four, and only Button1
        // deletes it.
        QVERIFY(opensModal([&] { f.list->Button3->click(); }, [](QWidget *w) { clickButton(w, "Button2"); }));
        QCOMPARE(f.products().size(), 4);
        QVERIFY(opensModal([&] { f.list->Button3->click(); }, [](QWidget *w) { clickButton(w, "Button1"); }));
        QCOMPARE(f.products().size(), 3);
        // The deleted product keeps its node until Button4 rebuilds the tree.
        QVERIFY(findNode(f.list->TreeView1, QStringLiteral("财务软件")));
        f.list->Button4->click();
        QVERIFY(!findNode(f.list->TreeView1, QStringLiteral("财务软件")));
    }

    void dealButtonListsAllDealsNewestFirst()
    {
        ProductFixture f;
        f.data.AC1.exec(QStringLiteral("insert into gmcp (gmcp, cjdate) values ('a', '2024-1-9'), "
                                        "('b', '2024-10-2'), ('c', '2023-12-31')"));
        f.openList();
        QStringList order;
        // The rows are read while the modal deal list is open, then reject closes it so the click
        // returns.
        whenModal<TForm_gmcplist>([&order](TForm_gmcplist *l) {
            for (int r = 0; r < DATA1->gmcp->recordCount(); ++r)
                order << DATA1->gmcp->text(r, DATA1->gmcp->columnIndex(QStringLiteral("gmcp")));
            l->reject();
        });
        f.list->Button7->click();
        QCOMPARE(order, (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    }
};

QEN_TEST_MAIN(ProductListTest)
#include "tst_product_list.moc"

// The product record through the list's new and edit: the roads a user takes (OK, cancel, a
// failed check, saving from the close prompt), the checks in order, the inputs' limits, the print
// button, and a new product that cannot take documents yet.
#include "ModalDriving.h"
#include "ProductFixture.h"

#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "data/TDATA1.h"
#include "deals/TForm_gmcplist.h"
#include "gui/DataGrid.h"
#include "gui/TForm_save.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace qen::test;

namespace {
// Looks the item up by its exact text. On a miss, QVERIFY2 records a failure naming the missing
// text and returns from this helper only, without setting an index.
void choose(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
}

// Answers the save prompt with "save" (Button1) or "no" (Button2) when it shows.
void answerSavePrompt(const char *button)
{
    // Callers register this before clicking the button that raises the prompt, so the answer is
    // ready when the prompt shows. The 3000 ms is how long the watcher waits for it.
    whenModal<TForm_save>([button](TForm_save *d) { clickButton(d, button); }, 3000);
}
} // namespace

// Drives the product record dialog through the list's new button (Button1) and edit button
// (Button2), or directly through the fixture's record. Results are read back from the stored
// product rows and from the message boxes the fixture collects.
class ProductRecordTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a road, lists the message boxes it must raise, and gives the product table's
    // last row afterwards, with columns joined by '|'.
    void roads_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("lastRow");   // the last cp row afterwards
        // The fixture's last product as stored. Every road that writes nothing, and every edit
        // road that ends without saving, must leave it last and unchanged.
        const QString untouched = QStringLiteral("旧型号|停产分类|NO-旧型号|5|人民币|||");
        // The new name carries a quote, so the expected row checks that it reaches the table
        // character for character.
        QTest::newRow("new, OK") << "new ok" << QStringList()
                                 << "新品'A|软件产品||99.5|人民币|介绍||";
        QTest::newRow("new, cancel without change") << "new cancel" << QStringList() << untouched;
        QTest::newRow("new, close prompt: no") << "new typed cancel no" << QStringList() << untouched;
        QTest::newRow("new, close prompt: save") << "new typed cancel save" << QStringList()
                                                 << "新品'A|软件产品||99.5|人民币|介绍||";
        // The first OK is pressed with the name still empty. It must raise exactly one box, and
        // the later OK, after the name is typed, stores the product.
        QTest::newRow("new, failed check then fixed")
            << "new check then fix" << QStringList{QStringLiteral("请输入产品名称")}
            << "新品'A|软件产品||99.5|人民币|介绍||";
        // Saving from the close prompt with a failing check keeps the dialog and the edits.
        QTest::newRow("new, close prompt: save, check fails")
            << "new save fails" << QStringList{QStringLiteral("请输入产品名称")}
            << "新品'A|软件产品||99.5|人民币|介绍||";
        // The edit changes price, category, currency and the two memos shown as cpcs and cpfx. The
        // sixth column stays empty because it was already empty in the untouched row.
        QTest::newRow("edit, OK") << "edit ok" << QStringList()
                                  << "旧型号|硬件产品|NO-旧型号|7|美元||要点|分析";
        QTest::newRow("edit, cancel without change") << "edit cancel" << QStringList() << untouched;
        QTest::newRow("edit, close prompt: no") << "edit typed cancel no" << QStringList() << untouched;
    }
    // The dialog watcher is registered first, then the list button opens the dialog. Everything
    // inside the watcher runs while the dialog is modal.
    void roads()
    {
        QFETCH(QString, road);
        QFETCH(QStringList, boxes);
        QFETCH(QString, lastRow);
        ProductFixture f;
        f.openList();
        const int before = f.products().size();
        const bool isNew = road.startsWith(QLatin1String("new"));
        // Filled only on the "new save fails" road and compared after the dialog closes.
        QString afterFailure;   // the price left in the dialog after the failed check

        whenModal<TFormCP_info>([&](TFormCP_info *d) {
            // OK starts disabled on every road, before anything is typed.
            QVERIFY(!d->Button2->isEnabled());
            // The leading space matches only "new cancel" and "edit cancel", not "… cancel no".
            // Closing with nothing changed must not open the save prompt.
            if (road.endsWith(QLatin1String(" cancel"))) {
                QVERIFY(!opensModal([d] { d->Button5->click(); }));
                return;
            }
            // The name is left empty here, so the two failure roads hit the name check with price,
            // category and introduction already given.
            if (isNew) {
                d->cpjg->setText(QStringLiteral("99.5"));
                choose(d->cpfl, QStringLiteral("软件产品"));
                d->cpjs->setPlainText(QStringLiteral("介绍"));
                // After the failed check the dialog stays open, OK is disabled again and the name
                // field has focus.
                if (road == QLatin1String("new check then fix")) {
                    d->Button2->click();
                    QVERIFY(d->isVisible() && !d->Button2->isEnabled());
                    QCOMPARE(d->focusWidget(), static_cast<QWidget *>(d->cpname));
                } else if (road == QLatin1String("new save fails")) {
                    answerSavePrompt("Button1");
                    d->Button5->click();
                    // Lets the events from the prompt's answer run before the dialog's state is
                    // read.
                    QTest::qWait(50);
                    QVERIFY(d->isVisible());
                    QVERIFY(!d->Button2->isEnabled());
                    afterFailure = d->cpjg->text();
                }
                // Typing the name afterwards is what lets the final OK or prompt save pass on the
                // failure roads.
                d->cpname->setText(QStringLiteral("新品'A"));
            } else {
                d->cpjg->setText(QStringLiteral("7"));
                choose(d->cpfl, QStringLiteral("硬件产品"));
                choose(d->cpjgb, QStringLiteral("美元"));
                d->cpcs->setPlainText(QStringLiteral("要点"));
                d->cpfx->setPlainText(QStringLiteral("分析"));
            }
            // The prompt answer is registered before Button5 is clicked, because the click is what
            // raises the prompt.
            if (road.endsWith(QLatin1String("cancel no"))) {
                answerSavePrompt("Button2");
                d->Button5->click();
            } else if (road.endsWith(QLatin1String("cancel save"))) {
                answerSavePrompt("Button1");
                d->Button5->click();
            } else {
                // Every other road ends with OK, including both failure roads, which pass now that
                // the name is set.
                d->Button2->click();
            }
        });
        if (isNew) {
            f.list->Button1->click();
        } else {
            // Record 4 is the product that the edit rows expect to find last, changed or
            // untouched.
            f.data.cp->setRecNo(4);
            f.list->Button2->click();
        }
        QCOMPARE(f.boxes.texts(), boxes);
        const QStringList rows = f.products();
        QCOMPARE(rows.last(), lastRow);
        // The count grows by one only when the new product was stored. For example, 10 rows before
        // gives 11 after "new ok" and 10 after "new cancel".
        QCOMPARE(rows.size(), before + (lastRow.startsWith(QStringLiteral("新品")) ? 1 : 0));
        if (road == QLatin1String("new save fails"))
            QCOMPARE(afterFailure, QStringLiteral("99.5"));
        // On every road, including both failure roads, the record dialog ends closed.
        QVERIFY(!FormCP_info->isVisible());
        // The list shows all products again after a write.
        QCOMPARE(f.gridNames().size(), rows.size());
    }

    // Each row fills the four inputs so that only the check named in "message" fails first, and
    // "focus" is the object name that must get focus. Empty message and focus mean every check
    // passes.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << "" << "" << "请选择" << "请选择" << "请输入产品名称" << "cpname";
        // The category and currency are still unchosen, yet only the price message is expected, so
        // the price checks come before the category check.
        QTest::newRow("no price") << "甲" << "" << "请选择" << "请选择" << "请输入产品价格" << "cpjg";
        // A pasted price passes the key filter; it must still be an amount deals can add up.
        QTest::newRow("pasted price 1e308") << "甲" << "1e308" << "软件产品" << "美元" << "产品价格必须是不小于0的数字，最多12位整数和2位小数" << "cpjg";
        QTest::newRow("pasted negative price") << "甲" << "-5" << "软件产品" << "美元" << "产品价格必须是不小于0的数字，最多12位整数和2位小数" << "cpjg";
        QTest::newRow("pasted price nan") << "甲" << "nan" << "软件产品" << "美元" << "产品价格必须是不小于0的数字，最多12位整数和2位小数" << "cpjg";
        // Twelve integer digits and two decimals, the largest value the message allows, must pass.
        QTest::newRow("largest price") << "甲" << "999999999999.99" << "软件产品" << "美元" << "" << "";
        QTest::newRow("category 请选择") << "甲" << "1" << "请选择" << "请选择" << "请选择产品分类" << "cpfl";
        // The add-category item and the separator are refused with the same message as the
        // placeholder.
        QTest::newRow("category add item") << "甲" << "1" << "添加新类别" << "美元" << "请选择产品分类" << "cpfl";
        QTest::newRow("category separator") << "甲" << "1" << "----------" << "美元" << "请选择产品分类" << "cpfl";
        QTest::newRow("currency 请选择") << "甲" << "1" << "软件产品" << "请选择" << "请选择币种" << "cpjgb";
        QTest::newRow("currency separator") << "甲" << "1" << "软件产品" << "----------" << "请选择币种" << "cpjgb";
        QTest::newRow("all given") << "甲" << "1" << "软件产品" << "美元" << "" << "";
    }
    // Uses the fixture's record directly, with prepareNew in place of the list's new button, and
    // reads the dialog's exec result.
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, category);
        QFETCH(QString, currency);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        ProductFixture f;
        TFormCP_info *d = f.record.get();
        d->prepareNew();
        // execAnswered runs the lambda while the dialog executes. The result is 1 when OK passes
        // and 2 when it is closed through Button5 after a failure.
        const int result = execAnswered(d, [&](QDialog *) {
            d->cpname->setText(name);
            d->cpjg->setText(price);
            choose(d->cpfl, category);
            choose(d->cpjgb, currency);
            d->Button2->click();
            // A passing OK has already closed the dialog, so the focus and OK checks apply only to
            // failing rows.
            if (d->isVisible()) {
                // With no focus widget the empty string is compared, which only a row with an
                // empty "focus" could match.
                QCOMPARE(d->focusWidget() ? d->focusWidget()->objectName() : QString(), focus);
                QVERIFY(!d->Button2->isEnabled());
                d->Button5->click();   // nothing changed since: closes without asking
            }
        });
        QCOMPARE(result, message.isEmpty() ? 1 : 2);
        QCOMPARE(f.boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Empties the bz table, then checks what prepareNew loads. It also checks that a record with
    // no currency chosen can still be saved.
    void newProductStartsFromFreshLookups()
    {
        ProductFixture f;
        f.data.AC1.exec(QStringLiteral("delete from bz"));
        // A name left over from before, which prepareNew must clear.
        f.record->cpname->setText(QStringLiteral("上次的"));
        f.record->prepareNew();
        QCOMPARE(f.record->cpfl->currentText(), QStringLiteral("请选择"));
        QCOMPARE(f.record->cpfl->count(), 4 + 4);
        // No currency rows: nothing chosen, and the empty currency is accepted and stored.
        QCOMPARE(f.record->cpjgb->count(), 4);
        // With no currency rows nothing is selected, so the current text is empty rather than the
        // placeholder, and the currency check does not fire.
        QCOMPARE(f.record->cpjgb->currentIndex(), -1);
        QVERIFY(f.record->cpname->text().isEmpty());
        // Both Button7, which opens the deals list, and Button9, which prints, are hidden for a
        // product not yet stored.
        QVERIFY(f.record->Button7->isHidden() && f.record->Button9->isHidden());
        const int result = execAnswered(f.record.get(), [&](QDialog *) {
            f.record->cpname->setText(QStringLiteral("无币种"));
            f.record->cpjg->setText(QStringLiteral("1"));
            choose(f.record->cpfl, QStringLiteral("服务项目"));
            f.record->Button2->click();
        });
        QCOMPARE(result, 1);
        // The missing currency is read back as an empty string.
        QCOMPARE(f.record->values().cpjgb, QString());
    }

    // A product not stored yet owns no documents: its page cannot attach any to another product.
    void newProductHasNoDocumentPage()
    {
        // A stored product with one document is opened by edit first, so its document grid has
        // been filled with one row before a new record is opened.
        ProductFixture f;
        const QString key = f.addProduct(QStringLiteral("带文档"), QStringLiteral("硬件产品"), QStringLiteral("1"));
        f.addDocument(key, QStringLiteral("说明书.pdf"));
        f.openList();
        // Selects the last product, the one just added.
        f.data.cp->setRecNo(f.data.cp->recordCount());
        whenModal<TFormCP_info>([](TFormCP_info *d) {
            QCOMPARE(d->DBGridEh5->model()->rowCount(), 1);
            d->Button5->click();
        });
        f.list->Button2->click();

        // The defaults are the opposite of the expected values, so the asserts also fail if the
        // second watcher never runs.
        bool enabled = true;
        int shown = -1;
        whenModal<TFormCP_info>([&](TFormCP_info *d) {
            enabled = d->TabSheet3->isEnabled();
            shown = d->DBGridEh5->model()->rowCount();
            // The attach button on the disabled page opens no dialog.
            QVERIFY(!opensModal([d] { d->Button11->click(); }));
            d->Button5->click();
        });
        f.list->Button1->click();
        QVERIFY(!enabled);
        QCOMPARE(shown, 0);
        // The stored product still has only its own document.
        QCOMPARE(f.documentNames(), QStringList{QStringLiteral("说明书.pdf")});
    }

    void inputLimitsAndPriceKeys()
    {
        ProductFixture f;
        TFormCP_info *d = f.record.get();
        // Name, number and price inputs each accept at most 50 characters.
        QCOMPARE(d->cpname->maxLength(), 50);
        QCOMPARE(d->cpbh->maxLength(), 50);
        QCOMPARE(d->cpjg->maxLength(), 50);
        // The introduction memo keeps only 255 characters, counting each CJK character as one. The
        // cpcs memo below keeps all 300.
        d->cpjs->setPlainText(QString(300, QChar(0x4ea7)));
        QCOMPARE(d->cpjs->toPlainText().size(), 255);
        d->cpcs->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(d->cpcs->toPlainText().size(), 300);

        d->cpjg->clear();
        // The key filter drops letters, spaces and the minus sign: "1a2.b3 -" leaves "12.3".
        QTest::keyClicks(d->cpjg, QStringLiteral("1a2.b3 -"));
        QCOMPARE(d->cpjg->text(), QStringLiteral("12.3"));
        QTest::keyClick(d->cpjg, Qt::Key_Backspace);
        QCOMPARE(d->cpjg->text(), QStringLiteral("12."));
        // Text inserted programmatically bypasses the key filter, which is why the price checks
        // still reject pasted values.
        d->cpjg->insert(QStringLiteral("面议"));   // a paste is not filtered
        QCOMPARE(d->cpjg->text(), QStringLiteral("12.面议"));
    }

    // An empty file named "Stenmuse" with owner execute permission is placed in the fixture's
    // folder. Clicking print on an existing product must start exactly that program, as recorded
    // in f.started.
    void printStartsTheTemplatePrinter()
    {
        ProductFixture f;
        QFile program(f.folder.file(QStringLiteral("Stenmuse")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        program.close();
        f.openList();
        whenModal<TFormCP_info>([](TFormCP_info *d) {
            // On a stored product both the print and the deals buttons are shown.
            QVERIFY(d->Button9->isVisible() && d->Button7->isVisible());
            d->Button9->click();
            d->Button5->click();
        });
        f.list->Button2->click();
        QCOMPARE(f.started, QStringList{QStringLiteral("Stenmuse")});
    }

    // The product's deals are those whose product name is the name typed in the record.
    void dealsFollowTheTypedName()
    {
        ProductFixture f;
        // The doubled quote stores the name O'Neil. The first product's stored name matches
        // exactly one of the three deals.
        f.data.AC1.exec(QStringLiteral("insert into gmcp (gmcp, cjdate) values ('路由器', '2024-1-2'), "
                                        "('交换机', '2024-1-3'), ('O''Neil', '2024-1-4')"));
        f.openList();
        QStringList seen;
        whenModal<TFormCP_info>([&](TFormCP_info *d) {
            // The deals list opens modally on top of the record, so its watcher is registered
            // inside the record's watcher, before each Button7 click.
            whenModal<TForm_gmcplist>([&](TForm_gmcplist *l) {
                seen << QString::number(DATA1->gmcp->recordCount());
                l->reject();
            });
            d->Button7->click();
            // The record has not been saved, yet the second deals list must follow the typed name,
            // including its quote.
            d->cpname->setText(QStringLiteral("O'Neil"));
            whenModal<TForm_gmcplist>([&](TForm_gmcplist *l) {
                seen << DATA1->gmcp->fieldText(QStringLiteral("gmcp"));
                l->reject();
            });
            d->Button7->click();
            // The name change leaves unsaved edits, so closing raises the prompt, which is
            // answered "no".
            answerSavePrompt("Button2");
            d->Button5->click();
        });
        f.data.cp->setRecNo(1);
        f.list->Button2->click();
        QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("O'Neil")}));
    }
};

QEN_TEST_MAIN(ProductRecordTest)
#include "tst_product_record.moc"

// Sales scripts: the card's roads through the list (add, edit, cancel, the checks in order,
// saving from the close prompt with a missing field), its limits, and delete.
#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "TFormSScript_info.h"
#include "TFormSScript_list.h"
#include "gui/DataGrid.h"
#include "gui/StripeGridRow.h"
#include "gui/TForm_save.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace qen;
using namespace qen::test;

// Drives the script card through the list's add (Button1), edit (Button2) and delete (Button3)
// buttons, and compares the ss table afterwards.
class ScriptsTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts with one stored script, the row called "first" in roads_data.
    void init()
    {
        m_program = std::make_unique<ProgramDataFixture>();
        m_card = std::make_unique<TFormSScript_info>();
        m_list = std::make_unique<TFormSScript_list>();
        DATA1->AC4.exec(QStringLiteral("insert into ss (ssdate, ssdd, ssrw, sswt, sshd, ssbz) values "
                                       "('周一上午', '客户办公室', '采购经理', '价格太高？', '讲价值', '')"));
        DATA1->ss->reopen();
    }
    void cleanup()
    {
        cancelModalWatchers();
        m_list.reset();
        m_card.reset();
        m_program.reset();
    }

    void roads_data()
    {
        QTest::addColumn<QString>("road");      // add | edit
        // Four values for time, place, person and question. The dash leaves the loaded value
        // untouched.
        QTest::addColumn<QStringList>("texts"); // ssdate, ssdd, ssrw, sswt typed; "-" keeps
        // "ok" clicks Button1. The other three close through Button2, and prompt-save or prompt-no
        // answer the save prompt.
        QTest::addColumn<QString>("close");     // ok | cancel | prompt-save | prompt-no
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("rows");
        const QString first = QStringLiteral("周一上午|客户办公室|采购经理|价格太高？|讲价值|");
        QTest::newRow("add, OK")
            << "add" << QStringList{"周五 傍晚", "展会", "老板", "能便宜吗"} << "ok" << QStringList()
            << QStringList{first, QStringLiteral("周五 傍晚|展会|老板|能便宜吗|要点|")};
        QTest::newRow("add, cancel") << "add" << QStringList{"a", "b", "c", "d"} << "prompt-no" << QStringList()
                                     << QStringList{first};
        QTest::newRow("add, close prompt saves")
            << "add" << QStringList{"a", "b", "c", "d"} << "prompt-save" << QStringList()
            << QStringList{first, QStringLiteral("a|b|c|d|要点|")};
        // The checks run in the order time, place, person, question, and only the first failing
        // one is reported.
        QTest::newRow("add, no time") << "add" << QStringList{"", "b", "c", "d"} << "ok"
                                      << QStringList{"请输入时间"} << QStringList{first};
        // Saving from the close prompt runs the same checks, and a missing place leaves the table
        // unchanged.
        QTest::newRow("add, no place from the close prompt")
            << "add" << QStringList{"a", "", "c", "d"} << "prompt-save" << QStringList{"请输入地点"}
            << QStringList{first};
        QTest::newRow("add, no person") << "add" << QStringList{"a", "b", "", "d"} << "ok"
                                        << QStringList{"请输入人物"} << QStringList{first};
        QTest::newRow("add, no question") << "add" << QStringList{"a", "b", "c", ""} << "ok"
                                          << QStringList{"请输入客户问题"} << QStringList{first};
        QTest::newRow("add, nothing: the first check") << "add" << QStringList{"", "", "", ""} << "ok"
                                                       << QStringList{"请输入时间"} << QStringList{first};
        QTest::newRow("edit, OK") << "edit" << QStringList{"-", "-", "总经理", "-"} << "ok" << QStringList()
                                  << QStringList{QStringLiteral("周一上午|客户办公室|总经理|价格太高？|要点|")};
        QTest::newRow("edit, unchanged cancel") << "edit" << QStringList{"-", "-", "-", "-"} << "cancel"
                                                << QStringList() << QStringList{first};
    }
    void roads()
    {
        QFETCH(QString, road);
        QFETCH(QStringList, texts);
        QFETCH(QString, close);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, rows);
        bool stayedOpen = false;
        bool okAfterFailure = true;
        bool promptShown = false;
        QString loadedQuestion;
        whenModal<TFormSScript_info>([&](TFormSScript_info *d) {
            loadedQuestion = d->sswt->toPlainText();
            // The first three values go to line edits. The question is a memo and is set
            // separately.
            QLineEdit *edits[] = {d->ssdate, d->ssdd, d->ssrw};
            for (int i = 0; i < 3; ++i)
                if (texts[i] != QLatin1String("-"))
                    edits[i]->setText(texts[i]);
            if (texts[3] != QLatin1String("-"))
                d->sswt->setPlainText(texts[3]);
            // Every road except "cancel" types a memo change, which is why stored rows show "要点".
            if (close != QLatin1String("cancel"))
                d->sshd->setPlainText(QStringLiteral("要点"));
            if (close == QLatin1String("ok"))
                d->Button1->click();
            else
                promptShown = opensModal([d] { d->Button2->click(); }, [close](QWidget *w) {
                    clickButton(w, close == QLatin1String("prompt-save") ? "Button1" : "Button2");
                });
            stayedOpen = d->isVisible();
            okAfterFailure = d->Button1->isEnabled();
            // After a failed check OK is disabled, so a second close raises no prompt and ends the
            // card.
            if (stayedOpen)
                QVERIFY(!opensModal([d] { d->Button2->click(); }));   // OK disabled: no prompt
        });
        if (road == QLatin1String("add")) {
            // A leftover place is put on the card before adding. The question must still open
            // empty on a new card.
            m_card->ssdd->setText(QStringLiteral("上次的"));
            m_list->Button1->click();
            QCOMPARE(loadedQuestion, QString());
        } else {
            m_list->Button2->click();
            QCOMPARE(loadedQuestion, QStringLiteral("价格太高？"));
        }
        QCOMPARE(m_program->boxes.texts(), boxes);
        // The card stays open exactly when a check failed and raised a box.
        QCOMPARE(stayedOpen, !boxes.isEmpty());
        if (!boxes.isEmpty())
            QVERIFY(!okAfterFailure);
        QCOMPARE(promptShown, close.startsWith(QLatin1String("prompt")));
        QCOMPARE(stored(), rows);
        // The grid shows as many rows as the table holds.
        QCOMPARE(m_list->DBGridEh1->model()->rowCount(), rows.size());
    }

    void limits()
    {
        QCOMPARE(m_card->ssdate->maxLength(), 50);
        QCOMPARE(m_card->ssdd->maxLength(), 50);
        QCOMPARE(m_card->ssrw->maxLength(), 50);
        // The question memo holds 255 characters, and typing one more leaves it unchanged. The
        // response memo takes 1000.
        m_card->sswt->setPlainText(QString(255, QChar(0x95ee)));
        QCOMPARE(m_card->sswt->toPlainText().size(), 255);
        typeText(m_card->sswt, QStringLiteral("多"));
        QCOMPARE(m_card->sswt->toPlainText(), QString(255, QChar(0x95ee)));
        m_card->sshd->setPlainText(QString(1000, QLatin1Char('x')));
        QCOMPARE(m_card->sshd->toPlainText().size(), 1000);
    }

    void deleteAsks()
    {
        // Answering the delete prompt with Button2 keeps the row, while Button1 deletes it.
        QVERIFY(opensModal([&] { m_list->Button3->click(); }, [](QWidget *w) { clickButton(w, "Button2"); }));
        QCOMPARE(stored().size(), 1);
        QVERIFY(opensModal([&] { m_list->Button3->click(); }, [](QWidget *w) { clickButton(w, "Button1"); }));
        QCOMPARE(stored().size(), 0);
        // With the list empty, delete and edit open no dialog at all.
        QVERIFY(!opensModal([&] { m_list->Button3->click(); }));
        QVERIFY(!opensModal([&] { m_list->Button2->click(); }));
    }

    // The first script of an emptied list is marked current in the grid (chosen row, row mark,
    // drawn highlighted), and the edit button acts on it.
    void firstScriptOfAnEmptyListIsMarkedCurrent()
    {
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        QVERIFY(opensModal([&] { m_list->Button3->click(); }, [](QWidget *w) { clickButton(w, "Button1"); }));
        DataGrid *grid = m_list->DBGridEh1;
        QCOMPARE(grid->model()->rowCount(), 0);
        whenModal<TFormSScript_info>([](TFormSScript_info *d) {
            d->ssdate->setText(QStringLiteral("周二"));
            d->ssdd->setText(QStringLiteral("展会"));
            d->ssrw->setText(QStringLiteral("老板"));
            d->sswt->setPlainText(QStringLiteral("有现货吗"));
            d->Button1->click();
        });
        m_list->Button1->click();
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->currentIndex().row(), 0);
        // The new row is current, selected, marked "▸" in the vertical header, and drawn in a
        // colour other than its stripe background.
        QVERIFY(grid->selectionModel()->isRowSelected(0, {}));
        QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("▸"));
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        // The pixel is sampled just inside the first cell's left edge at its vertical centre.
        const QColor drawn = grid->viewport()->grab().toImage().pixelColor(cell.left() + 1, cell.center().y());
        QVERIFY(drawn != grid->stripes()->background(grid->model()->index(0, 0)));

        QString loaded;
        whenModal<TFormSScript_info>([&](TFormSScript_info *d) {
            loaded = d->sswt->toPlainText();
            d->Button2->click();
        });
        m_list->Button2->click();
        QCOMPARE(loaded, QStringLiteral("有现货吗"));
    }

private:
    // Ordered by qenid, so rows come back in the order they were added.
    QStringList stored() const
    {
        return storedRows(DATA1->AC4, QStringLiteral("select ssdate, ssdd, ssrw, sswt, sshd, ssbz from ss order by qenid"));
    }

    std::unique_ptr<ProgramDataFixture> m_program;
    std::unique_ptr<TFormSScript_info> m_card;
    std::unique_ptr<TFormSScript_list> m_list;
};

QEN_TEST_MAIN(ScriptsTest)
#include "tst_scripts.moc"

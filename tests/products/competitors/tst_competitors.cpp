// Competitor dossiers: the 61 answers described as data cover every column of `jzdata` once; a
// dossier filled on every page is stored and read back column by column; the one check, the
// defaults of a new dossier and the list's roads.
#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "DossierFields.h"
#include "gui/RecordControls.h"
#include "TForm_jzlist.h"
#include "TForm_jzls.h"
#include "data/DateText.h"
#include "gui/DataGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

using namespace qen;
using namespace qen::test;

namespace {
// One fixed date, so the Date answers written into the controls and the expected stored text
// agree.
const QDate kDate(2023, 3, 9);

// A distinct answer per column, with a quote and a line break where a memo takes one.
QString answerFor(const FieldSpec &f)
{
    const QString column = QString::fromLatin1(f.column);
    switch (f.kind) {
    case FieldKind::Choice: return QStringLiteral("否");
    case FieldKind::Date: return DateText::format(kDate);
    case FieldKind::Memo: return QStringLiteral("答'") + column + QStringLiteral("\n第二行");
    case FieldKind::Edit: return QStringLiteral("答'") + column;
    }
    return {};
}

// The cast is chosen by the spec's kind, so each spec's kind must match the type of its control.
void fill(QWidget *control, const FieldSpec &f)
{
    const QString text = answerFor(f);
    switch (f.kind) {
    case FieldKind::Edit: static_cast<QLineEdit *>(control)->setText(text); break;
    case FieldKind::Memo: static_cast<QPlainTextEdit *>(control)->setPlainText(text); break;
    case FieldKind::Choice: static_cast<QComboBox *>(control)->setCurrentText(text); break;
    case FieldKind::Date: static_cast<QDateEdit *>(control)->setDate(kDate); break;
    }
}
} // namespace

class CompetitorsTest : public QObject
{
    Q_OBJECT

private slots:
    // The list's dataset is reopened on the whole table, so each test starts from an empty,
    // freshly read jzdata.
    void init()
    {
        m_program = std::make_unique<ProgramDataFixture>();
        m_dialog = std::make_unique<TForm_jzls>();
        m_list = std::make_unique<TForm_jzlist>();
        DATA1->jzls->reopen(QStringLiteral("select * from jzdata"));
    }
    void cleanup()
    {
        cancelModalWatchers();
        m_list.reset();
        m_dialog.reset();
        m_program.reset();
    }

    // Checks that the dossier specs map onto the table and the dialog one-to-one.
    void answersCoverEveryColumnOnce()
    {
        QStringList columns;
        // The key column has no answer, so it is left out of the table's columns.
        for (const auto &c : DATA1->AC1.columns(QStringLiteral("jzdata")))
            if (!c.isKey)
                columns << c.name;
        QStringList mapped;
        QSet<QString> controls;
        for (const FieldSpec &f : Dossier::fields()) {
            mapped << QString::fromLatin1(f.column);
            controls << QString::fromLatin1(f.control);
        }
        QCOMPARE(mapped.size(), 61);
        // Comparing whole lists checks the count, that no column repeats, and that the specs
        // follow the table's column order.
        QCOMPARE(mapped, columns);   // every column once, in the table's order
        QCOMPARE(controls.size(), 61);

        // Each control exists on its page, and the copier reads and writes exactly these columns.
        const QStringList titles = Dossier::pageTitles();
        QCOMPARE(titles.size(), 12);
        QCOMPARE(m_dialog->PageControl1->count(), 12);
        for (const FieldSpec &f : Dossier::fields()) {
            auto *control = m_dialog->findChild<QWidget *>(QString::fromLatin1(f.control));
            QVERIFY2(control, f.control);
            // Each spec's page index must point at the tab with that page's title, and the control
            // must sit inside that page.
            QCOMPARE(m_dialog->PageControl1->tabText(f.page), titles[f.page]);
            QVERIFY2(m_dialog->PageControl1->widget(f.page)->isAncestorOf(control), f.control);
        }
        // With one row present, the copier must return a value for each of the 61 columns.
        DATA1->AC1.exec(QStringLiteral("insert into jzdata (jzcomname) values ('x')"));
        DATA1->jzls->reopen();
        const FieldValues read = RecordCopier::read(*DATA1->jzls, Dossier::fields());
        QCOMPARE(QStringList(read.keys()).size(), 61);
    }

    // Each line edit's limit is the spec's own limit if set, otherwise the column's length,
    // otherwise 32767, Qt's default. Memos, choices and dates are skipped.
    void controlsTakeNoMoreThanTheirColumns()
    {
        for (const FieldSpec &f : Dossier::fields()) {
            const QString column = QString::fromLatin1(f.column);
            int length = 0;
            for (const auto &c : DATA1->AC1.columns(QStringLiteral("jzdata")))
                if (c.name == column)
                    length = c.maxLength;
            auto *edit = qobject_cast<QLineEdit *>(m_dialog->fields().control(column));
            if (!edit)
                continue;
            const int expected = f.limit ? f.limit : (length ? length : 32767);
            QCOMPARE(edit->maxLength(), expected);
            // Where the column has a length, the input never accepts more than the column stores.
            if (length)
                QVERIFY(edit->maxLength() <= length);
        }
        QCOMPARE(qobject_cast<QLineEdit *>(m_dialog->fields().control(QStringLiteral("jzcomname")))->maxLength(), 50);
        QCOMPARE(qobject_cast<QLineEdit *>(m_dialog->fields().control(QStringLiteral("jzcomzname")))->maxLength(), 200);
    }

    // Every page filled, stored, read back column by column, shown again by an edit.
    void everyAnswerIsStoredAndReadBack()
    {
        whenModal<TForm_jzls>([](TForm_jzls *d) {
            for (const FieldSpec &f : Dossier::fields())
                fill(d->fields().control(QString::fromLatin1(f.column)), f);
            d->Button1->click();
        });
        m_list->Button1->click();
        QCOMPARE(DATA1->jzls->recordCount(), 1);
        QCOMPARE(m_list->DBGridEh1->model()->rowCount(), 1);

        Dataset stored(&DATA1->AC1, QStringLiteral("check"));
        stored.setCommandText(QStringLiteral("select * from jzdata"));
        stored.open();
        for (const FieldSpec &f : Dossier::fields())
            QCOMPARE(stored.fieldText(QString::fromLatin1(f.column)), answerFor(f));

        FieldValues shown;
        whenModal<TForm_jzls>([&shown](TForm_jzls *d) {
            shown = d->values();
            // OK starts disabled when an existing dossier opens unchanged.
            QVERIFY(!d->Button1->isEnabled());
            d->fields().control(QStringLiteral("jzshihoujiant5"))->setProperty("plainText", QStringLiteral("改"));
            d->Button1->click();
        });
        m_list->Button2->click();
        for (const FieldSpec &f : Dossier::fields())
            QCOMPARE(shown.value(QString::fromLatin1(f.column)), answerFor(f));
        // The concatenation shows the edited memo together with an untouched choice that the save
        // wrote back as "否".
        QCOMPARE(DATA1->AC1.scalar(QStringLiteral("select jzshihoujiant5 || '|' || jzcomyess from jzdata")).toString(),
                 QStringLiteral("改|否"));
    }

    // A new dossier needs only the name. The choice defaults to "是", the follow-up date to today,
    // and every other column stays empty.
    void onlyTheNameGivesTheDefaults()
    {
        // A memo left over from an earlier use of the dialog, which a new dossier must not carry
        // over.
        m_dialog->fields().control(QStringLiteral("jzbaogao"))->setProperty("plainText", QStringLiteral("上次的"));
        whenModal<TForm_jzls>([](TForm_jzls *d) {
            QVERIFY(!d->Button1->isEnabled());
            static_cast<QLineEdit *>(d->fields().control(QStringLiteral("jzcomname")))
                ->setText(QString(50, QChar(0x516c)));
            d->Button1->click();
        });
        m_list->Button1->click();
        Dataset stored(&DATA1->AC1, QStringLiteral("check"));
        stored.setCommandText(QStringLiteral("select * from jzdata"));
        stored.open();
        QCOMPARE(stored.fieldText(QStringLiteral("jzcomname")), QString(50, QChar(0x516c)));
        QCOMPARE(stored.fieldText(QStringLiteral("jzcomyess")), QStringLiteral("是"));
        QCOMPARE(stored.fieldText(QStringLiteral("jzhuijdate")), DateText::today());
        int empty = 0;
        for (const FieldSpec &f : Dossier::fields())
            empty += stored.fieldText(QString::fromLatin1(f.column)).isEmpty();
        // 61 columns minus the name, the choice and the date leaves 58 empty ones, so the leftover
        // memo was not stored.
        QCOMPARE(empty, 58);
    }

    void missingNameKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("close, save") << "close save";
    }
    // Both OK and saving from the close prompt keep the dialog open when the company name is
    // missing. Unlike the product record, OK stays enabled.
    void missingNameKeepsTheDialogOpen()
    {
        QFETCH(QString, how);
        bool stillOpen = false;
        bool okEnabled = false;
        QString focus;
        whenModal<TForm_jzls>([&](TForm_jzls *d) {
            // Page 5 is shown when the check fails, yet focus must land on the name field.
            d->PageControl1->setCurrentIndex(5);
            d->fields().control(QStringLiteral("jzmubiao"))->setProperty("plainText", QStringLiteral("市场"));
            if (how == QLatin1String("ok"))
                d->Button1->click();
            else
                QVERIFY(opensModal([d] { d->Button2->click(); }, [](QWidget *w) { clickButton(w, "Button1"); }));
            stillOpen = d->isVisible();
            okEnabled = d->Button1->isEnabled();
            focus = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            d->reject();
        });
        m_list->Button1->click();
        QVERIFY(stillOpen);
        QVERIFY(okEnabled);
        QCOMPARE(focus, QStringLiteral("jzcomname"));
        QCOMPARE(m_program->boxes.texts(), QStringList{QStringLiteral("请输入公司名称")});
        QCOMPARE(DATA1->AC1.scalar(QStringLiteral("select count(*) from jzdata")).toInt(), 0);
    }

    // The first row checks that a stored choice and a leap-day date are shown as stored. The
    // second row holds a date text that cannot be read.
    void editShowsTheStoredChoiceAndRefusesABadDate()
    {
        DATA1->AC1.exec(QStringLiteral("insert into jzdata (jzcomname, jzcomyess, jzhuijdate) values "
                                       "('甲', '否', '2020-02-29'), ('乙', '是', '不是日期')"));
        DATA1->jzls->reopen();
        QString choice;
        QDate date;
        whenModal<TForm_jzls>([&](TForm_jzls *d) {
            choice = static_cast<QComboBox *>(d->fields().control(QStringLiteral("jzcomyess")))->currentText();
            date = static_cast<QDateEdit *>(d->fields().control(QStringLiteral("jzhuijdate")))->date();
            d->Button2->click();
        });
        DATA1->jzls->setRecNo(1);
        m_list->Button2->click();
        QCOMPARE(choice, QStringLiteral("否"));
        QCOMPARE(date, QDate(2020, 2, 29));

        DATA1->jzls->setRecNo(2);
        // A row with an unreadable date opens no dialog and raises one error box that quotes the
        // bad text.
        QVERIFY(!opensModal([&] { QTest::mouseClick(m_list->Button2, Qt::LeftButton); }));
        QCOMPARE(m_program->boxes.boxes().size(), 1);
        QCOMPARE(m_program->boxes.boxes().first().kind, MessageBoxes::Kind::Error);
        QVERIFY(m_program->boxes.texts().first().contains(QStringLiteral("不是日期")));
    }

    void deleteAsks()
    {
        DATA1->AC1.exec(QStringLiteral("insert into jzdata (jzcomname) values ('甲'), ('乙')"));
        DATA1->jzls->reopen();
        DATA1->jzls->setRecNo(2);
        // Only the selected second row is deleted once the prompt is confirmed with Button1.
        QVERIFY(opensModal([&] { m_list->Button3->click(); }, [](QWidget *w) { clickButton(w, "Button1"); }));
        QCOMPARE(DATA1->AC1.scalar(QStringLiteral("select group_concat(jzcomname) from jzdata")).toString(),
                 QStringLiteral("甲"));
    }

    // All twelve tabs show at once, and each review label sits beside its memo.
    void tabsAndReviewLabelsInView()
    {
        // The dialog must be shown and exposed so tab and widget geometry are real.
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        QTabBar *tabs = m_dialog->PageControl1->tabBar();
        QCOMPARE(tabs->count(), 12);
        for (int i = 0; i < tabs->count(); ++i) {
            // Each tab lies wholly inside the tab bar, so none is scrolled out of view.
            QVERIFY2(tabs->rect().contains(tabs->tabRect(i)), qPrintable(tabs->tabText(i)));
            QCOMPARE(tabs->tabText(i), qen::Dossier::pageTitles().at(i));
        }
        QVERIFY(m_dialog->PageControl1->geometry().right() < m_dialog->width());
        // The last page holds the five review memos and is made current before their geometry is
        // read.
        m_dialog->PageControl1->setCurrentIndex(11);
        for (int n = 1; n <= 5; ++n) {
            auto *memo = m_dialog->findChild<QPlainTextEdit *>(QStringLiteral("jzshihoujiant%1").arg(n));
            QVERIFY(memo);
            QLabel *label = nullptr;
            for (QLabel *l : memo->parentWidget()->findChildren<QLabel *>())
                if (l->text() == QStringLiteral("%1.").arg(n))
                    label = l;
            QVERIFY(label);
            // QRect::right() is left + width - 1. A label ending at x = 99 beside a memo starting
            // at x = 100 gives a gap of 1, and the label must not overlap its memo.
            const int gap = memo->geometry().left() - label->geometry().right();
            QVERIFY2(gap >= 0 && gap < 30, qPrintable(QString::number(gap)));
        }
    }

private:
    std::unique_ptr<ProgramDataFixture> m_program;
    std::unique_ptr<TForm_jzls> m_dialog;
    std::unique_ptr<TForm_jzlist> m_list;
};

QEN_TEST_MAIN(CompetitorsTest)
#include "tst_competitors.moc"

// How every form answers the keyboard, driven with real keys: Tab out of a memo, Enter for the
// default button from any control, the first field focused on show, a failed check that shows
// the field's page and scrolls to it, and dates typed into the suite's date field.
#include "ModalDriving.h"
#include "TestKit.h"

#include "gui/FormBehaviour.h"
#include "gui/FormConventions.h"
#include "gui/SuiteDateEdit.h"
#include "gui/SuiteDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace qen::test;

namespace {

// A dialog with one control of each kind, 确定 as its default button and 取消 beside it.
class Form final : public qen::SuiteDialog
{
public:
    Form()
    {
        auto *column = new QVBoxLayout(this);
        hiddenEdit = new QLineEdit(this);
        hiddenEdit->hide();
        disabledEdit = new QLineEdit(this);
        disabledEdit->setEnabled(false);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edit"));
        check = new QCheckBox(QStringLiteral("记住"), this);
        check->setObjectName(QStringLiteral("check"));
        combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("combo"));
        combo->addItems({QStringLiteral("否"), QStringLiteral("是")});
        date = qen::makeDateEdit(this, "date");
        memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("memo"));
        rich = new QTextEdit(this);
        rich->setObjectName(QStringLiteral("rich"));
        after = new QLineEdit(this);
        after->setObjectName(QStringLiteral("after"));
        ok = new QPushButton(QStringLiteral("确定"), this);
        ok->setObjectName(QStringLiteral("ok"));
        cancel = new QPushButton(QStringLiteral("取消"), this);
        cancel->setObjectName(QStringLiteral("cancel"));
        for (QWidget *w : std::initializer_list<QWidget *>{hiddenEdit, disabledEdit, edit, check, combo, date, memo,
                                                           rich, after, ok, cancel})
            column->addWidget(w);
        for (QPushButton *b : {ok, cancel})
            b->setAutoDefault(false);
        connect(ok, &QPushButton::clicked, this, [this] { done(1); });
        connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
        setDefaultButton(ok);
    }
    QLineEdit *hiddenEdit, *disabledEdit, *edit, *after;
    QCheckBox *check;
    QComboBox *combo;
    QDateEdit *date;
    QPlainTextEdit *memo;
    QTextEdit *rich;
    QPushButton *ok, *cancel;
};

} // namespace

class FormBehaviourTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { cancelModalWatchers(); }

    // Tab moves on from a memo, as from any other field; a memo marked "takesTabs" keeps it.
    void tabLeavesMemos_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("takesTabs");
        QTest::newRow("plain memo") << "memo" << false;
        QTest::newRow("rich memo") << "rich" << false;
        QTest::newRow("memo that takes tabs") << "memo" << true;
    }
    void tabLeavesMemos()
    {
        QFETCH(QString, memo);
        QFETCH(bool, takesTabs);
        Form f;
        auto *m = child<QWidget>(&f, memo);
        m->setProperty("takesTabs", takesTabs);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        m->setFocus();
        QTest::keyClicks(m, "ab");
        QTest::keyClick(m, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "c");
        QString text;
        if (auto *p = qobject_cast<QPlainTextEdit *>(m))
            text = p->toPlainText();
        else
            text = qobject_cast<QTextEdit *>(m)->toPlainText();
        if (takesTabs) {
            QCOMPARE(text, QStringLiteral("ab\tc"));
        } else {
            QCOMPARE(text, QStringLiteral("ab"));
            QVERIFY(!m->hasFocus());
        }
    }

    // Enter presses the default button from any control; a focused button takes it itself; a
    // memo keeps it for a new line.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("result");
        QTest::newRow("edit") << "edit" << 1;
        QTest::newRow("ticked check box") << "check" << 1;
        QTest::newRow("combo") << "combo" << 1;
        QTest::newRow("date") << "date" << 1;
        QTest::newRow("default button") << "ok" << 1;
        QTest::newRow("cancel button") << "cancel" << 2;
        QTest::newRow("memo") << "memo" << 0;
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, result);
        Form f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto *target = child<QWidget>(&f, focus);
        if (target == f.check)
            QTest::mouseClick(f.check, Qt::LeftButton);
        else
            target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(f.result(), result);
        QCOMPARE(f.isVisible(), result == 0);
        if (target == f.memo)
            QCOMPARE(f.memo->toPlainText(), QStringLiteral("\n"));
    }

    // A shown form has the focus in its first field; a field chosen before the show is kept,
    // a button left focused by the last use is not.
    // A text the program puts into an edit shows from its start, before the form shows and after;
    // what the user types, and a text set while the edit has the focus, keep the cursor at its end.
    void loadedTextShowsItsStart()
    {
        const QString longText = QStringLiteral("京市海淀区中关村南大街科技园区创新发展有限公司第2分公司");
        Form form;
        form.after->setText(longText);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.edit->hasFocus());
        QCOMPARE(form.after->cursorPosition(), 0);
        form.after->setText(longText + QStringLiteral("甲"));
        QCOMPARE(form.after->cursorPosition(), 0);
        QTest::keyClick(form.after, Qt::Key_End);
        QTest::keyClicks(form.after, QStringLiteral("x2"));
        QCOMPARE(form.after->text(), longText + QStringLiteral("甲x2"));
        QCOMPARE(form.after->cursorPosition(), int(form.after->text().size()));
        form.edit->setText(longText);
        QCOMPARE(form.edit->cursorPosition(), int(longText.size()));
    }

    void firstFieldHasTheFocus()
    {
        Form f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.focusWidget(), f.edit);
        f.hide();

        f.combo->setFocus();
        f.show();
        QCOMPARE(f.focusWidget(), f.combo);
        f.hide();

        f.cancel->setFocus();
        f.show();
        QCOMPARE(f.focusWidget(), f.edit);
    }

    // A failed check on a field of another page, far down a scrolled list: the message, then
    // the page, the field in view and the focus on it.
    void failedCheckRevealsTheField()
    {
        QWidget window;
        auto *tabs = new QTabWidget(&window);
        tabs->setGeometry(0, 0, 300, 200);
        tabs->addTab(new QLineEdit, QStringLiteral("一"));
        auto *scroll = new QScrollArea;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        QList<QLineEdit *> edits;
        for (int i = 0; i < 40; ++i)
            column->addWidget(edits.emplace_back(new QLineEdit));
        scroll->setWidget(content);
        scroll->setWidgetResizable(true);
        tabs->addTab(scroll, QStringLiteral("二"));
        QPushButton ok(QStringLiteral("确定"), &window);
        ok.move(0, 210);
        window.resize(300, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit *field = edits.at(35);
        QVERIFY(!field->isVisible());

        BoxRecorder boxes;
        qen::failCheck(&ok, field, QStringLiteral("请输入公司名称"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请输入公司名称")});
        QCOMPARE(tabs->currentWidget(), scroll);
        QVERIFY(field->isVisible());
        const QRect inView(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
        QVERIFY2(scroll->viewport()->rect().contains(inView), "the field is scrolled into view");
        QVERIFY(field->hasFocus());
        QVERIFY(!ok.isEnabled());
    }

    // A date typed the way it reads, tabbed into as a user does; the date changes as it is typed.
    void typedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("with dashes") << "2015-3-1" << QDate(2015, 3, 1);
        QTest::newRow("two-digit month and day") << "2023-12-25" << QDate(2023, 12, 25);
        QTest::newRow("digits only") << "201531" << QDate(2015, 3, 1);
        QTest::newRow("slashes") << "1999/1/1" << QDate(1999, 1, 1);
        QTest::newRow("leap day") << "2024-2-29" << QDate(2024, 2, 29);
        QTest::newRow("ten and ten") << "2015-10-10" << QDate(2015, 10, 10);
    }
    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        Form f;
        f.date->setDate(QDate(1900, 1, 1));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.combo->setFocus();
        QSignalSpy changed(f.date, &QDateEdit::dateChanged);
        QTest::keyClick(f.combo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.date);
        QTest::keyClicks(f.date, typed);
        QCOMPARE(f.date->date(), date);
        QVERIFY(changed.count() > 0);
        QTest::keyClick(f.date, Qt::Key_Tab);
        QCOMPARE(f.date->date(), date);
        QCOMPARE(f.date->text(), QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day()));
    }

    // Focused by a click anywhere in it, the date is selected whole and typing starts at the year.
    void clickSelectsTheWholeDate()
    {
        Form f;
        f.date->setDate(QDate(2026, 12, 13));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.edit->setFocus();
        auto *text = f.date->findChild<QLineEdit *>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 6, text->height() / 2));   // on the day
        QCOMPARE(text->selectedText(), QStringLiteral("2026-12-13"));
        QTest::keyClicks(f.date, QStringLiteral("2015-3-1"));
        QCOMPARE(f.date->date(), QDate(2015, 3, 1));
        // A second click, into the focused field, picks the part to type into.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 6, text->height() / 2));
        QTest::keyClicks(f.date, QStringLiteral("9"));
        QCOMPARE(f.date->date(), QDate(2015, 3, 9));
    }

    // A typed date that is no real one is never bent into one: the field keeps its last real
    // date, shows what was typed also once left (without leading zeros, as a real date shows),
    // and the form's OK refuses it by the label's name.
    void impossibleDatesStayAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("kept");    // the last real date on the way
        QTest::addColumn<QString>("shown");   // once the field is left
        QTest::newRow("30 February") << "2023-2-30" << QDate(2023, 2, 3) << "2023-2-30";
        QTest::newRow("31 April") << "2023-4-31" << QDate(2023, 4, 3) << "2023-4-31";
        QTest::newRow("29 February, no leap year") << "2023-2-29" << QDate(2023, 2, 2) << "2023-2-29";
        QTest::newRow("month 13") << "2023-13-1" << QDate(2023, 1, 1) << "2023-13-1";
        QTest::newRow("year 2") << "2-3-1" << QDate(1900, 1, 1) << "2-3-1";
        QTest::newRow("year 1700") << "1700-3-1" << QDate(1900, 1, 1) << "1700-3-1";
        QTest::newRow("leading zeros") << "2025-02-30" << QDate(2025, 2, 3) << "2025-2-30";
        QTest::newRow("digits only") << "20250230" << QDate(2025, 2, 3) << "2025-2-30";
        QTest::newRow("a letter") << "2023-2-3x" << QDate(2023, 2, 3) << "2023-2-3x";
    }
    void impossibleDatesStayAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, kept);
        QFETCH(QString, shown);
        Form f;
        auto *label = new QLabel(QStringLiteral("上任日期："), &f);
        label->setBuddy(f.date);
        f.date->setDate(QDate(1900, 1, 1));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.combo->setFocus();
        QTest::keyClick(f.combo, Qt::Key_Tab);
        QTest::keyClicks(f.date, typed);
        auto *text = f.date->findChild<QLineEdit *>();
        QCOMPARE(f.date->date(), kept);
        QTest::keyClick(f.date, Qt::Key_Tab);   // left: still as typed
        QCOMPARE(text->text(), shown);
        QCOMPARE(f.date->date(), kept);

        BoxRecorder boxes;
        QVERIFY(qen::SuiteDateEdit::refuseImpossibleDates(&f, f.ok));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("上任日期不是正确的日期，请重新输入")});
        QVERIFY(f.date->hasFocus());
        QVERIFY(!f.ok->isEnabled());
        QCOMPARE(text->text(), shown);   // there to correct

        // Corrected, it is a date like any other.
        QTest::keyClicks(f.date, QStringLiteral("2023-2-28"));
        QCOMPARE(f.date->date(), QDate(2023, 2, 28));
        QVERIFY(!qen::SuiteDateEdit::refuseImpossibleDates(&f, f.ok));
        QCOMPARE(boxes.texts().size(), 1);
    }

    // A date set by the program (the next record) ends an impossible one; so does Backspace
    // back to a real date.
    void impossibleDateEndsWithTheNextDate()
    {
        Form f;
        f.date->setDate(QDate(1900, 1, 1));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.combo->setFocus();
        QTest::keyClick(f.combo, Qt::Key_Tab);
        QTest::keyClicks(f.date, QStringLiteral("2023-2-30"));
        auto *sd = static_cast<qen::SuiteDateEdit *>(f.date);
        QVERIFY(sd->holdsImpossibleDate());
        QTest::keyClick(f.date, Qt::Key_Backspace);
        QCOMPARE(f.date->date(), QDate(2023, 2, 3));
        QVERIFY(!sd->holdsImpossibleDate());
        QTest::keyClicks(f.date, QStringLiteral("1"));
        QVERIFY(sd->holdsImpossibleDate());
        f.date->setDate(QDate(2020, 5, 6));
        QVERIFY(!sd->holdsImpossibleDate());
        QCOMPARE(f.date->findChild<QLineEdit *>()->text(), QStringLiteral("2020-5-6"));
    }

    // The arrow keys step the section under the cursor.
    void arrowKeysStepTheDate()
    {
        Form f;
        f.date->setDate(QDate(2020, 1, 31));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.combo->setFocus();
        QTest::keyClick(f.combo, Qt::Key_Tab);   // the year is selected
        QTest::keyClick(f.date, Qt::Key_Up);
        QCOMPARE(f.date->date(), QDate(2021, 1, 31));
    }
};

QEN_TEST_MAIN(FormBehaviourTest)
#include "tst_form_behaviour.moc"

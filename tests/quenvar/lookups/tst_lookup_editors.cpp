/*
 * Runs one table-driven suite over six lookup list editors that share qen::LookupListEditor, each
 * a one-column grid over a single table. Button1 adds, Button2 changes and Button3 deletes.
 * kMembers holds what differs per editor: how to create it, which TDATA1 dataset and connection it
 * uses, its table and column, whether Enter in the grid starts a change, and its caption and
 * header. EditorFixture builds one member's editor on a fresh program folder and reads the table
 * directly through that member's connection. answerForm8 drives the Form8 text prompt, and
 * Form_delect confirms deletes. The data functions add rows per member, so each check runs for all
 * six.
 */
#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/TForm8.h"
#include "gui/TForm_delect.h"
#include "quenvar/lookups/TForm34.h"
#include "quenvar/lookups/TForm_bffl.h"
#include "quenvar/lookups/TForm_bfmd.h"
#include "quenvar/lookups/TForm_bz.h"
#include "quenvar/lookups/TForm_chfl.h"
#include "quenvar/lookups/TFormcp_fl.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace qen::test;

namespace {

// What differs between the six members of the family.
struct Member {
    const char *name;
    qen::LookupListEditor *(*create)();   // returns the global instance after construction
    // Pointers to TDATA1 members let the fixture pick this editor's dataset and connection out of
    // its data object.
    qen::Dataset *TDATA1::*dataset;
    qen::Connection TDATA1::*connection;
    // table and column differ only for Formcp_fl, whose table cfl has the column fl.
    const char *table;
    const char *column;
    // False only for Formcp_fl, for which changeEditsTheChosenRow expects Enter in the grid to
    // open no prompt.
    bool enterChanges;
    const char *caption;
    const char *title;
};

// Each create allocates with new and returns the matching global pointer. The fixture's unique_ptr
// then owns that object.
const Member kMembers[] = {
    {"Form_chfl", [] { new TForm_chfl; return static_cast<qen::LookupListEditor *>(Form_chfl); },
     &TDATA1::chfl, &TDATA1::AC1, "fl", "fl", true, "客户分类管理", "分类类别"},
    {"Form34", [] { new TForm34; return static_cast<qen::LookupListEditor *>(Form34); },
     &TDATA1::city, &TDATA1::AC2, "city", "city", true, "籍贯设置", "城市"},
    {"Formcp_fl", [] { new TFormcp_fl; return static_cast<qen::LookupListEditor *>(Formcp_fl); },
     &TDATA1::cpfl, &TDATA1::AC1, "cfl", "fl", false, "产品分类管理", "分类类别"},
    {"Form_bz", [] { new TForm_bz; return static_cast<qen::LookupListEditor *>(Form_bz); },
     &TDATA1::bz, &TDATA1::AC1, "bz", "bz", true, "货币种类管理", "币种"},
    {"Form_bffl", [] { new TForm_bffl; return static_cast<qen::LookupListEditor *>(Form_bffl); },
     &TDATA1::bffl, &TDATA1::AC1, "bffl", "bffl", true, "拜访类别管理", "拜访类别"},
    {"Form_bfmd", [] { new TForm_bfmd; return static_cast<qen::LookupListEditor *>(Form_bfmd); },
     &TDATA1::bfmd, &TDATA1::AC3, "bfmd", "bfmd", true, "拜访目的", "拜访目的"},
};

// Maps a data-row name back to its entry. An unknown name stops the run with qFatal instead of
// returning a reference.
const Member &member(const QString &name)
{
    for (const Member &m : kMembers)
        if (name == QLatin1String(m.name))
            return m;
    qFatal("no member %s", qPrintable(name));
}

// One member's editor on a fresh program folder, opened as the menu opens it.
class EditorFixture final : public ProgramDataFixture
{
public:
    // Holding m by reference is fine because it always refers into kMembers, which lives for the
    // whole run. The dataset is reopened after the editor is created, so the grid shows the
    // table's current rows.
    explicit EditorFixture(const Member &m)
        : ProgramDataFixture(qen::SharedDialog::Delete | qen::SharedDialog::Input)
        , m_member(m)
    {
        editor.reset(m.create());
        dataset()->reopen();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }
    qen::Dataset *dataset() const { return data.*(m_member.dataset); }
    qen::Connection &db() { return data.*(m_member.connection); }
    int count(const QString &text)
    {
        // Table and column come from the fixed kMembers strings through arg(), while the compared
        // text is bound. A value with a quote, such as 新值'测试, therefore reaches the query only as
        // a parameter.
        return db().scalar(QStringLiteral("select count(*) from %1 where %2=?").arg(m_member.table, m_member.column),
                           {text}).toInt();
    }
    int rows() { return db().scalar(QStringLiteral("select count(*) from %1").arg(m_member.table)).toInt(); }
    void emptyTable()
    {
        // Deletes through the connection, then reopens so the grid and dataset see the empty
        // table.
        db().exec(QStringLiteral("delete from %1").arg(m_member.table));
        dataset()->reopen();
    }
    QString shown(int row) const { return editor->DBGridEh1->model()->index(row, 0).data().toString(); }
    void clickRow(int row)
    {
        auto *grid = editor->DBGridEh1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    }

    std::unique_ptr<qen::LookupListEditor> editor;

private:
    const Member &m_member;
};

// Answers Form8 with a text, or closes it when the text is empty.
std::function<void(QWidget *)> answerForm8(const QString &text, QString *offered = nullptr)
{
    // offered receives Edit1's text before it is overwritten, that is, what the editor pre-filled.
    // An empty text closes Form8 without Button1, so the editor must treat it as cancelled.
    return [text, offered](QWidget *w) {
        if (offered)
            *offered = Form8->Edit1->text();
        if (text.isEmpty()) {
            w->close();
            return;
        }
        Form8->Edit1->setText(text);
        clickButton(w, "Button1");
    };
}

void addMembers()
{
    QTest::addColumn<QString>("member");
    for (const Member &m : kMembers)
        QTest::newRow(m.name) << QString::fromLatin1(m.name);
}

} // namespace

class LookupEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void looksAsSpecifiedAndEscCloses_data() { addMembers(); }
    // The fixture showed the editor modelessly, so it is hidden before execAnswered runs it. Esc
    // must then end it with result 2.
    void looksAsSpecifiedAndEscCloses()
    {
        QFETCH(QString, member);
        const Member &m = ::member(member);
        EditorFixture f(m);
        QCOMPARE(f.editor->objectName(), member);
        QCOMPARE(f.editor->windowTitle(), QString::fromUtf8(m.caption));
        QCOMPARE(f.editor->DBGridEh1->model()->columnCount(), 1);
        QCOMPARE(f.editor->DBGridEh1->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(m.title));
        QCOMPARE(f.editor->DBGridEh1->model()->rowCount(), f.rows());
        f.editor->hide();
        const int result = execAnswered(f.editor.get(), [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
        QCOMPARE(result, 2);
    }

    void addStoresTheTypedTextEvenTwice_data() { addMembers(); }
    void addStoresTheTypedTextEvenTwice()
    {
        QFETCH(QString, member);
        EditorFixture f(::member(member));
        const QString text = QStringLiteral("新值'测试");
        const int before = f.rows();
        // Stale text left in Form8 must be cleared when add opens it, which offered checks.
        Form8->Edit1->setText(QStringLiteral("上次的内容"));

        QString offered = QStringLiteral("?");
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button1"); }, answerForm8(text, &offered)));
        QCOMPARE(offered, QString());   // Form8 starts empty
        QCOMPARE(f.count(text), 1);
        const int last = f.editor->DBGridEh1->model()->rowCount() - 1;
        QCOMPARE(f.shown(last), text);
        // The added row is last in the grid and becomes the current row.
        QCOMPARE(f.editor->DBGridEh1->currentIndex().row(), last);

        // The same text again is a second row; closing Form8 adds nothing.
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button1"); }, answerForm8(text)));
        QCOMPARE(f.count(text), 2);
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button1"); }, answerForm8(QString())));
        QCOMPARE(f.rows(), before + 2);
        QVERIFY(f.boxes.boxes().isEmpty());
    }

    // The change runs from its button, a double-click and (all but one member) Enter in the grid.
    void changeEditsTheChosenRow_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("changes");
        for (const Member &m : kMembers) {
            QTest::addRow("%s button", m.name) << QString::fromLatin1(m.name) << "button" << true;
            QTest::addRow("%s double-click", m.name) << QString::fromLatin1(m.name) << "double-click" << true;
            QTest::addRow("%s Enter", m.name) << QString::fromLatin1(m.name) << "Enter" << m.enterChanges;
            QTest::addRow("%s Form8 closed", m.name) << QString::fromLatin1(m.name) << "closed" << false;
        }
    }
    void changeEditsTheChosenRow()
    {
        QFETCH(QString, member);
        QFETCH(QString, trigger);
        QFETCH(bool, changes);
        EditorFixture f(::member(member));
        const int rows = f.rows();
        // Row 1 is changed and row 2 is checked as untouched, so the seeded table needs at least
        // three rows.
        QVERIFY(rows >= 3);
        f.clickRow(1);
        const QString old = f.shown(1);
        const QString neighbour = f.shown(2);
        const QString text = trigger == QLatin1String("closed") ? QString() : QStringLiteral("改后的值");

        QString offered;
        auto *grid = f.editor->DBGridEh1;
        const bool opened = opensModal([&] { triggerChange(f.editor.get(), "Button2", grid, 1, trigger); },
                                       answerForm8(text, &offered));

        // Only the Enter rows of a member with enterChanges false expect no prompt. The "closed"
        // rows open Form8 but must change nothing.
        QCOMPARE(opened, trigger != QLatin1String("Enter") || changes);
        if (opened)
            QCOMPARE(offered, old);   // Form8 offers the current text
        QCOMPARE(f.count(old), changes ? 0 : 1);
        QCOMPARE(f.shown(1), changes ? text : old);
        QCOMPARE(f.shown(2), neighbour);
        QCOMPARE(f.rows(), rows);
        QVERIFY(f.boxes.boxes().isEmpty());
    }

    void deleteRemovesTheChosenRowOnlyWhenConfirmed_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("confirm");
        for (const Member &m : kMembers) {
            QTest::addRow("%s confirmed", m.name) << QString::fromLatin1(m.name) << true;
            QTest::addRow("%s close box", m.name) << QString::fromLatin1(m.name) << false;
        }
    }
    void deleteRemovesTheChosenRowOnlyWhenConfirmed()
    {
        QFETCH(QString, member);
        QFETCH(bool, confirm);
        EditorFixture f(::member(member));
        const int rows = f.rows();
        // Row 2 is deleted and row 3 supplies the row expected to become current.
        f.clickRow(2);
        const QString doomed = f.shown(2);
        const QString next = f.shown(3);
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button3"); }, [confirm](QWidget *w) {
            QCOMPARE(w, static_cast<QWidget *>(Form_delect));
            if (confirm)
                clickButton(w, "Button1");
            else
                w->close();
        }));
        QCOMPARE(f.rows(), confirm ? rows - 1 : rows);
        QCOMPARE(f.count(doomed), confirm ? 0 : 1);
        // The grid now stands on the row that followed, and the next change acts on it.
        QCOMPARE(f.shown(f.editor->DBGridEh1->currentIndex().row()), confirm ? next : doomed);
        // The dataset's current field must agree with the grid, so the record a later change edits
        // is the one the grid shows.
        QCOMPARE(f.dataset()->fieldText(QString::fromLatin1(::member(member).column)), confirm ? next : doomed);
    }

    void anEmptyListAsksNothing_data() { addMembers(); }
    // With no rows, change, delete, Enter and a double-click on empty grid space each open nothing
    // and show no box.
    void anEmptyListAsksNothing()
    {
        QFETCH(QString, member);
        EditorFixture f(::member(member));
        f.emptyTable();
        auto *grid = f.editor->DBGridEh1;
        QVERIFY(!opensModal([&] { clickButton(f.editor.get(), "Button2"); }));
        QVERIFY(!opensModal([&] { clickButton(f.editor.get(), "Button3"); }));
        QVERIFY(!opensModal([&] {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        }));
        QVERIFY(!opensModal([&] {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        }));
        QCOMPARE(f.rows(), 0);
        QVERIFY(f.boxes.boxes().isEmpty());

        // Adding still works and the row becomes the one the change acts on.
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button1"); }, answerForm8(QStringLiteral("第一项"))));
        QString offered;
        // After the first add, change must act on the new row and offer its text.
        QVERIFY(opensModal([&] { clickButton(f.editor.get(), "Button2"); }, answerForm8(QStringLiteral("第一项改"), &offered)));
        QCOMPARE(offered, QStringLiteral("第一项"));
        QCOMPARE(f.count(QStringLiteral("第一项改")), 1);
        QCOMPARE(f.rows(), 1);
    }
};

QEN_TEST_MAIN(LookupEditorsTest)
#include "tst_lookup_editors.moc"

// Record forms described by a field table: controls made by kind and capped by limit and column,
// a row shown in them and written back column by column, dates checked before anything changes.
#include "TestKit.h"

#include "gui/RecordControls.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

using namespace qen;

namespace {
using K = FieldKind;
// Each entry gives the column name, an object name for the control, the field kind, a label, an
// optional length limit, choice items separated by "|", and a first-use answer. The untouched
// "sfcj" entry has no object name and gets no control, so it is neither read into controls nor
// written back.
const FieldSpec kFields[] = {
    {"name", 0, "nameEdit", K::Edit, "名称：", 20},   // the column takes 10
    {"code", 0, "code", K::Edit, "编号：", 4},
    {"note", 0, "note", K::Memo, "备注："},
    {"answer", 0, "answer", K::Choice, "是否：", 0, "是|否"},
    {"later", 0, "later", K::Choice, "以后：", 0, "否|是", "是"},
    {"kind", 0, "kind", K::Lookup, "类别："},
    {"day", 0, "day", K::Date, "日期："},
    {"sfcj", 0, "", K::Untouched, ""},
};
} // namespace

class RecordControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and each data row. Every run therefore gets a
    // fresh database file with an empty table. The name column is declared TEXT(10), and its CHECK
    // rejects anything longer than 10 characters.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_conn = std::make_unique<Connection>();
        m_conn->create(m_dir->filePath(QStringLiteral("record.mdb")));
        m_conn->execScript(QStringLiteral(
            "CREATE TABLE rec (qenid INTEGER PRIMARY KEY AUTOINCREMENT,"
            " name TEXT(10) CHECK (length(name) <= 10), code TEXT(50), note TEXT, answer TEXT(50),"
            " later TEXT(50), kind TEXT(50), day TEXT(50), sfcj TEXT(50) DEFAULT '0');"));
        m_ds = std::make_unique<Dataset>(m_conn.get(), QStringLiteral("rec"));
        m_ds->setCommandText(QStringLiteral("select * from rec order by qenid"));
        m_ds->open();
        m_window = std::make_unique<QWidget>();
        m_controls = std::make_unique<RecordControls>(kFields);
        for (const FieldSpec &f : kFields)
            m_controls->create(f, m_window.get(), columnLength(f.columnName()));
        // The lookup's items are added after creation. "请选择" is its first item, and "O'Brien"
        // carries an apostrophe so that quoting is exercised on the way into and out of SQL.
        static_cast<QComboBox *>(m_controls->control("kind"))->addItems({"请选择", "大客户", "O'Brien"});
    }
    // Objects are released in the reverse order of creation. The dataset holds a raw pointer to
    // the connection, so it must go before the connection, and the temporary folder is deleted
    // only after the connection is gone.
    void cleanup()
    {
        m_controls.reset();
        m_window.reset();
        m_ds.reset();
        m_conn.reset();
        m_dir.reset();
    }

    void controlsAreMadeByKindAndCapped()
    {
        // The table has eight fields but only seven controls, because the untouched column gets
        // none. control() is keyed by object name, so an empty name matches nothing.
        QCOMPARE(m_controls->controls().size(), 7);   // none for the untouched column
        QVERIFY(!m_controls->control(QString()));
        auto *name = qobject_cast<QLineEdit *>(m_window->findChild<QWidget *>("nameEdit"));
        QVERIFY(name);
        // Twelve letters are typed and only ten stay, because the column's length of 10 caps the
        // edit below the field's own limit of 20.
        QTest::keyClicks(name, QStringLiteral("abcdefghijkl"));
        QCOMPARE(name->text(), QStringLiteral("abcdefghij"));   // the column's 10, below the field's 20
        QCOMPARE(qobject_cast<QLineEdit *>(m_controls->control("code"))->maxLength(), 4);
        QVERIFY(qobject_cast<QPlainTextEdit *>(m_controls->control("note")));
        QCOMPARE(qobject_cast<QComboBox *>(m_controls->control("answer"))->currentText(), QStringLiteral("是"));
        QCOMPARE(qobject_cast<QComboBox *>(m_controls->control("later"))->currentText(), QStringLiteral("是"));
        QVERIFY(qobject_cast<QDateEdit *>(m_controls->control("day")));
    }

    // A stored row shown and written back as a new row: each column as it was, or what the list
    // could show.
    void aRowGoesRoundTrip_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("edit") << "name" << "O'Brien" << "O'Brien";
        QTest::newRow("memo, two lines") << "note" << "第一行\n第二行" << "第一行\n第二行";
        QTest::newRow("choice") << "answer" << "否" << "否";
        QTest::newRow("choice not listed keeps its item") << "later" << "也许" << "是";
        QTest::newRow("lookup") << "kind" << "O'Brien" << "O'Brien";
        QTest::newRow("date") << "day" << "2020-2-29" << "2020-2-29";
        QTest::newRow("padded date in short form") << "day" << "2021-03-04" << "2021-3-4";
    }
    void aRowGoesRoundTrip()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, written);
        // Row 1 is stored with sfcj set to '7'. Reading it into the controls and appending writes
        // row 2, since qenid starts fresh in each new table. Row 2 must get sfcj '0', the column
        // default, because untouched fields are never copied.
        m_conn->exec(QStringLiteral("insert into rec (name, day, sfcj) values ('x', '2000-1-1', '7')"));
        m_conn->exec(QStringLiteral("update rec set %1 = ?").arg(column), {stored});
        m_ds->reopen();
        m_controls->setValues(RecordCopier::read(*m_ds, kFields), EmptyDate::Refused);
        m_ds->append();
        RecordCopier::write(*m_ds, kFields, m_controls->values());
        QCOMPARE(m_conn->scalar(QStringLiteral("select %1 from rec where qenid = 2").arg(column)).toString(), written);
        QCOMPARE(m_conn->scalar(QStringLiteral("select sfcj from rec where qenid = 2")).toString(), QStringLiteral("0"));
    }

    // A list whose column holds none of its items shows its first-use answer (a lookup its first
    // item), never what the record shown before left in it; a listed answer is shown as stored.
    void listsShowNothingOfTheRecordBefore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("shown");   // answer, later, kind
        // The expected list is in the order answer, later, kind. Before setValues, all three are
        // set away from these values, so the check proves they were reset rather than left as they
        // were.
        QTest::newRow("empty") << "" << QStringList{"是", "是", "请选择"};
        QTest::newRow("none of the items") << "Y" << QStringList{"是", "是", "请选择"};
        QTest::newRow("an item") << "否" << QStringList{"否", "否", "请选择"};
    }
    void listsShowNothingOfTheRecordBefore()
    {
        QFETCH(QString, stored);
        m_conn->exec(QStringLiteral("insert into rec (name, day, answer, later, kind) values ('x', '2000-1-1', ?, ?, ?)"),
                     {stored, stored, stored});
        m_ds->reopen();
        static_cast<QComboBox *>(m_controls->control("answer"))->setCurrentText(QStringLiteral("否"));
        static_cast<QComboBox *>(m_controls->control("later"))->setCurrentText(QStringLiteral("否"));
        static_cast<QComboBox *>(m_controls->control("kind"))->setCurrentText(QStringLiteral("大客户"));
        m_controls->setValues(RecordCopier::read(*m_ds, kFields), EmptyDate::Refused);
        const FieldValues shown = m_controls->values();
        QTEST((QStringList{shown.value("answer"), shown.value("later"), shown.value("kind")}), "shown");
    }

    void datesAreCheckedBeforeAnythingChanges_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("empty");
        QTest::addColumn<bool>("refused");
        // EmptyDate travels through the data table as an int and is cast back in the test. A date
        // that cannot be parsed is refused even with KeepsPicker. An empty date is refused only
        // under Refused.
        QTest::newRow("no date") << "2020/13/40" << int(EmptyDate::KeepsPicker) << true;
        QTest::newRow("empty, refused") << "" << int(EmptyDate::Refused) << true;
        QTest::newRow("empty, keeps the picker") << "" << int(EmptyDate::KeepsPicker) << false;
    }
    void datesAreCheckedBeforeAnythingChanges()
    {
        QFETCH(QString, day);
        QFETCH(int, empty);
        QFETCH(bool, refused);
        m_conn->exec(QStringLiteral("insert into rec (name, day) values ('新', ?)"), {day});
        m_ds->reopen();
        auto *name = static_cast<QLineEdit *>(m_controls->control("nameEdit"));
        name->setText(QStringLiteral("旧"));
        auto *date = static_cast<QDateEdit *>(m_controls->control("day"));
        date->setDate(QDate(2001, 2, 3));
        const FieldValues row = RecordCopier::read(*m_ds, kFields);
        // On refusal, DbError is thrown before any control changes, so the name keeps "旧". In
        // every row the picker keeps its earlier date, either because the row was refused or
        // because an empty date with KeepsPicker leaves the picker as it was.
        if (refused)
            QVERIFY_THROWS_EXCEPTION(DbError, m_controls->setValues(row, EmptyDate(empty)));
        else
            m_controls->setValues(row, EmptyDate(empty));
        QCOMPARE(name->text(), refused ? QStringLiteral("旧") : QStringLiteral("新"));
        QCOMPARE(date->date(), QDate(2001, 2, 3));
    }

    void clearStartsANewRecord()
    {
        static_cast<QLineEdit *>(m_controls->control("nameEdit"))->setText("x");
        static_cast<QComboBox *>(m_controls->control("later"))->setCurrentIndex(1);
        static_cast<QDateEdit *>(m_controls->control("day"))->setDate(QDate(2001, 2, 3));
        // After clear the name is empty, "later" shows "否", the lookup shows its first item and
        // the date is today. The untouched column does not appear in the values at all.
        m_controls->clear();
        const FieldValues shown = m_controls->values();
        QCOMPARE(shown.value("name"), QString());
        QCOMPARE(shown.value("later"), QStringLiteral("否"));
        QCOMPARE(shown.value("kind"), QStringLiteral("请选择"));
        QCOMPARE(static_cast<QDateEdit *>(m_controls->control("day"))->date(), QDate::currentDate());
        QVERIFY(!shown.contains("sfcj"));
    }

    void aRefusedPostLeavesNoHalfWrittenRow()
    {
        FieldValues values = m_controls->values();
        // The name is eleven characters long, one more than the column's CHECK allows. The write
        // must throw, leave the dataset in Browse, and leave the table with no rows.
        values.insert("name", QStringLiteral("十一个字的名字太长了啊"));
        m_ds->append();
        QVERIFY_THROWS_EXCEPTION(DbError, RecordCopier::write(*m_ds, kFields, values));
        QCOMPARE(m_ds->state(), Dataset::State::Browse);
        QCOMPARE(m_conn->scalar(QStringLiteral("select count(*) from rec")).toInt(), 0);
    }

private:
    // Returns the declared maximum length of the named column in table rec, or 0 when no column
    // has that name.
    int columnLength(const QString &column)
    {
        for (const auto &c : m_conn->columns(QStringLiteral("rec")))
            if (c.name == column)
                return c.maxLength;
        return 0;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<Dataset> m_ds;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<RecordControls> m_controls;
};

QEN_TEST_MAIN(RecordControlsTest)
#include "tst_record_controls.moc"

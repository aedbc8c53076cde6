#pragma once

#include <QAbstractItemModel>
#include <QSet>
#include <QStringList>
#include <QtTest>
#include <vector>

// Lists that show the newest date first: the stored texts that tell ordering by the date from
// ordering by its text. A test stores a case's texts as its rows' dates, opens its list and
// checks the listed dates with verifyNewestFirst.
namespace qen::test::DateOrder {

struct Case {
    const char *tag;
    QStringList stored;
    QStringList listed;
    int unreadable;   // how many end the list, in any order among them
};

inline std::vector<Case> cases()
{
    return {
        {"one- and two-digit months", {"2024-9-5", "2024-10-1", "2024-1-20"}, {"2024-10-1", "2024-9-5", "2024-1-20"}, 0},
        {"impossible and empty last", {"2023-2-30", "2024-9-5", "", "2024-10-1"},
         {"2024-10-1", "2024-9-5", "2023-2-30", ""}, 2},
        {"leading zeros read as dates", {"2024-09-05", "2024-9-6", "2024-10-01"},
         {"2024-10-01", "2024-9-6", "2024-09-05"}, 0},
    };
}

// Stored texts of every form datekey reads (leading zeros or none, "/", a time, blanks around) and
// of none (impossible, empty, other text), one day written several ways and repeats among them: a
// list in datekey's order shows them as "order by datekey(date) desc" with its key after does.
inline QStringList hostileDates()
{
    return {"2024-9-5", "2024-10-1", "2024-09-05", "", "2023-2-30", "2024/9/5", "2024-9-5 10:30", " 2024-9-5 ",
            "2024-9-5 8:05:09", "北京", "2024-13-1", "2024/09/05 10:30", "2024-9-5", "", "0099-1-1", "2024-9-5 25:00",
            "2024-10-01", "2023-1-15", "2023-01-15", "2024-9-5x"};
}

// One data row per case: columns "stored", "listed" and "unreadable".
inline void addRows(const QString &prefix = QString())
{
    if (prefix.isEmpty()) {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("unreadable");
    }
    for (const Case &c : cases())
        QTest::newRow(qPrintable(prefix + QString::fromUtf8(c.tag))) << c.stored << c.listed << c.unreadable;
}

// The texts of a grid's column, found by its caption, top to bottom.
inline QStringList columnTexts(const QAbstractItemModel *model, const QString &caption)
{
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == caption)
            column = c;
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, column).data().toString();
    return texts;
}

// The current data row's "listed" and "unreadable" against the dates a list shows.
inline void verifyNewestFirst(const QStringList &dates)
{
    QFETCH(QStringList, listed);
    QFETCH(int, unreadable);
    const int dated = int(listed.size()) - unreadable;
    QCOMPARE(dates.mid(0, dated), listed.mid(0, dated));
    const QStringList tail = dates.mid(dated), expectedTail = listed.mid(dated);
    QCOMPARE(QSet<QString>(tail.begin(), tail.end()), QSet<QString>(expectedTail.begin(), expectedTail.end()));
}

} // namespace qen::test::DateOrder

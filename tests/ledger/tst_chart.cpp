// The cash-flow chart: its two lines over the entries' days, read from the chart's series.
#include "LedgerFixture.h"

#include "CashFlowSeries.h"
#include "TFormCW2.h"
#include "TFormCWSZFX.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QtTest>

using namespace ledger::test;
using namespace qen::test;

namespace {

QPointF at(int y, int m, int d, double value)
{
    return QPointF(qreal(QDate(y, m, d).startOfDay().toMSecsSinceEpoch()), value);
}

struct Shown {
    QList<QPointF> outflow, inflow;
    QString title, outTitle, inTitle;
    QStringList legend;
    QDateTime axisFrom, axisTo;
    bool marks = false;
};

// Opens the chart from the main window and reads it while it is shown.
Shown openChart()
{
    Shown s;
    onNextModal([&s](QWidget *w) {
        s.outflow = FormCWSZFX->Series1->points();
        s.inflow = FormCWSZFX->Series2->points();
        s.outTitle = FormCWSZFX->Series1->name();
        s.inTitle = FormCWSZFX->Series2->name();
        QChart *chart = FormCWSZFX->DBChart1->chart();
        s.title = chart->title();
        // As shown: markers() gives them in the series' order.
        for (QLegendMarker *m : chart->legend()->markers())
            s.legend << m->label();
        if (chart->legend()->reverseMarkers())
            std::reverse(s.legend.begin(), s.legend.end());
        auto *days = qobject_cast<QDateTimeAxis *>(chart->axes(Qt::Horizontal).value(0));
        s.axisFrom = days->min();
        s.axisTo = days->max();
        s.marks = FormCWSZFX->Series1->pointLabelsVisible();
        clickButton(w, "Button1");
    });
    FormCW2->Button1->click();
    return s;
}

} // namespace

class ChartTest final : public QObject
{
    Q_OBJECT
private slots:
    void linesFollowTheEntriesByDate()
    {
        LedgerFixture f;
        const qint64 a = f.addFirstLevel(QStringLiteral("收入"));
        const QByteArray key = QByteArray::number(a);
        // Stored out of order, with day texts whose text order is not the date order.
        f.addEntry({"2024-10-15", "房租", "", "", "300.05"});
        f.addEntry({"2024-9-30", "工资", key.constData(), "1000.1", ""});
        f.addEntry({"2024-10-1", "杂项", "", "12.5", "7.25"});
        f.addEntry({"2024-9-5", "工资", key.constData(), "80", ""});
        f.start();
        // A filter on the list does not limit the chart.
        const int i = FormCW2->ComboBox1->findText(QStringLiteral("收入"));
        FormCW2->ComboBox1->setCurrentIndex(i);
        emit FormCW2->ComboBox1->activated(i);
        QCOMPARE(f.listed().size(), 2);

        const Shown s = openChart();
        QCOMPARE(s.title, QStringLiteral("现金流量分析图"));
        QCOMPARE(s.outTitle, QStringLiteral("流出"));
        QCOMPARE(s.inTitle, QStringLiteral("流入"));
        // The legend lists the lines in reverse order.
        QCOMPARE(s.legend, (QStringList{QStringLiteral("流入"), QStringLiteral("流出")}));
        // An entry without an amount is no point of that line.
        QCOMPARE(s.outflow, (QList<QPointF>{at(2024, 10, 1, 7.25), at(2024, 10, 15, 300.05)}));
        QCOMPARE(s.inflow, (QList<QPointF>{at(2024, 9, 5, 80), at(2024, 9, 30, 1000.1), at(2024, 10, 1, 12.5)}));
        QVERIFY(s.axisFrom <= QDate(2024, 9, 5).startOfDay());
        QVERIFY(s.axisTo >= QDate(2024, 10, 15).startOfDay());
        QVERIFY(s.marks);
    }

    void entriesOfOneDayKeepTheirOrder()
    {
        LedgerFixture f;
        f.addEntry({"2024-3-1", "a", "", "1", ""});
        f.addEntry({"2024-3-1", "b", "", "2", ""});
        f.addEntry({"2024-3-1", "c", "", "3", ""});
        f.start();
        const Shown s = openChart();
        QCOMPARE(s.inflow, (QList<QPointF>{at(2024, 3, 1, 1), at(2024, 3, 1, 2), at(2024, 3, 1, 3)}));
        QVERIFY(s.outflow.isEmpty());
        QVERIFY(s.axisFrom < s.axisTo);
    }

    void anEmptyLedgerShowsEmptyLines()
    {
        LedgerFixture f;
        f.start();
        const Shown s = openChart();
        QVERIFY(s.outflow.isEmpty());
        QVERIFY(s.inflow.isEmpty());
        QVERIFY(f.boxes.boxes().isEmpty());
    }

    // Value marks beside thousands of points would cover the lines.
    void manyPointsGoWithoutValueMarks()
    {
        LedgerFixture f;
        {
            qen::Transaction tx(f.db());
            for (int i = 0; i < TFormCWSZFX::MaxMarkedPoints + 1; ++i)
                f.addEntry({"2024-3-1", "a", "", "1", ""});
            tx.commit();
        }
        f.start();
        const Shown s = openChart();
        QCOMPARE(s.inflow.size(), TFormCWSZFX::MaxMarkedPoints + 1);
        QVERIFY(!s.marks);
    }
};

QEN_TEST_MAIN(ChartTest)
#include "tst_chart.moc"

/*
 * Shows cash flow as two lines, outflow and inflow, over a date axis and an amount axis. showChart
 * calls fillChart and then runs the dialog modally. fillChart reads both point lists from
 * ledger::cashFlowSeries, sets both axes' ranges and only then replaces the points. It finds the
 * two axes as the first horizontal and first vertical axis of the chart, so the constructor must
 * attach exactly these two. 关闭 closes with 2.
 */
#include "TFormCWSZFX.h"

#include "CashFlowSeries.h"
#include "TDM4.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

#include <algorithm>

TFormCWSZFX *FormCWSZFX = nullptr;

namespace {

QLineSeries *line(const QString &title, const QColor &colour)
{
    auto *s = new QLineSeries;
    s->setName(title);
    // A one-pixel pen takes the painter's fast path: a wider one is stroked as an outline, which
    // costs more than reading the entries once the ledger holds tens of thousands.
    QPen pen(colour);
    pen.setWidth(1);
    s->setPen(pen);
    // Each point's label shows its y value; clipping is off, so labels at the plot edge are drawn
    // whole.
    s->setPointLabelsFormat(QStringLiteral("@yPoint"));
    s->setPointLabelsClipping(false);
    return s;
}

} // namespace

TFormCWSZFX::TFormCWSZFX(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCWSZFX"));
    setWindowTitle(QStringLiteral("收支分析图"));
    resize(720, 480);

    Button1 = new QPushButton(QStringLiteral("关闭"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    auto *top = new QHBoxLayout;
    top->addWidget(Button1);
    top->addStretch();

    auto *chart = new QChart;
    chart->setObjectName(QStringLiteral("chart"));
    chart->setBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setMargins(QMargins(0, 10, 5, 0));
    chart->setTitle(QStringLiteral("现金流量分析图"));
    QFont titleFont;
    // The first of these families that is installed is used.
    titleFont.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    titleFont.setPixelSize(15);
    chart->setTitleFont(titleFont);
    chart->legend()->setAlignment(Qt::AlignTop);
    // Reverses the legend's order, so 流入 comes first although it was added second.
    chart->legend()->setReverseMarkers(true);

    Series1 = line(QStringLiteral("流出"), Qt::red);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series2 = line(QStringLiteral("流入"), QColor(0, 160, 0));
    Series2->setObjectName(QStringLiteral("Series2"));
    chart->addSeries(Series1);
    chart->addSeries(Series2);

    auto *days = new QDateTimeAxis;
    days->setFormat(QStringLiteral("yyyy-M-d"));
    days->setTitleText(QStringLiteral("时间"));
    auto *amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    // Both lines share the same two axes, so one range setting in fillChart scales both.
    for (QLineSeries *s : {Series1, Series2}) {
        s->attachAxis(days);
        s->attachAxis(amounts);
    }

    DBChart1 = new QChartView(chart, this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing, false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBChart1, 1);

    connect(Button1, &QPushButton::clicked, this, &TFormCWSZFX::Button1Click);
    FormCWSZFX = this;
}

TFormCWSZFX::~TFormCWSZFX()
{
    if (FormCWSZFX == this)
        FormCWSZFX = nullptr;
}

void TFormCWSZFX::fillChart()
{
    const ledger::CashFlowSeries points = ledger::cashFlowSeries(DM4->ADOC1);
    Series1->clear();
    Series2->clear();
    // The y bounds start at 0, so zero always stays in range; for amounts from 50 to 300 the axis
    // runs from 0 to 330 before nice numbers.
    qreal minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    for (const QList<QPointF> *list : {&points.outflow, &points.inflow}) {
        for (const QPointF &p : *list) {
            if (!any) {
                minX = maxX = p.x();
                any = true;
            }
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    }
    const QDate today = QDate::currentDate();
    // x is milliseconds since the epoch; with no points the axis centres on today.
    QDateTime from = any ? QDateTime::fromMSecsSinceEpoch(qint64(minX)) : today.startOfDay();
    QDateTime to = any ? QDateTime::fromMSecsSinceEpoch(qint64(maxX)) : today.startOfDay();
    // One day alone still gets a readable axis.
    from = from.addDays(-1);
    to = to.addDays(1);
    auto *days = qobject_cast<QDateTimeAxis *>(DBChart1->chart()->axes(Qt::Horizontal).value(0));
    days->setRange(from, to);
    auto *amounts = qobject_cast<QValueAxis *>(DBChart1->chart()->axes(Qt::Vertical).value(0));
    // With no points or all zero, maxY equals minY and the range becomes minY to minY+100, for
    // example 0 to 100.
    amounts->setRange(minY, maxY > minY ? maxY * 1.1 : minY + 100);
    amounts->applyNiceNumbers();
    // The points come last: every change of the axes above would map all of them again.
    const bool marks = points.outflow.size() + points.inflow.size() <= MaxMarkedPoints;
    Series1->setPointLabelsVisible(marks);
    Series2->setPointLabelsVisible(marks);
    Series1->setPointsVisible(marks);
    Series2->setPointsVisible(marks);
    Series1->replace(points.outflow);
    Series2->replace(points.inflow);
}

void TFormCWSZFX::showChart()
{
    fillChart();
    exec();
}

void TFormCWSZFX::Button1Click()
{
    done(2);
}

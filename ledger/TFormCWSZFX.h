#pragma once

#include <QDialog>

class QChart;
class QChartView;
class QLineSeries;
class QPushButton;

// The cash-flow chart: inflow and outflow of every entry over the entries' days, whatever the
// main list is filtered to.
class TFormCWSZFX final : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCWSZFX(QWidget *parent = nullptr);
    ~TFormCWSZFX() override;

    // Value marks beside the points only while they stay readable.
    static constexpr int MaxMarkedPoints = 60;

    QPushButton *Button1;   // 关闭
    QChartView *DBChart1;
    QLineSeries *Series1;   // 流出
    QLineSeries *Series2;   // 流入

    // Reads every entry, draws the chart and shows the window modally.
    void showChart();
    // Reads the entries and sets both lines and the axes (showChart's first half).
    void fillChart();

public slots:
    void Button1Click();
};

extern TFormCWSZFX *FormCWSZFX;

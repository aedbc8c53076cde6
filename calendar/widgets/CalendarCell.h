#pragma once

#include <QDateTime>
#include <QString>

// One cell of the month grid. Cells 1..42 are grid cells (row r, column c: (r - 1) * 7 + c);
// days use 1..37, cells 40..42 carry the star sign, the year's stem-branch and its animal.
struct TcnDateInf
{
    int Index = 0;
    bool Visible = false;
    bool Selected = false;
    QDateTime Date;
    QString Caption;
    QString cnYear;
    QString cnMonth;
    QString cnDay;
    QString Holiday;
    QString cnCaption;
    int Color = 0;
    int cnColor = 0;
};

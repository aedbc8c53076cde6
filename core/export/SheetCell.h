#pragma once

#include <QString>
#include <QStringView>

namespace qen {

// How a stored text goes into a sheet cell: typed the way a spreadsheet types what is entered
// into a cell, but never as a formula. A plain decimal number becomes a number, a "yyyy-M-d"
// date a date; everything else stays text, so "=..." is shown, never run.
struct SheetCell final
{
    enum class Kind { Blank, Number, Date, Text };

    Kind kind = Kind::Blank;
    double number = 0;              // Number
    int year = 0, month = 0, day = 0;   // Date

    static SheetCell fromText(QStringView text);
};

} // namespace qen

#pragma once

#include <QString>

namespace qen {

// The name tables of the calendar texts. An index outside a table gives an empty text.
class ChineseNames final
{
public:
    static QString ganZhi(int index);       // 0 = 甲子 .. 59 = 癸亥
    static QString animal(int index);       // 0 = 鼠
    static QString starSign(int index);     // 0 = 白羊
    static QString solarTerm(int index);    // 0 = 立春
    static QString lunarDay(int day);       // 1 = 初一 .. 30 = 三十
    static QString lunarMonth(int month);   // 1 = 正 .. 12 = 腊, without 月
};

} // namespace qen

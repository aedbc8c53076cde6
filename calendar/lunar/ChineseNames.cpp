/*
 * Maps the indexes produced by the lunar arithmetic to Chinese names through fixed static tables.
 * Any index out of range gives an empty string, either through pick or through an explicit range
 * check.
 */
#include "ChineseNames.h"

#include <QStringList>

namespace qen {
namespace {

QString pick(const QStringList &names, int index)
{
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

} // namespace

QString ChineseNames::ganZhi(int index)
{
    static const QStringList stems = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
    static const QStringList branches = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
    if (index < 0 || index >= 60)
        return {};
    // Stem and branch come from the index mod 10 and mod 12, so 54 gives 戊 and 午, which is 戊午.
    // Within 0..59 each index gives one of the sixty pairs.
    return stems.at(index % 10) + branches.at(index % 12);
}

QString ChineseNames::animal(int index)
{
    static const QStringList names = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
    return pick(names, index);
}

QString ChineseNames::starSign(int index)
{
    static const QStringList names = {"白羊", "金牛", "双子", "巨蟹", "狮子", "处女",
                                      "天秤", "天蝎", "射手", "摩羯", "宝瓶", "双鱼"};
    return pick(names, index);
}

QString ChineseNames::solarTerm(int index)
{
    static const QStringList names = {"立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满",
                                      "芒种", "夏至", "小暑", "大暑", "立秋", "处暑", "白露", "秋分",
                                      "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};
    return pick(names, index);
}

QString ChineseNames::lunarDay(int day)
{
    static const QStringList prefixes = {"初", "十", "廿"};
    static const QStringList digits = {"十", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (day < 1 || day > 30)
        return {};
    // Ten, twenty and thirty are spelled out because the prefix-digit rule would give 十十 and 廿十,
    // and day 30 would index past the three prefixes.
    switch (day) {
    case 10: return QStringLiteral("初十");
    case 20: return QStringLiteral("二十");
    case 30: return QStringLiteral("三十");
    // 21 gives 廿 and 一, which is 廿一; 15 gives 十五; 3 gives 初三.
    default: return prefixes.at(day / 10) + digits.at(day % 10);
    }
}

QString ChineseNames::lunarMonth(int month)
{
    static const QStringList names = {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"};
    // Months are 1-based, so month 1 reads index 0 (正) and month 0 or 13 gives an empty text.
    return pick(names, month - 1);
}

} // namespace qen

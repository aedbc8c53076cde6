#pragma once

#include <QDateTime>
#include <QString>

// The Chinese texts of one Gregorian date: lunar year, month and day, stem-branch names, zodiac
// animal, era-name year, solar term, festivals and star sign. Setting DateTime recomputes them;
// a date outside the lunar range (Gregorian years -849..2100) leaves every text as it was.
class TChnCal final
{
public:
    TChnCal() = default;

    QDateTime dateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime &value);

    QString cnYear() const { return m_cnYear; }
    QString cnMonth() const { return m_cnMonth; }
    QString cnDay() const { return m_cnDay; }
    QString cnYearGanZhi() const { return m_cnYearGanZhi; }
    QString cnMonthGanZhi() const { return m_cnMonthGanZhi; }
    QString cnDayGanZhi() const { return m_cnDayGanZhi; }
    QString cnYearAnimal() const { return m_cnYearAnimal; }
    QString cnYearNumber() const { return m_cnYearNumber; }
    QString cnSolarTerm() const { return m_cnSolarTerm; }
    QString cnHoliday() const { return m_cnHoliday; }
    QString holiday() const { return m_holiday; }
    QString constellation() const { return m_constellation; }

    void setCnYear(const QString &v) { m_cnYear = v; }
    void setCnMonth(const QString &v) { m_cnMonth = v; }
    void setCnDay(const QString &v) { m_cnDay = v; }
    void setCnYearGanZhi(const QString &v) { m_cnYearGanZhi = v; }
    void setCnMonthGanZhi(const QString &v) { m_cnMonthGanZhi = v; }
    void setCnDayGanZhi(const QString &v) { m_cnDayGanZhi = v; }
    void setCnYearAnimal(const QString &v) { m_cnYearAnimal = v; }
    void setCnYearNumber(const QString &v) { m_cnYearNumber = v; }
    void setCnSolarTerm(const QString &v) { m_cnSolarTerm = v; }
    void setCnHoliday(const QString &v) { m_cnHoliday = v; }
    void setHoliday(const QString &v) { m_holiday = v; }
    void setConstellation(const QString &v) { m_constellation = v; }

    // The lunar month and day text that events store: 十月廿四, 闰四初五.
    QString monthDayText() const { return m_cnMonth + m_cnDay; }

private:
    QString solarTermOf(const QDate &date) const;

    // Lunar year and month of the last successful computation: the year and month texts are kept
    // while they stay the same.
    int m_lastYear = 0;
    int m_lastMonth = 0;
    bool m_lastLeap = false;
    QDateTime m_dateTime;
    QString m_cnSolarTerm, m_holiday, m_cnMonth, m_cnDayGanZhi, m_cnYearGanZhi, m_cnMonthGanZhi;
    QString m_cnHoliday, m_cnYear, m_cnDay, m_cnYearAnimal, m_constellation, m_cnYearNumber;
};

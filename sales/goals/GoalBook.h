#pragma once

#include <QDate>
#include <QString>

namespace qen {

class Dataset;

// The rules of a goal's life, without windows: the dates a goal row holds and what ending it
// records.
struct GoalDates {
    QDate start;     // cdate
    QDate planned;   // daate
    QDate until;     // jsdate: the start while running, the actual end once ended
    // Reads the current row of mbxt; false names the caption of the first date it cannot read.
    bool read(const Dataset *goals, QString *unreadable);
    // The last day the figures count: the stored end once the goal is ended; while it runs,
    // today or the planned end, whichever comes first, and never before the start day.
    QDate countedUntil(bool running, const QDate &today) const;
};

namespace GoalBook {
inline const QString Running = QStringLiteral("未结束");
inline const QString Ended = QStringLiteral("已结束");

// The end date a goal gets when it is ended today: the stored planned end when today is past
// it (its text kept as stored), otherwise today's date.
QString endDateText(const QString &plannedText, const QDate &planned, const QDate &today);
} // namespace GoalBook

} // namespace qen

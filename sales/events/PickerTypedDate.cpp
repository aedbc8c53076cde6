/*
 * Reads the three typed parts of a TChnCalendarPicker as a date, and either makes it the picker's
 * date or puts the picker's own date back into the parts.
 */
#include "PickerTypedDate.h"

#include "TChnCalendarPicker.h"

#include <QLineEdit>

namespace qen {
namespace {
// Looks a part up by object name; gives null when the picker has no such child.
QLineEdit *part(const TChnCalendarPicker *picker, const char *name)
{
    return picker->findChild<QLineEdit *>(QLatin1String(name));
}
} // namespace

QDate typedDate(const TChnCalendarPicker *picker)
{
    QLineEdit *y = part(picker, "YearEdit");
    QLineEdit *m = part(picker, "MonthEdit");
    QLineEdit *d = part(picker, "DayEdit");
    // Without all three parts, the picker's own date is the answer.
    if (!y || !m || !d)
        return picker->dateTime().date();
    bool okY = false, okM = false, okD = false;
    const int year = y->text().trimmed().toInt(&okY);
    const int month = m->text().trimmed().toInt(&okM);
    const int day = d->text().trimmed().toInt(&okD);
    // Empty or non-numeric text fails toInt. Month and day ranges are left to QDate, so 2023, 2,
    // 30 gives an invalid date.
    if (!okY || !okM || !okD || year < 1 || year > 2100)
        return QDate();
    return QDate(year, month, day);
}

bool adoptTypedDate(TChnCalendarPicker *picker)
{
    const QDate typed = typedDate(picker);
    const QDateTime current = picker->dateTime();
    if (typed.isValid()) {
        if (typed != current.date())
            picker->setDateTime(QDateTime(typed, current.isValid() ? current.time() : QTime(0, 0)));
        return true;
    }
    const QDate shown = current.date();
    // The year is restored as four digits and the month and day without padding, e.g. 2024-03-05
    // shows as 2024, 3 and 5.
    if (QLineEdit *y = part(picker, "YearEdit"))
        y->setText(shown.toString(QStringLiteral("yyyy")));
    if (QLineEdit *m = part(picker, "MonthEdit"))
        m->setText(QString::number(shown.month()));
    if (QLineEdit *d = part(picker, "DayEdit"))
        d->setText(QString::number(shown.day()));
    return false;
}

} // namespace qen

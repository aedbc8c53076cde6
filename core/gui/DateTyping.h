#pragma once

#include <QString>
#include <Qt>

namespace qen::DateTyping {

// Typed between the parts of a date ("2015-3-1", "2015/3/1"): each moves on to the next part.
inline bool isSeparator(const QString &text)
{
    return text == QLatin1String("-") || text == QLatin1String("/") || text == QLatin1String(".")
           || text == QLatin1String(" ");
}

enum Part { Year, Month, Day };

// A part is full when no further digit could make it a larger valid value: four digits of a year,
// "1" of a month or "3" of a day may still grow.
inline bool isFull(int part, const QString &text)
{
    if (part == Year)
        return text.size() >= 4;
    const QChar last = QLatin1Char(part == Month ? '1' : '3');
    return text.size() >= 2 || (text.size() == 1 && text.at(0) > last);
}

// How a date field answers being focused: a click selects the whole date once the button is
// released (the press places the cursor), Tab and the program select it at once, and a return
// from a message or the drop-down leaves it as it was.
enum class FocusSelect { OnRelease, Now, Keep };

inline FocusSelect selectionOnFocus(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
        return FocusSelect::OnRelease;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return FocusSelect::Keep;
    default:
        return FocusSelect::Now;
    }
}

// A typed month or day in the form a date shows it once its field is left: "02" reads "2". Any
// other text stays as it is.
inline QString withoutLeadingZeros(const QString &number)
{
    bool digits = !number.isEmpty();
    for (QChar c : number)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digits && number.size() <= 9 ? QString::number(number.toInt()) : number;
}

} // namespace qen::DateTyping

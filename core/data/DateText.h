#pragma once

#include <QDate>
#include <QString>

namespace qen {

// Dates are stored as text "yyyy-M-d" (no leading zeros). The pattern is fixed here instead of
// following the desktop's locale, so every program writes and reads the same texts.
class DateText final
{
public:
    static QString format(const QDate &date);
    // Also accepts leading zeros ("2024-03-05"); an invalid QDate when the text is no date.
    static QDate parse(const QString &text);
    static QString today();
};

} // namespace qen

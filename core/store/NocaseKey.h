#pragma once

#include <QString>

namespace qen {

// The key under which a text column declared COLLATE NOCASE matches: SQLite folds ASCII letters
// only, so rows grouped in C++ meet the same rows a "column = ?" would.
inline QString nocaseKey(const QString &text)
{
    QString key = text;
    for (QChar &c : key)
        if (c.unicode() < 128)
            c = c.toLower();
    return key;
}

} // namespace qen

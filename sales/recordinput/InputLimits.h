#pragma once

#include "store/Connection.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace qen {

// A memo takes at most maxChars characters: what goes beyond (typed or pasted) is cut off.
inline void limitMemo(QPlainTextEdit *memo, int maxChars)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxChars] {
        const QString text = memo->toPlainText();
        if (text.size() <= maxChars)
            return;
        const int position = qMin(memo->textCursor().position(), maxChars);
        memo->setPlainText(text.left(maxChars));
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(position);
        memo->setTextCursor(cursor);
    });
}

// An edit takes at most as many characters as its column holds.
inline void limitToColumn(QLineEdit *edit, Connection &db, const QString &table, const QString &column)
{
    for (const Connection::ColumnInfo &c : db.columns(table))
        if (c.maxLength > 0 && c.name.compare(column, Qt::CaseInsensitive) == 0)
            edit->setMaxLength(c.maxLength);
}

} // namespace qen

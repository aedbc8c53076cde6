/*
 * Caps text inputs by the column lengths that Connection reports. Memos are capped instead by
 * trimming each insertion after it lands in the document.
 */
#include "InputLimits.h"

#include "store/Connection.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace qen {

int columnLength(Connection &connection, const QString &table, const QString &column)
{
    // Names match case-insensitively and the first match wins; an unknown column gives 0, the same
    // as no limit.
    for (const auto &c : connection.columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.maxLength;
    return 0;
}

void limitEdit(QLineEdit *edit, Connection &connection, const QString &table, const QString &column)
{
    const int n = columnLength(connection, table, column);
    // With 0, the edit keeps whatever maxLength it had.
    if (n > 0)
        edit->setMaxLength(n);
}

void limitMemo(QPlainTextEdit *memo, int maxChars)
{
    if (maxChars <= 0)
        return;
    QTextDocument *doc = memo->document();
    // Removing the excess fires contentsChange again; the shared flag makes that nested call
    // return at once.
    auto busy = std::make_shared<bool>(false);
    QObject::connect(doc, &QTextDocument::contentsChange, memo, [memo, doc, maxChars, busy](int pos, int, int added) {
        if (*busy || added <= 0)
            return;
        // Deletions (added 0) never trim.
        const int excess = memo->toPlainText().size() - maxChars;
        if (excess <= 0)
            return;
        *busy = true;
        // The document counts a last paragraph mark that the text does not hold.
        const int end = qMin(pos + added, doc->characterCount() - 1);
        // Only inserted text is cut, from its end. For example, with a limit of 10, 8 characters
        // held and 5 pasted at the end, excess is 3 and characters 10 to 13 go.
        const int start = qMax(end - qMin(excess, added), 0);
        QTextCursor c(doc);
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        // Leaves the caret where the cut text began.
        memo->setTextCursor(c);
        *busy = false;
    });
}

void limitSearch(QLineEdit *edit)
{
    constexpr int kLongestTextColumn = 255;
    edit->setMaxLength(kLongestTextColumn);
}

} // namespace qen

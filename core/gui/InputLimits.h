#pragma once

class QLineEdit;
class QPlainTextEdit;
class QString;

namespace qen {

class Connection;

// Inputs over a Text(n) column take at most n characters.

// The column's text length from the database file; 0 when the column has no limit.
int columnLength(Connection &connection, const QString &table, const QString &column);

// An edit capped at the column's length (unchanged for a column without one).
void limitEdit(QLineEdit *edit, Connection &connection, const QString &table, const QString &column);

// A search box takes no more than the longest text column holds (a longer text cannot match);
// a pasted page of text stays a valid pattern for the engine.
void limitSearch(QLineEdit *edit);

// A memo takes at most maxChars characters, as an edit's maxLength does: typing past the limit is
// refused and a paste is cut to what still fits. 0: no limit.
void limitMemo(QPlainTextEdit *memo, int maxChars);

} // namespace qen

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <span>

namespace qen {

// A record window whose controls each carry one column of the same row, described as data: which
// column, on which page, in which control, of which kind, with which caption, limit and answers.
enum class FieldKind {
    Edit,          // one line, at most `limit` characters
    Memo,          // several lines
    Choice,        // drop-down list of the fixed `answers`
    Date,          // date picker; the column holds the date as "yyyy-M-d"
    Lookup,        // drop-down list the window fills from a lookup table; copied like a choice
    CreationDate,  // a date shown like any other; what is written back the window decides
    Custom,        // a control the window builds and copies itself
    Untouched,     // a column without a control, never copied
    YesNo = Choice,   // a choice of "否|是"
};

struct FieldSpec {
    using Kind = FieldKind;

    const char *column;
    int page;                         // the tab page; 0 for a column without a control
    const char *control;              // object name of the control
    FieldKind kind;
    const char *caption;              // the text beside the control ("\n" breaks a two-line caption)
    int limit = 0;                    // characters the control takes; 0: as many as the column stores
    const char *answers = nullptr;    // Choice: the items, separated by "|"
    const char *firstUse = nullptr;   // Choice: the item shown before any row set one; else the first

    QString columnName() const { return QString::fromLatin1(column); }
    QString controlName() const { return QString::fromLatin1(control); }
    QString captionText() const { return QString::fromUtf8(caption); }
    QStringList answerList() const { return QString::fromUtf8(answers).split(QLatin1Char('|')); }
    QString firstUseAnswer() const { return firstUse ? QString::fromUtf8(firstUse) : answerList().value(0); }
};

using FieldTable = std::span<const FieldSpec>;
// Texts by column name.
using FieldValues = QHash<QString, QString>;

namespace Fields {
// The field of a column (any letter case); null when there is none.
const FieldSpec *byColumn(FieldTable fields, const QString &column);

inline bool isText(FieldKind kind) { return kind == FieldKind::Edit || kind == FieldKind::Memo; }
inline bool isList(FieldKind kind) { return kind == FieldKind::Choice || kind == FieldKind::Lookup; }
inline bool isDate(FieldKind kind) { return kind == FieldKind::Date || kind == FieldKind::CreationDate; }
} // namespace Fields

} // namespace qen

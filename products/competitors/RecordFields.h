#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace qen {

class Dataset;

// A record window whose controls each carry one column of the same row, described as data: which
// column, on which page, in which control, of which kind, with which caption and limit.
enum class FieldKind {
    Edit,     // one line
    Memo,     // several lines
    Choice,   // drop-down list of fixed items
    Date,     // date picker; the column holds the date as "yyyy-M-d"
};

struct FieldSpec {
    const char *column;
    int page;              // index of the tab page
    const char *control;   // object name of the control
    FieldKind kind;
    const char *caption;   // the text beside the control
    int limit = 0;         // characters the control takes; 0: as many as the column stores
    const char *choices = nullptr;   // Choice: the items, separated by "|"
};

// Texts by column name.
using FieldValues = QHash<QString, QString>;

// Copies between a row and the texts of the controls, without widgets.
namespace RecordCopier {
// Every field's column of the current row.
FieldValues read(const Dataset &row, const std::vector<FieldSpec> &fields);
// Assigns every field's column of the row being appended or edited from values and posts it; a
// refused post leaves no half-written row.
void write(Dataset &row, const std::vector<FieldSpec> &fields, const FieldValues &values);
} // namespace RecordCopier

} // namespace qen

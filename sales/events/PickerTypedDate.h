#pragma once

#include <QDate>

class TChnCalendarPicker;

namespace qen {

// The date field shows three edits that a person can type into; the field's date changes only
// through its drop-down. Before a date is saved, what the edits show is taken as the date when
// it is a real date of the years 1 to 2100; otherwise the edits show the field's date again.
// True when the edits held such a date (or the field's own date), false when they were restored.
bool adoptTypedDate(TChnCalendarPicker *picker);

// What the three edits show as a date; invalid when they do not form one of the years 1..2100.
QDate typedDate(const TChnCalendarPicker *picker);

} // namespace qen

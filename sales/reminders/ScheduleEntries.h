#pragma once

#include <functional>

namespace qen { class Dataset; }

// Prepares Formqt_info for a new entry (today, 6:00, not done), shows it and on 6 appends the
// row to target, then runs refresh. True when a row was saved.
bool NewScheduleEntry(qen::Dataset *target, const std::function<void()> &refresh = {});

// Loads Formqt_info from target's current row, shows it and on 6 writes the row back. Nothing
// happens at the end of target; a stored date that cannot be read is reported and nothing is
// shown. True when the row was saved.
bool EditScheduleEntry(qen::Dataset *target, const std::function<void()> &refresh = {});

#pragma once

#include <functional>

class QDialog;

namespace qen {

// Shows a record dialog and, on OK, runs save. When the save fails because another program held
// the database longer than the store waits, the user is told so and the dialog comes back with
// the edits as they were, to be saved again or closed. Other failures pass on. True when saved.
bool execAndSave(QDialog *dialog, const std::function<void()> &save);

} // namespace qen

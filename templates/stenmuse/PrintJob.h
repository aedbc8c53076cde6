#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace stenmuse {

// One print of a chooser: writes the filled copy, opens it with the desktop's word processor and
// says where it is. A failure is reported and nothing half-filled is opened.
class PrintJob final
{
public:
    // The template file of the main window's current Temp row, or an empty text (after telling
    // the user) when its stored path leads outside the template folder.
    static QString templateOfCurrentRow(QWidget *parent);
    // fill returns the written file; true when it was written.
    static bool run(QWidget *parent, const std::function<QString()> &fill);
};

} // namespace stenmuse

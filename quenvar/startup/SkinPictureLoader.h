#pragma once

#include <QString>

class QLabel;

namespace qen {

// Loads a picture of the current skin into a label. A missing or unreadable picture is shown in
// the error box and the window goes on without it, as a broken skin must not stop the program.
class SkinPictureLoader final
{
public:
    static bool load(QLabel *label, const QString &picture);
};

} // namespace qen

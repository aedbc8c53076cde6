/*
 * Lists the today panel's eight draggable parts with their [option] keys and design coordinates,
 * and reads or writes one part's place in setup.ini. A caller reads a part's top and left keys
 * with savedCoordinate and keeps the design value for any key that yields nothing. savePlace
 * stores a dropped part's y under its top key and its x under its left key.
 */
#include "DesktopLayout.h"

#include "gui/SettingsWriter.h"
#include "settings/IniFile.h"

namespace qen::desktop {

const std::array<MovablePart, 8> &movableParts()
{
    // In the order their keys are read.
    static const std::array<MovablePart, 8> parts = {{
        {"ChnCalendar1", "DTop", "DLeft", 39, 54},
        {"Panel6", "L1Top", "L1Left", 20, 384},
        {"Panel7", "L2Top", "L2Left", 306, 54},
        {"Panel8", "L3Top", "L3Left", 306, 384},
        {"Panel10", "TDTop", "TDLeft", 1, 54},
        {"DBGridEh1", "B1Top", "B1Left", 60, 384},
        {"DBGridEh3", "B2Top", "B2Left", 346, 54},
        {"DBGridEh2", "B3Top", "B3Left", 346, 384},
    }};
    return parts;
}

std::optional<int> savedCoordinate(const IniFile &setup, const char *key)
{
    bool ok = false;
    // The text is trimmed first, so " 120 " reads as 120, while "12.5" or an empty value gives no
    // coordinate.
    const int value = setup.read(QStringLiteral("option"), QString::fromLatin1(key)).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

void savePlace(SettingsWriter &setup, const MovablePart &part, const QPoint &topLeft)
{
    setup.write(QStringLiteral("option"), QString::fromLatin1(part.topKey), QString::number(topLeft.y()));
    setup.write(QStringLiteral("option"), QString::fromLatin1(part.leftKey), QString::number(topLeft.x()));
}

} // namespace qen::desktop

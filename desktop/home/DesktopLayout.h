#pragma once

#include <QPoint>
#include <QString>
#include <array>
#include <optional>

namespace qen {
class IniFile;
class SettingsWriter;
}

namespace qen::desktop {

// The eight parts of the today panel that the user may drag, with their setup.ini [option]
// keys and their design places (also where a reset puts them).
struct MovablePart {
    const char *name;      // object name of the part's own widget
    const char *topKey;
    const char *leftKey;
    int designTop;
    int designLeft;
};

const std::array<MovablePart, 8> &movableParts();

// A saved coordinate; empty when the key is missing, empty or not a whole number, so that only
// that part stays at its design place.
std::optional<int> savedCoordinate(const IniFile &setup, const char *key);
void savePlace(SettingsWriter &setup, const MovablePart &part, const QPoint &topLeft);

} // namespace qen::desktop

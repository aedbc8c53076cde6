#pragma once

#include <QColor>

namespace qen {

// Colours are kept as Windows colour values, 0x00BBGGRR.
inline QColor windowsColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace qen

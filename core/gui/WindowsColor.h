#pragma once

#include <QColor>

namespace qen {

// Colours are kept as Windows colour values, 0x00BBGGRR.
inline QColor windowsColor(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace qen

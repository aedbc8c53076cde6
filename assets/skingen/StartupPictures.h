#pragma once

#include "Palette.h"

#include <QImage>

namespace qen::skingen {

// The pictures of the start: the splash and the head of the login window.
class StartupPictures final
{
public:
    // "LoadLogo.png": fills the splash inside its one-pixel frame; the splash writes its white
    // progress text at (7, 243) of the picture, so the lower band stays dark.
    static QImage splash(const Palette &pal);
    // "Quenvar.png": the login window's upper area, 426 x 161.
    static QImage loginHeader(const Palette &pal);
};

} // namespace qen::skingen

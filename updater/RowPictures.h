#pragma once

#include <QIcon>

namespace qen::updater {

// The four 16 x 16 state pictures of the file rows.
enum RowPicture { Hourglass = 0, Tick = 1, Cross = 2, Balloon = 3 };

QIcon rowPicture(int picture);
// The picture along the left side of the window.
QPixmap sidePicture(int width, int height);

} // namespace qen::updater

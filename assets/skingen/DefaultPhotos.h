#pragma once

#include <QImage>

namespace qen::skingen {

// The photos a customer gets until a real one is chosen: "QvLogoB.jpg" for 男, "QvLogoG.jpg" for 女.
// Cards stretch photos to 100 x 100, so they are square.
class DefaultPhotos final
{
public:
    static QImage male();
    static QImage female();

    static constexpr int Size = 200;
};

} // namespace qen::skingen

#pragma once

#include "Palette.h"

#include <QImage>

namespace qen::skingen {

// The pictures of the customer desktop.
class CustomerDeskPictures final
{
public:
    // "TopLoGo.png": the header along the window's upper edge, 896 x 68.
    static QImage header(const Palette &pal);
    // "Lr.png": the empty-database notice; a click on it starts a new customer.
    static QImage emptyNotice(const Palette &pal);
    // "Topimage.png": the frame of the selected card, 123 x 143, laid over the card background.
    static QImage selectedCard(const Palette &pal);
    // "Downimage.png": the background of a card, 123 x 143; the photo (100 x 100) sits in its
    // upper part and the name under it.
    static QImage cardBackground(const Palette &pal);

    static constexpr int CardWidth = 123;
    static constexpr int CardHeight = 143;
};

} // namespace qen::skingen

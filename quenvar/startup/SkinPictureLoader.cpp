/*
 * Resolves a picture name to the current skin's path through Session and puts the picture on a
 * label, returning whether the file could be read.
 */
#include "SkinPictureLoader.h"

#include "session/Session.h"
#include "gui/MessageBoxes.h"

#include <QLabel>
#include <QPixmap>

namespace qen {

bool SkinPictureLoader::load(QLabel *label, const QString &picture)
{
    const QString path = Session::skinPicture(picture);
    const QPixmap pixmap(path);
    if (pixmap.isNull()) {
        MessageBoxes::error(label->window(), QStringLiteral("无法打开图片文件 \"%1\"").arg(path));
        return false;
    }
    label->setPixmap(pixmap);
    return true;
}

} // namespace qen

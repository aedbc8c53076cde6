#pragma once

#include <QPixmap>
#include <QString>

namespace qen {

// Customer photos live in the folder Image of the program folder; a row keeps only the file name.
class CustomerPhotos final
{
public:
    static QString folder();   // program folder + "/Image/"
    // The default picture of a sex: "QvLogoB.jpg" for a man, "QvLogoG.jpg" for a woman.
    static QString defaultName(bool male);
    // The file of exactly the stored name (letter case included); empty when there is none or
    // the name would leave the folder.
    static QString path(const QString &name);
    // The picture of a stored name; an empty, missing or unreadable photo gives the default
    // picture of the sex, and a null pixmap when that is missing too.
    static QPixmap load(const QString &name, bool male);
    static QPixmap loadExact(const QString &name);

    // Copies a chosen picture into the folder under its own file name, or under the next free
    // one ("p (2).jpg") when another picture holds it; never over an existing file and never
    // outside the folder. The same picture chosen again keeps its name without a copy. nameOut
    // gets the name the picture has in the folder; false (nameOut untouched) when nothing was copied,
    // with failure telling the cause of a copy cut short (full disk, read-only folder, ...).
    static bool copyIn(const QString &source, QString *nameOut, QString *failure = nullptr);
};

} // namespace qen

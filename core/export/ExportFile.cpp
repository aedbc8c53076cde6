#include "ExportFile.h"

#include "data/DateText.h"
#include "files/NewFile.h"

namespace qen {

QString ExportFile::publish(NewFile &file, const QString &stem, const QString &suffix)
{
    const QString base = stem + u' ' + DateText::today();
    return file.publish([&](int n) {
        return n == 1 ? base + suffix : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    }, 9999);
}

} // namespace qen

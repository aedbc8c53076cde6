#include "ExportFile.h"

#include "data/DateText.h"
#include "files/NewFile.h"

namespace qen {

QString ExportFile::publish(NewFile &file, const QString &stem, const QString &suffix)
{
    const QString base = stem + u' ' + DateText::today();
    return file.publish([&](int n) { return NewFile::numberedName(base, n, suffix); }, 9999);
}

} // namespace qen

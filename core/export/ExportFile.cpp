/*
 * Export names are the stem, a space and today's date, then the suffix; publish hands NewFile a
 * generator for numbered variants of that name.
 */
#include "ExportFile.h"

#include "data/DateText.h"
#include "files/NewFile.h"

namespace qen {

namespace {
QString baseOf(const QString &stem)
{
    return stem + u' ' + DateText::today();
}
} // namespace

QString ExportFile::publish(NewFile &file, const QString &stem, const QString &suffix)
{
    const QString base = baseOf(stem);
    // NewFile picks n; 9999 is passed along with the generator.
    return file.publish([&](int n) { return NewFile::numberedName(base, n, suffix); }, 9999);
}

QString ExportFile::firstName(const QString &stem, const QString &suffix)
{
    return baseOf(stem) + suffix;
}

} // namespace qen

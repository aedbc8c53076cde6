// Draws every skin picture and the default customer photos into a program folder:
//   qen_skingen <program folder>
#include "Palette.h"
#include "PaintKit.h"
#include "SkinWriter.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

namespace {

// Chinese text drawn without a CJK font comes out as boxes; refuse rather than ship that.
bool cjkFontAvailable()
{
    const QString family = QString::fromLatin1(qen::skingen::PaintKit::FontFamily);
    if (QFontDatabase::families().contains(family))
        return true;
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"));
    return QFontDatabase::families().contains(family);
}

} // namespace

int main(int argc, char *argv[])
{
    // A build tool: never needs a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    if (!cjkFontAvailable()) {
        std::fprintf(stderr, "qen_skingen: font \"%s\" not found; install the package fonts-wqy-zenhei\n",
                     qen::skingen::PaintKit::FontFamily);
        return 1;
    }
    qen::skingen::SkinWriter writer(QString::fromLocal8Bit(argv[1]));
    for (const auto &palette : qen::skingen::Palette::installed())
        writer.writeSkin(palette);
    writer.writeDefaultPhotos();
    for (const QString &error : writer.errors())
        std::fprintf(stderr, "qen_skingen: %s\n", qPrintable(error));
    return writer.errors().isEmpty() ? 0 : 1;
}

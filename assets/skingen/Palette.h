#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace qen::skingen {

// The colours and decoration of one skin. Every picture of a skin is drawn from these alone,
// so two skins differ everywhere by changing one table.
struct Palette final
{
    enum class Decor { Arcs, Waves };

    QString folder;  // folder name under QenSkin, as the skin list stores it
    QString caption; // the name the skin chooser shows
    QColor deep;     // darkest tone: banner starts, frames
    QColor primary;  // main tone: headings, buttons
    QColor light;    // lighter tone: gradients' ends, highlights
    QColor pale;     // near-white tint: panel backgrounds
    QColor accent;   // a warm contrast for small marks
    QColor ink;      // dark text on pale backgrounds
    Decor decor = Decor::Arcs;

    // The installed skins, the default first.
    static QList<Palette> installed();
};

} // namespace qen::skingen

/*
 * Holds the desktop's phrase label in a function-local QPointer, which Qt sets to null when the
 * label is destroyed, so showPhrase then does nothing.
 */
#include "PhraseLine.h"

#include <QLabel>
#include <QPointer>

namespace qen::desktop {
namespace {
QPointer<QLabel> &current()
{
    static QPointer<QLabel> label;
    return label;
}
} // namespace

void setPhraseLabel(QLabel *label)
{
    current() = label;
}

QLabel *phraseLabel()
{
    return current().data();
}

void showPhrase(const QString &text)
{
    if (QLabel *label = current().data()) {
        label->setText(text);
        label->adjustSize();
        // The label's parent panel is resized to fit the new text.
        if (QWidget *panel = label->parentWidget())
            panel->adjustSize();
    }
}

} // namespace qen::desktop

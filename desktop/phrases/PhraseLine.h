#pragma once

#include <QString>

class QLabel;

namespace qen::desktop {

// The desktop's phrase line, reached only while the desktop exists: the desktop registers its
// label when it is created and the label's destruction unregisters it.
void setPhraseLabel(QLabel *label);
QLabel *phraseLabel();
// Shows the text on the desktop when there is one; otherwise nothing.
void showPhrase(const QString &text);

} // namespace qen::desktop

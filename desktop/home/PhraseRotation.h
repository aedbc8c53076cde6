#pragma once

#include <QString>

namespace qen {
class Dataset;
}

namespace qen::desktop {

struct PhrasePick {
    bool found = false;   // false: the label keeps its text and nothing is written
    QString key;          // qenid of the phrase to show
    QString text;         // its lr
};

// The phrase after the one whose qenid the stored number names, in the dataset's order,
// wrapping after the last. A stored value that is no whole number matches no row.
PhrasePick nextPhrase(Dataset *phrases, const QString &storedTitle);

} // namespace qen::desktop

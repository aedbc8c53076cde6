/*
 * Scans the dataset from its first row for the row whose qenid equals the stored number, then
 * returns the row after it, wrapping to the first. The scan leaves the cursor on that returned
 * row.
 */
#include "PhraseRotation.h"

#include "store/Dataset.h"

namespace qen::desktop {

PhrasePick nextPhrase(Dataset *phrases, const QString &storedTitle)
{
    bool ok = false;
    const qint64 number = storedTitle.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    // Normalising the number means a stored " 007 " looks for qenid 7.
    const QString wanted = QString::number(number);
    phrases->first();
    while (!phrases->eof()) {
        if (phrases->fieldText(QStringLiteral("qenid")) == wanted) {
            phrases->next();
            if (phrases->eof())
                phrases->first();
            return {true, phrases->fieldText(QStringLiteral("qenid")), phrases->fieldText(QStringLiteral("lr"))};
        }
        phrases->next();
    }
    return {};
}

} // namespace qen::desktop

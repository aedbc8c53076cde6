#pragma once

#include "gui/FieldTable.h"

#include <QDate>

namespace qen {

// A column of the Customer table and the profile control that shows it. The profile window
// builds its pages from this table and the copier fills and reads the controls by it. Beside the
// usual kinds: the sex radio pair and the photo are custom, the key, fcs and sfcj untouched, and
// bornAdd the creation date.
using ProfileField = FieldSpec;

class ProfileFields final
{
public:
    // Every column of Customer in table order.
    static FieldTable all();
    // The field of a column (any letter case); null when there is none.
    static const ProfileField *byColumn(const QString &column) { return Fields::byColumn(all(), column); }
    static bool isText(FieldKind kind) { return Fields::isText(kind); }
    // What the date pickers show on first use and for a row whose date column is empty.
    static QDate firstUseDate() { return QDate(1900, 1, 1); }
};

} // namespace qen

#pragma once

#include <QString>

namespace qen {

// The two values the main program keeps for the whole run outside the database: the current
// skin folder (read at start-up, changed by the skin chooser) and the account that logged in.
// The main program sets them at start-up and login; every window reads them here, so all of
// them see one value.
class Session final
{
public:
    static QString skinName();
    static void setSkinName(const QString &name);
    // program folder + "QenSkin/<skin>/red/<picture>"
    static QString skinPicture(const QString &picture);

    static QString userName();
    static qint64 userId();
    static void setUser(qint64 rmid, const QString &name);
    static void clear();
};

} // namespace qen

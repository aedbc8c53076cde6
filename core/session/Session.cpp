/*
 * Keeps the skin name, user name and user id in one function-local static State that every Session
 * call reads and writes.
 */
#include "Session.h"

#include "settings/ProgramFolder.h"

namespace qen {
namespace {
struct State {
    QString skin;
    QString user;
    qint64 rmid = 0;
};

State &state()
{
    static State s;
    return s;
}
} // namespace

QString Session::skinName()
{
    return state().skin;
}

void Session::setSkinName(const QString &name)
{
    state().skin = name;
}

QString Session::skinPicture(const QString &picture)
{
    return ProgramFolder::file(QStringLiteral("QenSkin/") + state().skin + QStringLiteral("/red/") + picture);
}

QString Session::userName()
{
    return state().user;
}

qint64 Session::userId()
{
    return state().rmid;
}

void Session::setUser(qint64 rmid, const QString &name)
{
    state().rmid = rmid;
    state().user = name;
}

void Session::clear()
{
    // Resets to a fresh State: both names empty, id 0.
    state() = State{};
}

} // namespace qen

#include "WriteTurn.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace qen {

WriteTurnFile::~WriteTurnFile()
{
    detach();
}

void WriteTurnFile::attach(const QString &databasePath)
{
    detach();
    m_path = databasePath + QStringLiteral("-turn");
}

void WriteTurnFile::detach()
{
    give();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_tried = false;
    m_path.clear();
}

bool WriteTurnFile::usable()
{
    if (!m_tried && !m_path.isEmpty()) {
        m_tried = true;
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    return m_fd >= 0;
}

// Locks that belong to the open file, not the process: two connections of one program take
// turns like two programs, and closing one never drops the other's lock.
static bool lockTurn(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool WriteTurnFile::tryTake()
{
    if (m_held)
        return true;
    if (!usable())
        return true;
    m_held = lockTurn(m_fd, F_WRLCK);
    return m_held;
}

void WriteTurnFile::give()
{
    if (m_held && m_fd >= 0)
        lockTurn(m_fd, F_UNLCK);
    m_held = false;
}

} // namespace qen

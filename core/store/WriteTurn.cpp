#include "WriteTurn.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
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
    closeFile();
    m_path.clear();
}

void WriteTurnFile::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool WriteTurnFile::stillInPlace() const
{
    struct stat open {}, named {};
    return ::fstat(m_fd, &open) == 0 && ::stat(QFile::encodeName(m_path).constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool WriteTurnFile::usable()
{
    if (m_path.isEmpty())
        return false;
    // A turn file deleted (or replaced) while programs run would leave this one taking turns
    // alone on a file nobody else sees: every writer moves to the file under the name.
    if (m_fd >= 0 && !m_held && !stillInPlace())
        closeFile();
    if (m_fd < 0) {
        const QByteArray name = QFile::encodeName(m_path);
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            ::fchmod(m_fd, 0666);   // every user who writes the database takes turns on it
        else
            m_fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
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

#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <unistd.h>

// The rest of a scope as an ordinary user, so that file modes hold also when the tests run as
// root (as they do in CI): the folder and everything below it is opened to every user first,
// then the effective user becomes "nobody". A file made unreadable after this object was made
// (or one the folder held with an owner-only mode, like setup.ini) stays unreadable. Outside
// root the scope simply runs as the user the tests run as.
class OrdinaryUser final
{
public:
    explicit OrdinaryUser(const QString &folder, const QString &keepAsItIs = QString())
    {
        if (::geteuid() != 0)
            return;
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                         | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
                         | QFileDevice::ExeOther;
        QFile::setPermissions(folder, all);
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path == keepAsItIs || it.fileInfo().isSymLink())
                continue;
            QFile::setPermissions(path, it.fileInfo().isDir() ? all : all & ~(QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
        }
        m_switched = ::seteuid(kNobody) == 0;
    }
    ~OrdinaryUser()
    {
        if (m_switched && ::seteuid(0) != 0)
            qFatal("could not return to root after a scope as an ordinary user");
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched = false;
};

#pragma once

#include <QString>

namespace qen {

// Writers of one database file take turns. The engine lets a waiting writer only poll for the
// write lock, so a program that commits over and over re-takes it before a waiting program ever
// sees it free. A writer first takes the turn (a lock on a small file beside the database), holds
// it only until it has the write lock, then lets the next waiting writer have it; the program
// that just committed must queue behind the ones already waiting.
class WriteTurnFile final
{
public:
    WriteTurnFile() = default;
    ~WriteTurnFile();
    WriteTurnFile(const WriteTurnFile &) = delete;
    WriteTurnFile &operator=(const WriteTurnFile &) = delete;

    void attach(const QString &databasePath);
    void detach();
    // False when the file cannot be had (read-only folder, another user's file): writers then
    // only poll, within the same wait limit, and a write that times out names the file.
    bool usable();
    QString path() const { return m_path; }
    // Tries once; true when this connection now has the turn.
    bool tryTake();
    void give();
    bool held() const { return m_held; }

private:
    void closeFile();
    bool stillInPlace() const;

    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};

} // namespace qen

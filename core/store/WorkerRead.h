#pragma once

#include <QObject>

#include <exception>
#include <functional>

class QThread;

namespace qen {

class Connection;

// A read that runs on a thread of its own over a connection of its own, so the thread that asked
// keeps painting its windows meanwhile. The connection is opened in the worker by `open` (the
// program's own open, so it has the same settings and SQL functions), `read` runs on it inside one
// read snapshot, and the connection is closed there again. A connection is never shared between
// threads. Emits finished() in the asking thread; result() then throws what the read threw.
class WorkerRead final : public QObject
{
    Q_OBJECT
public:
    using Open = std::function<void(Connection &)>;
    using Read = std::function<void(Connection &)>;

    WorkerRead(Open open, Read read, QObject *parent = nullptr);
    // Opens the file at path for reading only, with a small page cache: a read that walks a table
    // or an index once would only fill a large one and drop it.
    static Open readOnly(const QString &path);
    // Waits for a read that is still running: the read writes into its caller's variables.
    ~WorkerRead() override;

    void start();
    // Waits at most ms for the read to end; true when it has.
    bool wait(int ms);
    bool isFinished() const;
    // After finished: throws the read's own exception (a DbError as thrown), or returns.
    void result() const;

    // Tests: runs in the worker before each read, on its connection (a slow or failing read).
    static void setBeforeReadHook(Read hook);

signals:
    void finished();

private:
    Open m_open;
    Read m_read;
    QThread *m_thread = nullptr;
    std::exception_ptr m_error;
};

} // namespace qen

/*
 * Runs one read on a QThread of its own. start() copies the test hook, then the thread body opens
 * a new Connection through m_open, holds a ReadSnapshot while the hook and m_read run, and keeps
 * any exception in m_error. The finished signal is queued back to this object's thread, where
 * result() rethrows the kept exception. The destructor joins the thread first.
 */
#include "WorkerRead.h"

#include "Connection.h"

#include <QThread>

namespace qen {
namespace {
WorkerRead::Read &beforeReadHook()
{
    // A function-local static, so the hook exists before any test sets it; every WorkerRead shares
    // it.
    static WorkerRead::Read hook;
    return hook;
}
} // namespace

WorkerRead::WorkerRead(Open open, Read read, QObject *parent)
    : QObject(parent)
    , m_open(std::move(open))
    , m_read(std::move(read))
{
}

WorkerRead::~WorkerRead()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

WorkerRead::Open WorkerRead::readOnly(const QString &path)
{
    return [path](Connection &connection) {
        connection.open(path);
        connection.exec(QStringLiteral("PRAGMA query_only = ON"));
        connection.exec(QStringLiteral("PRAGMA cache_size = -2000"));
    };
}

void WorkerRead::setBeforeReadHook(Read hook)
{
    beforeReadHook() = std::move(hook);
}

void WorkerRead::start()
{
    // Copied in the asking thread, so the worker never reads the shared static while a test may
    // set it.
    const Read hook = beforeReadHook();
    m_thread = QThread::create([this, hook] {
        try {
            Connection connection;
            m_open(connection);
            // Declared after the connection, so the snapshot is destroyed first when the block
            // ends.
            ReadSnapshot snapshot(connection);
            if (hook)
                hook(connection);
            m_read(connection);
        } catch (...) {
            // The catch takes everything, so no exception leaves the thread body; the pointer
            // keeps the exact object for result().
            m_error = std::current_exception();
        }
    });
    // QThread::finished comes from the worker; this object lives in the asking thread, so the
    // signal reaches its receivers there.
    connect(m_thread, &QThread::finished, this, &WorkerRead::finished, Qt::QueuedConnection);
    m_thread->start();
}

bool WorkerRead::wait(int ms)
{
    // False when start() was never called, as when the time runs out.
    return m_thread && m_thread->wait(QDeadlineTimer(ms));
}

bool WorkerRead::isFinished() const
{
    return m_thread && m_thread->isFinished();
}

void WorkerRead::result() const
{
    if (m_error)
        std::rethrow_exception(m_error);
}

} // namespace qen

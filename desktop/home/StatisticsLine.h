#pragma once

#include <QObject>
#include <QString>

namespace qen {
class Connection;
class WorkerRead;
}

namespace qen::desktop {

// "总客户数:12 总销售额:5600.5 总订单数量:7　我制定的目标" from the main database.
QString statisticsLine(Connection &mainDatabase);

// Counts the statistics line on a connection of its own in a worker thread: the counts read every
// customer and deal, and the window paints and answers meanwhile. Asked again while it counts, it
// counts once more when that count ends and delivers only the later line, so a count that may
// have read the figures before a change never has the last word.
class StatisticsCount final : public QObject
{
    Q_OBJECT
public:
    explicit StatisticsCount(QObject *parent = nullptr);
    // Waits for a count still running (it writes into this object).
    ~StatisticsCount() override;

    // mainDatabase: the path of the main database file, as Connection::open takes it.
    void request(const QString &mainDatabase);
    bool isCounting() const { return m_read != nullptr; }

signals:
    void counted(const QString &line);
    void failed(const QString &message);

private:
    void start();
    void countEnded();

    QString m_path;
    QString m_line;   // written by the worker
    bool m_again = false;
    WorkerRead *m_read = nullptr;
};

} // namespace qen::desktop

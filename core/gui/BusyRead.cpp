#include "BusyRead.h"

#include "BusyCursor.h"
#include "store/Connection.h"
#include "store/Dataset.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qen {
namespace {

// Long enough that a quick read shows no box, short enough that a covered window comes back.
constexpr int kBoxDelayMs = 250;

// The box stays until the read ends: neither Esc nor its close button takes it away, since the
// window behind it would then take input in the middle of the read.
class WaitBox final : public QDialog
{
public:
    explicit WaitBox(QWidget *parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("busyReadBox"));
        // Its own title: a window still being readied would otherwise seem to be open already,
        // to the user and to anything looking for that window by its title.
        setWindowTitle(QStringLiteral("请稍候"));
        setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("正在读取数据，请稍候……"), this));
        auto *bar = new QProgressBar(this);
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        layout->addWidget(bar);
        setFixedWidth(280);
    }
    void reject() override {}
    bool done = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!done)
            event->ignore();
    }
};

} // namespace

void BusyRead::run(QWidget *parent, const WorkerRead::Open &open, const WorkerRead::Read &read,
                   const std::function<void()> &meanwhile)
{
    BusyCursor busy;
    WorkerRead worker(open, read);
    QEventLoop loop;
    QObject::connect(&worker, &WorkerRead::finished, &loop, &QEventLoop::quit);
    worker.start();
    if (meanwhile)
        meanwhile();
    // A short read ends before anything needs painting: no box flashes and no event is handled
    // in the middle of the caller's step.
    if (!worker.wait(kBoxDelayMs)) {
        WaitBox box(parent);
        box.show();
        if (!worker.isFinished())
            loop.exec();
        box.done = true;
        box.hide();
    }
    worker.wait(-1);
    worker.result();
}

void BusyRead::reopen(QWidget *parent, Dataset &dataset, const QString &sql, const QVariantList &values)
{
    if (!dataset.connection() || !dataset.connection()->isOpen())
        throw DbError(QStringLiteral("数据集 %1 的数据库未打开").arg(dataset.objectName()));
    const QString name = dataset.objectName();
    std::vector<qint64> keys;
    run(parent, WorkerRead::readOnly(dataset.connection()->path()),
        [&](Connection &connection) { keys = Dataset::keysOf(connection, name, sql, values); });
    BusyCursor busy;
    dataset.reopenWithKeys(sql, values, std::move(keys));
}

} // namespace qen

#include "HeldRead.h"
#include "TestKit.h"

#include "store/WorkerRead.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace qen::test {

HeldRead::HeldRead(QWidget *painted, std::function<void(QWidget *)> whileShown, std::function<void()> afterRepaint)
    : m_painted(painted), m_afterRepaint(std::move(afterRepaint))
{
    const auto flag = m_releasedFlag;
    WorkerRead::setBeforeReadHook([flag](Connection &) {
        for (int i = 0; !*flag && i < 12000; ++i)
            QThread::msleep(5);
    });
    m_painted->installEventFilter(this);
    m_watcher = watchModal(
        [](QWidget *w) { return w->objectName() == QLatin1String("busyReadBox"); },
        [this, whileShown](QWidget *shown) {
            const QCursor *cursor = QApplication::overrideCursor();
            m_waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
            m_box = shown;
            m_boxShown = shown->isVisible();
            m_boxTitle = shown->windowTitle();
            if (whileShown)
                whileShown(shown);
            m_counting = true;
            m_painted->update();
        },
        60000, ModalWatch::Required, QStringLiteral("the busy box"));
    // Without a repaint the read still ends, and the test sees none counted.
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(60000);
    connect(&m_giveUp, &QTimer::timeout, this, [this] { *m_releasedFlag = m_released = true; });
    m_giveUp.start();
}

HeldRead::~HeldRead()
{
    // The test has checked what it saw; a box after this one is not this read's.
    delete m_watcher;
    *m_releasedFlag = true;
    WorkerRead::setBeforeReadHook({});
}

bool HeldRead::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_painted && event->type() == QEvent::Paint && m_counting && !m_released) {
        ++m_paintsWhileReading;
        // After the paint itself: the step may click, which must not come in its middle.
        QTimer::singleShot(0, this, [this] {
            if (m_released)
                return;
            if (m_afterRepaint)
                m_afterRepaint();
            *m_releasedFlag = m_released = true;
        });
    }
    return false;
}

} // namespace qen::test

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>

class QWidget;

namespace qen::test {

// A long read beside a window, driven by events instead of the clock: every worker read waits
// until the test's steps are done. Once the busy box is up, `whileShown` runs with it (and the
// state of the cursor and the box is noted); then a repaint of `painted` is asked for, and once
// it came, `afterRepaint` runs and the read may end. A read is held a minute at most, so a step
// that never comes fails its test instead of hanging it.
class HeldRead final : public QObject
{
public:
    HeldRead(QWidget *painted, std::function<void(QWidget *box)> whileShown, std::function<void()> afterRepaint = {});
    ~HeldRead() override;

    bool released() const { return m_released; }
    bool waitCursor() const { return m_waitCursor; }
    bool boxShown() const { return m_boxShown; }
    int paintsWhileReading() const { return m_paintsWhileReading; }
    QString boxTitle() const { return m_boxTitle; }
    QWidget *box() const { return m_box; }

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::shared_ptr<std::atomic<bool>> m_releasedFlag = std::make_shared<std::atomic<bool>>(false);
    bool m_released = false;
    bool m_waitCursor = false;
    bool m_boxShown = false;
    QString m_boxTitle;
    int m_paintsWhileReading = 0;
    bool m_counting = false;
    QPointer<QWidget> m_painted;
    QPointer<QWidget> m_box;
    QPointer<QObject> m_watcher;
    std::function<void()> m_afterRepaint;
    QTimer m_giveUp;
};

} // namespace qen::test

#pragma once

// Layout work that list grids do while nobody touches them: a grid that re-fits its columns
// after each of its own layout passes keeps a core busy for as long as its window exists.

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTest>

namespace qen::test {

// Counts, for every table view of the application (shown or hidden), the deferred layout passes
// it runs (timer events on the view or its headers: delayed layouts, column resizes, fetches)
// and the column resizes of its header, from construction until the watch ends.
class GridWorkWatch final : public QObject
{
public:
    GridWorkWatch()
    {
        for (QWidget *w : QApplication::allWidgets()) {
            auto *view = qobject_cast<QTableView *>(w);
            if (!view)
                continue;
            m_names.insert(view, describe(view));
            m_counts.insert(view, 0);
            for (QObject *o : std::initializer_list<QObject *>{view, view->viewport(), view->horizontalHeader(),
                                                              view->verticalHeader()}) {
                m_viewOf.insert(o, view);
                o->installEventFilter(this);
            }
            connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this, view] { ++m_counts[view]; });
        }
    }
    ~GridWorkWatch() override = default;

    int grids() const { return int(m_counts.size()); }

    // "name: count" for each grid that did any work.
    QStringList busy() const
    {
        QStringList out;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            if (it.value() > 0)
                out << QStringLiteral("%1: %2").arg(m_names.value(it.key())).arg(it.value());
        out.sort();
        return out;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer || event->type() == QEvent::LayoutRequest)
            ++m_counts[m_viewOf.value(watched)];
        return false;
    }

private:
    static QString describe(QWidget *view)
    {
        QWidget *window = view->window();
        return QStringLiteral("%1/%2 (%3)")
            .arg(QString::fromLatin1(window->metaObject()->className()), view->objectName(),
                 view->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }

    QHash<QObject *, QObject *> m_viewOf;
    QHash<QObject *, QString> m_names;
    QHash<QObject *, int> m_counts;
};

// The grids that did layout work over `ms` of idle time, after the event queue had drained
// from whatever came before.
inline QStringList gridsBusyWhileIdle(int ms = 1000, int *grids = nullptr)
{
    QTest::qWait(300);
    GridWorkWatch watch;
    if (grids)
        *grids = watch.grids();
    QTest::qWait(ms);
    return watch.busy();
}

} // namespace qen::test

#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <limits>

class QTreeWidget;
class QTreeWidgetItem;

namespace qen {

// The first-level nodes of a tree whose children are read only when the node is opened, a part
// at a time, when the unread ones come within a screen of sight: so a node of a million children
// opens at once and the list scrolls on without a stop. Parts follow a key (each child's row key,
// ascending). End, Ctrl+End and the scroll bar pulled to the bottom read the last part of the
// last node at once, leaving its middle unread; unread children are read from whichever side the
// list is scrolled towards them, the children in sight staying in place.
class LazyTreeChildren final : public QObject
{
    Q_OBJECT
public:
    struct Part {
        QList<QTreeWidgetItem *> children;   // owned by the caller until handed over here
        QList<qint64> keys;                  // the key of each child
    };
    static constexpr qint64 BeforeFirstKey = std::numeric_limits<qint64>::min();
    static constexpr qint64 AfterLastKey = std::numeric_limits<qint64>::max();
    // Reads up to `limit` children of a first-level node, those whose key lies strictly between
    // `after` and `before`: the first of them by ascending key, or with fromLast the last of them
    // by descending key.
    using ReadPart = std::function<Part(QTreeWidgetItem *node, qint64 after, qint64 before, int limit, bool fromLast)>;

    LazyTreeChildren(QTreeWidget *tree, int partSize, ReadPart readPart);

    // A first-level node whose children are still to read (none: it shows no expander).
    void setUnread(QTreeWidgetItem *node, bool hasChildren);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readFirstPart(QTreeWidgetItem *node);
    bool readPart(QTreeWidgetItem *node, bool fromLast);
    bool readLastNodeEnd();
    void scrolled(int value);
    void readNearView();
    void readBeforeView(QTreeWidgetItem *node);

    QTreeWidget *m_tree;
    int m_partSize;
    ReadPart m_readPart;
    bool m_reading = false;
};

} // namespace qen

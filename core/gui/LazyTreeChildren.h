#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <limits>

class QTreeWidget;
class QTreeWidgetItem;

namespace qen {

// The first-level nodes of a tree whose children are read only when the node is opened, a part
// at a time: the next part when the last child in the tree comes within two screens of sight, so
// a node of tens of thousands of children opens at once and the list scrolls on without a stop.
// Parts follow a key (each child's row key, ascending), so a part starts where the last ended.
class LazyTreeChildren final : public QObject
{
    Q_OBJECT
public:
    struct Part {
        QList<QTreeWidgetItem *> children;   // owned by the caller until handed over here
        qint64 lastKey = 0;                  // the key of the last child
    };
    static constexpr qint64 BeforeFirstKey = std::numeric_limits<qint64>::min();
    // Reads up to `limit` children of a first-level node, those whose key follows `after`.
    using ReadPart = std::function<Part(QTreeWidgetItem *node, qint64 after, int limit)>;

    LazyTreeChildren(QTreeWidget *tree, int partSize, ReadPart readPart);

    // A first-level node whose children are still to read (none: it shows no expander).
    void setUnread(QTreeWidgetItem *node, bool hasChildren);

private:
    void readFirstPart(QTreeWidgetItem *node);
    void readNextPart(QTreeWidgetItem *node);
    void readNearView();

    QTreeWidget *m_tree;
    int m_partSize;
    ReadPart m_readPart;
};

} // namespace qen

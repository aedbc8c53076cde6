#include "LazyTreeChildren.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace qen {
namespace {
// Roles on a first-level node, above those the windows give their own items.
constexpr int kReadRole = Qt::UserRole + 101;
// The unread children of an opened node lie between two keys (none unread: no first key)...
constexpr int kGapAfterRole = Qt::UserRole + 102;
constexpr int kGapBeforeRole = Qt::UserRole + 103;
// ...and would stand at this place among the children read.
constexpr int kGapAtRole = Qt::UserRole + 104;

bool hasGap(const QTreeWidgetItem *node)
{
    return node->data(0, kGapAfterRole).isValid();
}

// Children were read from the end of the node, so the unread ones have read ones below them.
bool gapHasTail(const QTreeWidgetItem *node)
{
    return node->data(0, kGapBeforeRole).toLongLong() != LazyTreeChildren::AfterLastKey;
}

int gapAt(const QTreeWidgetItem *node)
{
    return node->data(0, kGapAtRole).toInt();
}
} // namespace

LazyTreeChildren::LazyTreeChildren(QTreeWidget *tree, int partSize, ReadPart readPart)
    : QObject(tree)
    , m_tree(tree)
    , m_partSize(partSize)
    , m_readPart(std::move(readPart))
{
    connect(tree, &QTreeWidget::itemExpanded, this, &LazyTreeChildren::readFirstPart);
    connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyTreeChildren::scrolled);
    tree->installEventFilter(this);
}

void LazyTreeChildren::setUnread(QTreeWidgetItem *node, bool hasChildren)
{
    node->setChildIndicatorPolicy(hasChildren ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    node->setData(0, kReadRole, !hasChildren);
    node->setData(0, kGapAfterRole, QVariant());
}

void LazyTreeChildren::readFirstPart(QTreeWidgetItem *node)
{
    if (node->parent())
        return;
    if (node->data(0, kReadRole).toBool()) {
        readNearView();   // opened again: its unread children may now be in sight
        return;
    }
    node->setData(0, kReadRole, true);
    node->setData(0, kGapAfterRole, BeforeFirstKey);
    node->setData(0, kGapBeforeRole, AfterLastKey);
    node->setData(0, kGapAtRole, 0);
    // Its children were counted earlier; if they have gone since, the node shows it has none.
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    readPart(node, false);
    readNearView();
}

// Reads the first or the last unread part of the node into its place; false when none was unread.
bool LazyTreeChildren::readPart(QTreeWidgetItem *node, bool fromLast)
{
    if (!hasGap(node))
        return false;
    const int at = gapAt(node);
    Part part = m_readPart(node, node->data(0, kGapAfterRole).toLongLong(),
                           node->data(0, kGapBeforeRole).toLongLong(), m_partSize, fromLast);
    if (fromLast) {
        std::reverse(part.children.begin(), part.children.end());
        std::reverse(part.keys.begin(), part.keys.end());
    }
    node->insertChildren(at, part.children);
    if (part.children.size() < m_partSize)
        node->setData(0, kGapAfterRole, QVariant());
    else if (fromLast)
        node->setData(0, kGapBeforeRole, part.keys.first());
    else {
        node->setData(0, kGapAfterRole, part.keys.last());
        node->setData(0, kGapAtRole, at + int(part.children.size()));
    }
    return true;
}

// The last node of the tree, opened, gets its last children, so that the bottom of the list is
// its real end.
bool LazyTreeChildren::readLastNodeEnd()
{
    const int n = m_tree->topLevelItemCount();
    QTreeWidgetItem *node = n > 0 ? m_tree->topLevelItem(n - 1) : nullptr;
    if (!node || !node->isExpanded() || !hasGap(node) || gapHasTail(node))
        return false;
    m_reading = true;
    readPart(node, true);
    m_reading = false;
    return true;
}

bool LazyTreeChildren::eventFilter(QObject *watched, QEvent *event)
{
    // End and Ctrl+End go to the last node; the tree's own handling then finds it.
    if (watched == m_tree && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_End)
        readLastNodeEnd();
    return QObject::eventFilter(watched, event);
}

void LazyTreeChildren::scrolled(int value)
{
    if (m_reading)
        return;
    const QScrollBar *bar = m_tree->verticalScrollBar();
    if (value == bar->maximum() && bar->maximum() > bar->minimum() && readLastNodeEnd())
        m_tree->scrollToBottom();
    readNearView();
}

// The unread children of a node are read once their place comes within a screen of sight: from
// the front when it is below the top of the view, from the back (the children in sight staying
// where they are) when it is above.
void LazyTreeChildren::readNearView()
{
    if (m_reading)
        return;
    m_reading = true;
    const int screen = m_tree->viewport()->height();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = m_tree->topLevelItem(i);
        while (node->isExpanded() && hasGap(node)) {
            const int at = gapAt(node);
            const QRect gap = at < node->childCount() ? m_tree->visualItemRect(node->child(at))
                                                      : m_tree->visualItemRect(at > 0 ? node->child(at - 1) : node);
            if (!gap.isValid())
                break;
            const int y = at < node->childCount() ? gap.top() : gap.bottom() + 1;
            if (y >= 0 && y < 2 * screen)
                readPart(node, false);
            else if (y < 0 && y >= -screen)
                readBeforeView(node);
            else
                break;
        }
    }
    m_reading = false;
}

// Reads the part just above the children in sight, which stay where they are on the screen.
void LazyTreeChildren::readBeforeView(QTreeWidgetItem *node)
{
    QTreeWidgetItem *top = m_tree->itemAt(QPoint(m_tree->viewport()->width() / 2, 0));
    const int offset = top ? m_tree->visualItemRect(top).top() : 0;
    readPart(node, true);
    if (!top)
        return;
    m_tree->scrollToItem(top, QAbstractItemView::PositionAtTop);
    if (m_tree->verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
        m_tree->verticalScrollBar()->setValue(m_tree->verticalScrollBar()->value() - offset);
}

} // namespace qen

#include "LazyTreeChildren.h"

#include <QScrollBar>
#include <QTreeWidget>

namespace qen {
namespace {
// Roles on a first-level node, above those the windows give their own items.
constexpr int kReadRole = Qt::UserRole + 101;
// On a node whose children are only partly in the tree: the key of the last one in it.
constexpr int kMoreAfterRole = Qt::UserRole + 102;
} // namespace

LazyTreeChildren::LazyTreeChildren(QTreeWidget *tree, int partSize, ReadPart readPart)
    : QObject(tree)
    , m_tree(tree)
    , m_partSize(partSize)
    , m_readPart(std::move(readPart))
{
    connect(tree, &QTreeWidget::itemExpanded, this, &LazyTreeChildren::readFirstPart);
    connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyTreeChildren::readNearView);
}

void LazyTreeChildren::setUnread(QTreeWidgetItem *node, bool hasChildren)
{
    node->setChildIndicatorPolicy(hasChildren ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    node->setData(0, kReadRole, !hasChildren);
    node->setData(0, kMoreAfterRole, QVariant());
}

void LazyTreeChildren::readFirstPart(QTreeWidgetItem *node)
{
    if (node->parent() || node->data(0, kReadRole).toBool())
        return;
    node->setData(0, kReadRole, true);
    node->setData(0, kMoreAfterRole, BeforeFirstKey);
    // Its children were counted earlier; if they have gone since, the node shows it has none.
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    readNextPart(node);
    readNearView();
}

void LazyTreeChildren::readNextPart(QTreeWidgetItem *node)
{
    const QVariant after = node->data(0, kMoreAfterRole);
    if (!after.isValid())
        return;
    const Part part = m_readPart(node, after.toLongLong(), m_partSize);
    node->addChildren(part.children);
    node->setData(0, kMoreAfterRole, part.children.size() < m_partSize ? QVariant() : QVariant(part.lastKey));
}

void LazyTreeChildren::readNearView()
{
    const int reach = 2 * m_tree->viewport()->height();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = m_tree->topLevelItem(i);
        while (node->isExpanded() && node->data(0, kMoreAfterRole).isValid() && node->childCount() > 0) {
            const QRect last = m_tree->visualItemRect(node->child(node->childCount() - 1));
            if (!last.isValid() || last.top() >= reach)
                break;
            readNextPart(node);
        }
    }
}

} // namespace qen

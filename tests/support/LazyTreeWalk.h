#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTreeWidget>

namespace qen::test {

// How a user sends a tree to its last node.
enum class ToTheEnd { EndKey, CtrlEndKey, DraggedBar };

// Drags the scroll bar's handle with the mouse to the bottom of its groove, a few moves on the
// way, and lets it go there.
inline void dragScrollBarToBottom(QScrollBar *bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.subControls = QStyle::SC_All;
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    const QPoint start = handle.center();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    const QPoint end(start.x(), bar->height() + 40);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at(start.x(), start.y() + (end.y() - start.y()) * step / 4);
        QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
}

inline void sendToTheEnd(QTreeWidget *tree, ToTheEnd how)
{
    switch (how) {
    case ToTheEnd::EndKey:
        QTest::keyClick(tree, Qt::Key_End);
        break;
    case ToTheEnd::CtrlEndKey:
        QTest::keyClick(tree, Qt::Key_End, Qt::ControlModifier);
        break;
    case ToTheEnd::DraggedBar:
        dragScrollBarToBottom(tree->verticalScrollBar());
        break;
    }
}

// The texts of the node's children read so far, in the tree's order.
inline QStringList childTexts(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// Whether the item shows in the tree's viewport.
inline bool inSight(QTreeWidget *tree, QTreeWidgetItem *item)
{
    return tree->viewport()->rect().intersects(tree->visualItemRect(item));
}

// Pages through the tree with the key until the node holds `children`; the chosen item stays in
// sight after every key, however many children are read meanwhile. False if it did not.
inline bool pageUntilRead(QTreeWidget *tree, Qt::Key key, const QTreeWidgetItem *node, int children)
{
    for (int i = 0; i < 1000 && node->childCount() < children; ++i) {
        QTest::keyClick(tree, key);
        if (!inSight(tree, tree->currentItem()))
            return false;
    }
    return true;
}

} // namespace qen::test

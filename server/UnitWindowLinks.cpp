/*
 * Holds the helpers the online windows share for their actions, toolbars and report lists.
 * MakeWindowAction and MakeWindowToolBar create children of the owner widget, so Qt deletes them
 * with it. SetUpReportList fixes a tree widget's behaviour and gives it TGridDelegate.
 * PaintAlternateRows colours whatever rows the list holds at the moment of the call.
 */
#include "UnitWindowLinks.h"

#include <QAction>
#include <QBrush>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>

namespace cubrix {

namespace {

// Grid lines: each cell is drawn as usual, then closed by a light line at its right and bottom.
class TGridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // Saving and restoring keeps the grey pen from carrying over into the painting of the next
        // cell.
        painter->save();
        painter->setPen(QColor(216, 216, 216));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

QAction* MakeWindowAction(QWidget* owner, const TWindowLinks& links, int icon, const QKeySequence& shortcut) {
    auto* action = new QAction(owner);
    // Without an Icon hook the action gets no icon.
    if (links.Icon) action->setIcon(links.Icon(icon));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The shortcut fires while any widget in the owner's window has focus.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // Adding the action to the owner is what lets its shortcut be triggered even when it sits on
    // no toolbar.
    owner->addAction(action);
    return action;
}

QToolBar* MakeWindowToolBar(QWidget* owner) {
    auto* bar = new QToolBar(owner);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setMovable(false);
    return bar;
}

void SetUpReportList(QTreeWidget* list) {
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->header()->setSectionsClickable(false);
    list->header()->setSectionsMovable(false);
    list->setItemDelegate(new TGridDelegate(list));
}

void PaintAlternateRows(QTreeWidget* list, const QColor& odd) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        // Rows 0, 2 and 4 are white and rows 1, 3 and 5 get odd. Rows added later keep their
        // default background until the next call.
        const QBrush brush(i % 2 == 1 ? odd : QColor(Qt::white));
        for (int c = 0; c < list->columnCount(); ++c) item->setBackground(c, brush);
    }
}

} // namespace cubrix

/*
 * Shared builders for the online windows: actions with icons and window-wide shortcuts, a fixed
 * icon-only toolbar, the report-list look and alternating row colours. PaintAlternateRows sets
 * each item's background by its position, so it must run again whenever the rows change.
 */
#include "UnitOnlineLinks.h"

#include <QAction>
#include <QBrush>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>

namespace cubrix {

QAction* MakeWindowAction(QWidget* owner, const TOnlineLinks& links, int icon, const QKeySequence& shortcut) {
    auto* action = new QAction(owner);
    // Without an icon source the action has no icon.
    if (links.Icon) action->setIcon(links.Icon(icon));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // The action has to belong to the owner widget for its shortcut to fire while that window is
    // active, even when no menu or toolbar holds it.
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
    list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d8d8d8;"
                                       " border-bottom: 1px solid #d8d8d8; }"));
}

void PaintAlternateRows(QTreeWidget* list, const QColor& odd) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        // Row 0 is white, row 1 gets `odd`, and row 2 is white again.
        const QBrush brush(i % 2 == 1 ? odd : QColor(Qt::white));
        for (int c = 0; c < list->columnCount(); ++c) item->setBackground(c, brush);
    }
}

} // namespace cubrix

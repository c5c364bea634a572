/*
 * Shows the game's locally saved moves as numbered rows, and loads the selected row's position
 * through Links.DM. FormShow refills the list each time the window is shown and selects the last
 * row, which loads the last position. The prior and next actions only move the selection;
 * ListViewLocalSelectItem does the loading. Each close goes through done, which asks TFormLast
 * when the shown row is not the last one and may keep the window open.
 */
#include "UnitLocal.h"

#include "UnitDM.h"
#include "UnitLast.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cubrix {

namespace {
// The role under which column 0 keeps the database id of the row's move.
constexpr int IdRole = Qt::UserRole;
}

TFormLocal::TFormLocal(const TWindowLinks& links, TFormLast& last, QWidget* parent)
    : QDialog(parent), Links(links), Last(last) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(289, 345);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBarLocal = new QToolBar(this);
    ToolBarLocal->setIconSize(QSize(16, 16));
    // Each action is added to the dialog as well as to the toolbar, so its shortcut works anywhere
    // in the window.
    auto make = [this](int icon, QKeySequence key) {
        auto* action = new QAction(Links.IconAt(icon), QString(), this);
        action->setShortcut(key);
        addAction(action);
        return action;
    };
    ActionClose = make(14, QKeySequence(Qt::Key_Escape));
    ActionPrior = make(19, QKeySequence(Qt::Key_F4));
    ActionNext = make(20, QKeySequence(Qt::Key_F5));
    ActionHelp = make(12, QKeySequence(Qt::Key_F1));
    ToolBarLocal->addAction(ActionClose);
    ToolBarLocal->addSeparator();
    ToolBarLocal->addAction(ActionPrior);
    ToolBarLocal->addAction(ActionNext);
    ToolBarLocal->addSeparator();
    ToolBarLocal->addAction(ActionHelp);
    // Separators are skipped, so only the action buttons get the fixed size.
    for (QAction* a : ToolBarLocal->actions())
        if (QWidget* w = ToolBarLocal->widgetForAction(a); w && !a->isSeparator()) w->setFixedSize(32, 32);
    layout->addWidget(ToolBarLocal);
    ListViewLocal = new QTreeWidget(this);
    ListViewLocal->setColumnCount(2);
    ListViewLocal->setRootIsDecorated(false);
    ListViewLocal->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewLocal->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewLocal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewLocal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListViewLocal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListViewLocal->header()->setSectionsClickable(false);
    ListViewLocal->setColumnWidth(0, 60);
    ListViewLocal->setColumnWidth(1, 200);
    ListViewLocal->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    layout->addWidget(ListViewLocal);
    // reject ends in done, so closing with Escape is also subject to FormCloseQuery.
    connect(ActionClose, &QAction::triggered, this, &QDialog::reject);
    connect(ActionPrior, &QAction::triggered, this, &TFormLocal::ActionPriorExecute);
    connect(ActionNext, &QAction::triggered, this, &TFormLocal::ActionNextExecute);
    connect(ActionHelp, &QAction::triggered, this, [this] { Links.ShowHelp(); });
    connect(ListViewLocal, &QTreeWidget::itemSelectionChanged, this, &TFormLocal::ListViewLocalSelectItem);
    RetranslateUi();
}

void TFormLocal::RetranslateUi() {
    setWindowTitle(tr("Moves"));
    ListViewLocal->setHeaderLabels({QStringLiteral("№"), tr("Move")});
    ActionClose->setText(tr("Close"));
    ActionClose->setToolTip(tr("Close window"));
    ActionPrior->setText(tr("Prior"));
    ActionPrior->setToolTip(tr("Prior move"));
    ActionNext->setText(tr("Next"));
    ActionNext->setToolTip(tr("Next move"));
    ActionHelp->setText(tr("Help"));
    ActionHelp->setToolTip(tr("Help file"));
}

void TFormLocal::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormLocal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFormLocal::FormShow() {
    {
        // Signals are blocked while the list is rebuilt, so clearing and filling load no
        // positions. Rows are numbered from 1 in the order SQLQueryMoves returns them.
        const QSignalBlocker quiet(ListViewLocal);
        ListViewLocal->clear();
        int number = 0;
        for (const TMoveRow& row : Links.DM->SQLQueryMoves()) {
            auto* item = new QTreeWidgetItem(ListViewLocal, {QString::number(++number), row.Moves});
            item->setData(0, IdRole, row.Id);
        }
    }
    // These stay disabled for an empty list. Otherwise, selecting the last row sets them again
    // through ListViewLocalSelectItem.
    ActionPrior->setEnabled(false);
    ActionNext->setEnabled(false);
    // The last row selected loads the last saved position.
    if (ListViewLocal->topLevelItemCount() > 0) SelectRow(ListViewLocal->topLevelItemCount() - 1);
}

void TFormLocal::SelectRow(int index) {
    QTreeWidgetItem* item = ListViewLocal->topLevelItem(index);
    // An index out of range does nothing.
    if (!item) return;
    ListViewLocal->scrollToItem(item);
    // The selection change reaches ListViewLocalSelectItem, which loads the row's position.
    ListViewLocal->setCurrentItem(item);
    item->setSelected(true);
}

void TFormLocal::ListViewLocalSelectItem() {
    const QList<QTreeWidgetItem*> selected = ListViewLocal->selectedItems();
    if (selected.isEmpty()) {
        ActionPrior->setEnabled(false);
        ActionNext->setEnabled(false);
        return;
    }
    QTreeWidgetItem* item = selected.front();
    const int index = ListViewLocal->indexOfTopLevelItem(item);
    ActionPrior->setEnabled(index > 0);
    ActionNext->setEnabled(index < ListViewLocal->topLevelItemCount() - 1);
    // Kept so that ShownRow can still find the loaded row after a click clears the selection.
    CurrentMoveId = item->data(0, IdRole).toLongLong();
    // The hint memo described the position being left; the loaded one brings its own text, if any.
    if (Links.ClearHint) Links.ClearHint();
    Links.DM->LoadPosition(CurrentMoveId);
    if (Links.ShowLastMove) Links.ShowLastMove(item->text(1));
}

void TFormLocal::ActionPriorExecute() {
    const QList<QTreeWidgetItem*> selected = ListViewLocal->selectedItems();
    if (selected.isEmpty()) return;
    const int index = ListViewLocal->indexOfTopLevelItem(selected.front());
    // On the first row nothing moves.
    if (index > 0) SelectRow(index - 1);
}

void TFormLocal::ActionNextExecute() {
    const QList<QTreeWidgetItem*> selected = ListViewLocal->selectedItems();
    if (selected.isEmpty()) return;
    const int index = ListViewLocal->indexOfTopLevelItem(selected.front());
    // On the last row nothing moves.
    if (index + 1 < ListViewLocal->topLevelItemCount()) SelectRow(index + 1);
}

// Returns -1 when nothing is selected and no row holds CurrentMoveId.
int TFormLocal::ShownRow() const {
    const QList<QTreeWidgetItem*> selected = ListViewLocal->selectedItems();
    if (!selected.isEmpty()) return ListViewLocal->indexOfTopLevelItem(selected.front());
    // A click under the rows clears the selection; the boards still show the row loaded last.
    for (int index = 0; index < ListViewLocal->topLevelItemCount(); ++index)
        if (ListViewLocal->topLevelItem(index)->data(0, IdRole).toLongLong() == CurrentMoveId) return index;
    return -1;
}

bool TFormLocal::FormCloseQuery() {
    const int count = ListViewLocal->topLevelItemCount();
    const int shown = ShownRow();
    // With 5 rows, a shown row 4 closes at once and a shown row 2 asks. An empty list or no shown
    // row never asks.
    if (count == 0 || shown < 0 || shown == count - 1) return true;
    switch (Last.exec()) {
    case QDialog::Accepted:
        // Selecting the last row loads its position before the window closes.
        SelectRow(count - 1);
        return true;
    case TFormLast::Abort:
        // The moves after the loaded one are cut, and the window closes on that position.
        Links.DM->TruncateAfter(CurrentMoveId);
        return true;
    // Cancel, or any other way of closing TFormLast, keeps this window open. The buttons are set
    // by hand because the blocked signals skip ListViewLocalSelectItem.
    default:
        if (ListViewLocal->selectedItems().isEmpty()) {
            const QSignalBlocker quiet(ListViewLocal); // the shown row is marked again, not reloaded
            ListViewLocal->topLevelItem(shown)->setSelected(true);
            ListViewLocal->setCurrentItem(ListViewLocal->topLevelItem(shown));
            ActionPrior->setEnabled(shown > 0);
            ActionNext->setEnabled(shown < count - 1);
        }
        return false;
    }
}

void TFormLocal::done(int result) {
    // QDialog's accept and reject both end here, so the window closes only when FormCloseQuery
    // agrees.
    if (FormCloseQuery()) QDialog::done(result);
}

} // namespace cubrix

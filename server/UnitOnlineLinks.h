// TOnlineLinks: what the windows of online play need from the rest of the program: the game object,
// the server exchange, the message boxes, the data module (country flags), the main window's action
// icons and its help. The main window fills it once and hands it to each window.
#pragma once

#include "UnitMessageLink.h"
#include "UnitServerExchange.h"

#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace cubrix {

class TDataModuleDM;
class TGame;

struct TOnlineLinks {
    TGame& Game;
    TServerExchange& Server;
    TMessageLink& Messages;
    TDataModuleDM* DM = nullptr;
    // The icon of ImageListCubrix at an index; none when empty.
    std::function<QIcon(int)> Icon;
    // The main window's help.
    std::function<void()> Help;
};

// A window action with its icon, hint and shortcut, added to the window so the shortcut works.
QAction* MakeWindowAction(QWidget* owner, const TOnlineLinks& links, int icon, const QKeySequence& shortcut);
// A 32 x 32 toolbar with hints, as the online windows have across their top.
QToolBar* MakeWindowToolBar(QWidget* owner);
// A read-only report list: grid-like rows, whole-row selection, no sorting by header clicks.
void SetUpReportList(QTreeWidget* list);
// Odd rows (counting from 0) get `odd` as their background, the others white.
void PaintAlternateRows(QTreeWidget* list, const QColor& odd);

} // namespace cubrix

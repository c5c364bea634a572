// TWindowLinks: what the windows of online play, of the game's history and of the reference content need
// from the rest of the program: the game object, the server exchange, the message boxes, the data module,
// the main window's action icons, piece pictures and help, and the few things they ask of the main window.
// The program fills it once and hands it to each window, so none of them names the main window.
#pragma once

#include "UnitMainWindowLink.h"
#include "UnitMessageLink.h"
#include "UnitServerExchange.h"

#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <functional>

class QAction;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace cubrix {

class TDataModuleDM;
class TGame;
class TGameFlow;

struct TWindowLinks {
    TGame& Game;
    TServerExchange& Server;
    TMessageLink& Messages;
    TDataModuleDM* DM = nullptr;
    // The icon of ImageListCubrix at an index; none when empty.
    std::function<QIcon(int)> Icon;
    // The main window's help.
    std::function<void()> Help;
    // The main window: header shown on the panels (a new local game).
    TMainWindowLink* Main = nullptr;
    // The picture of a piece code (ImageListFigure); none when empty.
    std::function<QPixmap(int)> Figure;
    // The main window's last-move line shows a move text; its hint memo is emptied.
    std::function<void(const QString&)> ShowLastMove;
    std::function<void()> ClearHint;
    // The door of moves and positions: a new game starts through it.
    TGameFlow* Flow = nullptr;

    // The hooks above, doing nothing where the program (or a test) left one empty.
    QIcon IconAt(int index) const { return Icon ? Icon(index) : QIcon(); }
    QPixmap FigureAt(int code) const { return Figure ? Figure(code) : QPixmap(); }
    void ShowHelp() const {
        if (Help) Help();
    }
};

// A window action with its icon, hint and shortcut, added to the window so the shortcut works.
QAction* MakeWindowAction(QWidget* owner, const TWindowLinks& links, int icon, const QKeySequence& shortcut);
// A 32 x 32 toolbar with hints, as the online windows have across their top.
QToolBar* MakeWindowToolBar(QWidget* owner);
// A read-only report list: grid-like rows, whole-row selection, no sorting by header clicks.
void SetUpReportList(QTreeWidget* list);
// Odd rows (counting from 0) get `odd` as their background, the others white.
void PaintAlternateRows(QTreeWidget* list, const QColor& odd);

} // namespace cubrix

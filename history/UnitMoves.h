// TFormMoves: the move list of the open server game, one row per move number and one column per
// side, filled from the server each time the window opens.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>

class QAction;
class QToolBar;
class QTreeWidget;

namespace cubrix {

class TFormMoves : public QDialog {
    Q_OBJECT
  public:
    explicit TFormMoves(const TWindowLinks& links, QWidget* parent = nullptr);
    void LoadMoves();

    QToolBar* ToolBarMentrix = nullptr;
    QTreeWidget* ListViewMoves = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionHelp = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    TWindowLinks Links;
    void RetranslateUi();
};

} // namespace cubrix

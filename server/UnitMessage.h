// TFormMessage: the player's messages on the game server, newest first, with the text of the
// selected one below the list.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>

class QMenu;
class QPlainTextEdit;
class QToolBar;
class QTreeWidget;

namespace cubrix {

class TFormMessage : public QDialog {
    Q_OBJECT
  public:
    TFormMessage(const TWindowLinks& links, QWidget* parent = nullptr);

    void LoadMessages();

    QToolBar* ToolBarMessage = nullptr;
    QTreeWidget* ListViewMessage = nullptr;
    QPlainTextEdit* MemoContent = nullptr;
    QMenu* PopupMenuMessages = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionUpdate = nullptr;
    QAction* ActionHelp = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
    void ListViewMessageSelectItem();

    TWindowLinks Links;
};

} // namespace cubrix

// TFormLocal: the moves of the saved local game. Selecting a row puts its position on the boards;
// closing on an earlier row asks whether to cut the game there (TFormLast).
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>

class QAction;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace cubrix {

class TFormLast;

class TFormLocal : public QDialog {
    Q_OBJECT
  public:
    // `last` asks whether to cut the game when the window closes on an earlier row.
    TFormLocal(const TWindowLinks& links, TFormLast& last, QWidget* parent = nullptr);
    qint64 CurrentMoveId = 0;
    QToolBar* ToolBarLocal = nullptr;
    QTreeWidget* ListViewLocal = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionPrior = nullptr;
    QAction* ActionNext = nullptr;
    QAction* ActionHelp = nullptr;

    void ActionPriorExecute();
    void ActionNextExecute();

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    TWindowLinks Links;
    TFormLast& Last;
    void RetranslateUi();
    void FormShow();
    void ListViewLocalSelectItem();
    void SelectRow(int index);
    // The row whose position the boards show: the selected one, else the one loaded last.
    int ShownRow() const;
    // The closing check; true when the window may close.
    bool FormCloseQuery();
};

} // namespace cubrix

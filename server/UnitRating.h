// TFormRating: the rating table of all players on the game server, with their flags; ranked by
// wins, then draws, then the fewest losses.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>

class QToolBar;
class QTreeWidget;

namespace cubrix {

struct TRatingRow {
    int Win = 0, Draw = 0, Loss = 0;
};
// -1 when row a ranks before row b, 1 when after, 0 when they are equal.
int ListViewRatingCompare(const TRatingRow& a, const TRatingRow& b);

class TFormRating : public QDialog {
    Q_OBJECT
  public:
    TFormRating(const TWindowLinks& links, QWidget* parent = nullptr);

    void LoadRating();

    QToolBar* ToolBarRating = nullptr;
    QTreeWidget* ListViewRating = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionUpdate = nullptr;
    QAction* ActionHelp = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();

    TWindowLinks Links;
};

} // namespace cubrix

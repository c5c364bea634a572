// TFormTransform: the promotion dialog. A pawn that reached a promotion cell becomes a Queen, Rook,
// Bishop, Knight or stays a Pawn, always of the side that moves. There is no way back: OK, Escape and
// the close button all apply the selected piece.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace cubrix {

class TFormTransform : public QDialog {
    Q_OBJECT
  public:
    explicit TFormTransform(const TWindowLinks& links, QWidget* parent = nullptr);
    // Shows the dialog for the side to move (side number 2..5); returns the chosen piece code.
    int Execute(int side);
    int ChosenCode = -1;
    QListWidget* ListViewTransform = nullptr;
    QPushButton* BitBtnOk = nullptr;

  public slots:
    void done(int result) override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    TWindowLinks Links;
    void RetranslateUi();
    void FormShow();
    void ListViewTransformSelectItem();
    int Side = 2;
};

} // namespace cubrix

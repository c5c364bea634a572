// TFormMoves: the move list of an online game. The window exists now; its list is filled from the
// server once online play is part of the program.
#pragma once

#include <QDialog>

namespace cubrix {

class TFormMoves : public QDialog {
    Q_OBJECT
  public:
    explicit TFormMoves(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

} // namespace cubrix

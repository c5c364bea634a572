// TFormInfo: the logged-in player's own record on the game server: login, country flag, date of
// registration, e-mail, and the games won, drawn and lost.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cubrix {

class TFormInfo : public QDialog {
    Q_OBJECT
  public:
    TFormInfo(const TWindowLinks& links, QWidget* parent = nullptr);

    void LoadInfo();

    QLineEdit* EditLogin = nullptr;
    QLabel* ImageFlag = nullptr;
    QLineEdit* EditRegistered = nullptr;
    QLineEdit* EditEmail = nullptr;
    QLineEdit* EditWin = nullptr;
    QLineEdit* EditDraw = nullptr;
    QLineEdit* EditLoss = nullptr;
    QPushButton* BitBtnOk = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();

    TWindowLinks Links;
    std::vector<QLabel*> Labels; // Login, Country, Registered, Email, Win, Draw, Loss
};

} // namespace cubrix

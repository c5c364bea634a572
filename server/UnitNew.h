// TFormNew: a new game's sides, options, Vexor moves and title. In local mode OK sets the game up on
// the boards and replaces the saved local game; in server mode OK asks the server to create the game.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cubrix {

class TSidePlayers;

class TFormNew : public QDialog {
    Q_OBJECT
  public:
    explicit TFormNew(const TWindowLinks& links, QWidget* parent = nullptr);
    int SelectedVexorMoves() const;
    // The option bits: 128 Vexor moves shown, 64 moves to frozen cells, 32 Light against Dark.
    int OptionBits() const;

    QLabel* LabelPlayers = nullptr;
    QCheckBox* CheckBoxWhite = nullptr;
    QCheckBox* CheckBoxBlack = nullptr;
    QCheckBox* CheckBoxYellow = nullptr;
    QCheckBox* CheckBoxBrown = nullptr;
    // Local games only: a person or the computer for each side.
    TSidePlayers* SidePlayers = nullptr;
    QCheckBox* CheckBoxVexor = nullptr;
    QCheckBox* CheckBoxFreeze = nullptr;
    QCheckBox* CheckBoxCooperative = nullptr;
    QLabel* LabelCount = nullptr;
    std::array<QRadioButton*, 5> RadioButtonVexor{}; // 5 .. 9
    QLabel* LabelTitle = nullptr;
    QLineEdit* EditTitle = nullptr;
    QPushButton* BitBtnOk = nullptr;

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    TWindowLinks Links;
    void RetranslateUi();
    void EditTitleChange();
    void CheckBoxCooperativeChange();
    std::array<bool, 4> TickedSides() const;
    // The local set-up on OK; always lets the dialog close.
    // False when the header cannot be written: the old game stays as it was.
    bool SetUpLocalGame();
};

} // namespace cubrix

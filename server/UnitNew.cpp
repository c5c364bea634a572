/*
 * Lets the player choose a new game's sides, options, Vexor move count and title, and closes on OK
 * only once the game exists. Ticking a side or editing the title runs EditTitleChange. It enables
 * the matching side-player choices, and enables OK only with a non-blank title and at least one
 * side besides White. done intercepts OK: in server mode the choice goes to the server; otherwise
 * SetUpLocalGame writes the header and starts the game through the game flow. Either failure keeps
 * the dialog open.
 */
#include "UnitNew.h"

#include "UnitDM.h"
#include "UnitGame.h"
#include "UnitGameFlow.h"
#include "UnitNewServer.h"
#include "UnitProtocolCodes.h"
#include "UnitSidePlayers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace cubrix {

TFormNew::TFormNew(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    LabelPlayers = new QLabel(this);
    layout->addWidget(LabelPlayers);
    auto* sides = new QHBoxLayout;
    // White always plays, so its box stays ticked and cannot be changed.
    CheckBoxWhite = new QCheckBox(this);
    CheckBoxWhite->setChecked(true);
    CheckBoxWhite->setEnabled(false);
    CheckBoxBlack = new QCheckBox(this);
    CheckBoxYellow = new QCheckBox(this);
    CheckBoxBrown = new QCheckBox(this);
    for (QCheckBox* b : {CheckBoxWhite, CheckBoxBlack, CheckBoxYellow, CheckBoxBrown}) sides->addWidget(b);
    sides->addStretch();
    layout->addLayout(sides);
    SidePlayers = new TSidePlayers(this);
    layout->addWidget(SidePlayers);
    CheckBoxVexor = new QCheckBox(this);
    CheckBoxVexor->setChecked(true);
    // Moving to frozen cells is always on and cannot be turned off here.
    CheckBoxFreeze = new QCheckBox(this);
    CheckBoxFreeze->setChecked(true);
    CheckBoxFreeze->setEnabled(false);
    CheckBoxCooperative = new QCheckBox(this);
    for (QCheckBox* b : {CheckBoxVexor, CheckBoxFreeze, CheckBoxCooperative}) layout->addWidget(b);
    LabelCount = new QLabel(this);
    layout->addWidget(LabelCount);
    auto* counts = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        RadioButtonVexor[i] = new QRadioButton(QString::number(5 + i), this);
        counts->addWidget(RadioButtonVexor[i]);
    }
    // The buttons are labelled 5 to 9, so index 2 makes 7 the default move count.
    RadioButtonVexor[2]->setChecked(true);
    counts->addStretch();
    layout->addLayout(counts);
    LabelTitle = new QLabel(this);
    layout->addWidget(LabelTitle);
    EditTitle = new QLineEdit(this);
    EditTitle->setFixedWidth(400);
    layout->addWidget(EditTitle);
    BitBtnOk = new QPushButton(this);
    BitBtnOk->setDefault(true);
    BitBtnOk->setFixedSize(90, 25);
    layout->addWidget(BitBtnOk, 0, Qt::AlignHCenter);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    for (QCheckBox* b : {CheckBoxBlack, CheckBoxYellow, CheckBoxBrown})
        connect(b, &QCheckBox::toggled, this, &TFormNew::EditTitleChange);
    connect(EditTitle, &QLineEdit::textChanged, this, &TFormNew::EditTitleChange);
    connect(CheckBoxCooperative, &QCheckBox::toggled, this, &TFormNew::CheckBoxCooperativeChange);
    RetranslateUi();
    // Runs once so that OK starts disabled while the title is still empty.
    EditTitleChange();
}

void TFormNew::RetranslateUi() {
    setWindowTitle(tr("New"));
    LabelPlayers->setText(tr("Players:"));
    CheckBoxWhite->setText(tr("White"));
    CheckBoxBlack->setText(tr("Black"));
    CheckBoxYellow->setText(tr("Yellow"));
    CheckBoxBrown->setText(tr("Brown"));
    CheckBoxVexor->setText(tr("Show the remaining moves of opponents Vexors"));
    CheckBoxFreeze->setText(tr("Move to frozen cells"));
    CheckBoxCooperative->setText(tr("Light against Dark"));
    LabelCount->setText(tr("Vexor's moves:"));
    LabelTitle->setText(tr("Title:"));
    BitBtnOk->setText(tr("OK"));
}

void TFormNew::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormNew::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    EditTitle->setFocus();
    // Vexor moves are shown again on every opening; the player can turn them off only outside
    // local mode.
    CheckBoxVexor->setChecked(true);
    CheckBoxVexor->setEnabled(Links.Game.Mode != ModeLocal);
    SidePlayers->setVisible(Links.Game.Mode == ModeLocal); // online games are played by people
    EditTitleChange();
}

std::array<bool, 4> TFormNew::TickedSides() const {
    // White is always counted as playing, matching its locked box.
    return {true, CheckBoxBlack->isChecked(), CheckBoxYellow->isChecked(), CheckBoxBrown->isChecked()};
}

void TFormNew::EditTitleChange() {
    SidePlayers->EnableSides(TickedSides());
    // For example, a title of two blanks with Black ticked leaves OK disabled, because trimming
    // makes the title empty.
    BitBtnOk->setEnabled(
        !EditTitle->text().trimmed().isEmpty() &&
        (CheckBoxBlack->isChecked() || CheckBoxYellow->isChecked() || CheckBoxBrown->isChecked()));
}

void TFormNew::CheckBoxCooperativeChange() {
    // Turning Light against Dark on ticks and locks the other three sides; turning it off unticks
    // and unlocks them, which leaves OK disabled until a side is ticked again.
    const bool on = CheckBoxCooperative->isChecked();
    for (QCheckBox* b : {CheckBoxBlack, CheckBoxYellow, CheckBoxBrown}) {
        b->setChecked(on);
        b->setEnabled(!on);
    }
    EditTitleChange();
}

int TFormNew::SelectedVexorMoves() const {
    // Checks the buttons for 9 down to 6; with the default, index 2 matches when moves is 7. With
    // none of these checked the answer is 5.
    for (int moves = 9; moves >= 6; --moves)
        if (RadioButtonVexor[moves - 5]->isChecked()) return moves;
    return 5;
}

int TFormNew::OptionBits() const {
    // With the defaults, Vexor moves shown and frozen cells ticked, the bits are 128 | 64 = 192.
    return (CheckBoxVexor->isChecked() ? protocol::OptionShowVexorMoves : 0) |
           (CheckBoxFreeze->isChecked() ? protocol::OptionMoveToFrozen : 0) |
           (CheckBoxCooperative->isChecked() ? protocol::OptionCooperative : 0);
}

void TFormNew::done(int result) {
    // Cancel and closing the window skip the set-up and close at once.
    if (result == QDialog::Accepted) {
        if (Links.Game.Mode == ModeServer) {
            // The dialog closes only when the server has created the game.
            const TNewGameChoice choice{EditTitle->text(),
                                        CheckBoxBlack->isChecked(),
                                        CheckBoxYellow->isChecked(),
                                        CheckBoxBrown->isChecked(),
                                        OptionBits(),
                                        SelectedVexorMoves()};
            // Returning without QDialog::done keeps the dialog open, so the player can change the
            // choice and try again.
            if (!CreateServerGame(Links.Server, choice)) return;
        } else if (!SetUpLocalGame()) {
            return; // the error has been shown; the old game is untouched and the dialog stays open
        }
    }
    QDialog::done(result);
}

bool TFormNew::SetUpLocalGame() {
    TGame& game = Links.Game;
    TGameOptions options;
    options.Sides = TickedSides();
    options.VexorMoves = SelectedVexorMoves();
    options.ShowVexorMoves = CheckBoxVexor->isChecked();
    options.MoveToFrozen = CheckBoxFreeze->isChecked();
    options.Cooperative = CheckBoxCooperative->isChecked();
    // The three flags are kept so that a failed header write can restore the game as it was.
    const bool oldVexor = game.ShowVexorMoves, oldFreeze = game.MoveToFrozen,
               oldCooperative = game.Cooperative;
    game.ShowVexorMoves = options.ShowVexorMoves;
    game.MoveToFrozen = options.MoveToFrozen; // the header stores these two
    game.Cooperative = options.Cooperative;
    TGameInfo info;
    info.Title = EditTitle->text().trimmed();
    for (int side = 0; side < 4; ++side)
        info.Countries[side] = Links.DM->RandomCountry(244, *QRandomGenerator::global());
    // Computer levels are taken only for the ticked sides.
    info.ComputerLevels = SidePlayers->Levels(options.Sides);
    // Without its header the new game would continue the old game's rows.
    if (!Links.DM->SaveGameHeader(info.Title, info.Countries[0], info.Countries[1], info.Countries[2],
                                  info.Countries[3], info.ComputerLevels)) {
        game.ShowVexorMoves = oldVexor;
        game.MoveToFrozen = oldFreeze;
        game.Cooperative = oldCooperative;
        return false;
    }
    // The game info is shown only when a main window is linked, and before the flow starts the
    // game.
    if (Links.Main) Links.Main->ShowGameInfo(info);
    Links.Flow->StartNewGame(options); // the start position, stored as the game's first row
    return true;
}

} // namespace cubrix

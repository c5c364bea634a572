// The main window's link to the computer sides: moves wait while a dialog is open, and the panels
// show which side thinks.
#include "UnitCubrix.h"

#include "UnitComputer.h"
#include "UnitGame.h"
#include "UnitPlayer.h"

#include <QApplication>

namespace cubrix {

void TFormCubrix::CreateComputerPlayer() {
    ComputerPlayer = new TComputerPlayer(Game, Flow, this);
    ComputerPlayer->MayPlay = [] { return QApplication::activeModalWidget() == nullptr; };
    ComputerPlayer->Changed = [this] {
        for (int colour = 0; colour < 4; ++colour)
            if (Players[colour])
                Players[colour]->SetComputer(ComputerPlayer->Levels()[colour],
                                             ComputerPlayer->ThinkingFor(colour));
    };
}

} // namespace cubrix

// The commands of the toolbar and the main menu.
#include "UnitCubrix.h"

#include "UnitAbout.h"
#include "UnitComputer.h"
#include "UnitDM.h"
#include "UnitFlagGuard.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitGames.h"
#include "UnitHelp.h"
#include "UnitHints.h"
#include "UnitInfo.h"
#include "UnitLocal.h"
#include "UnitMessage.h"
#include "UnitMoves.h"
#include "UnitNew.h"
#include "UnitPieces.h"
#include "UnitPlayer.h"
#include "UnitRating.h"
#include "UnitServerGame.h"
#include "UnitSettings.h"
#include "UnitThemes.h"
#include "UnitTooltip.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace cubrix {

void TFormCubrix::ActionGamesExecute() {
    // The games list exists only in server mode.
    if (Game.Mode == ModeServer) FormGames->exec();
}

void TFormCubrix::ActionNewExecute() {
    // A new game is possible only in local mode.
    if (Game.Mode != ModeLocal) return;
    // The default title is "Game-" plus today's date in the system's short date format.
    FormNew->EditTitle->setText(QStringLiteral("Game-") +
                                QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    // The computer is stopped so that no move is played behind the dialog. It is considered again
    // afterwards, because the dialog may have changed the game.
    ComputerPlayer->Stop();
    FormNew->exec();
    ComputerPlayer->Consider();
}

void TFormCubrix::ActionSettingsExecute() {
    FormSettings->exec();
}

void TFormCubrix::ActionExitExecute() {
    close();
}

void TFormCubrix::ActionMovesExecute() {
    // In server mode the move list opens for a finished game opened from the lobby, or when
    // CanAct(false) allows. Local mode shows the local games dialog instead.
    if (Game.Mode == ModeServer) {
        // A finished game keeps its id only when it was opened from the lobby's Completed view.
        const bool finishedGameOpen = Game.Status == StatusOver && Game.GameId != 0;
        if (finishedGameOpen || CanAct(false)) FormMoves->exec();
        return;
    }
    FormLocal->exec();
}

// Keeps a copy of the open online game as the local game. While a poll or a store of the server game
// runs (a modal question of theirs can be on the screen) it says so and does nothing.
void TFormCubrix::ActionSaveExecute() {
    if (!CanAct(false)) return;
    // SaveBusy already set means a poll or a store of the server game is running.
    if (ServerGame->SaveBusy) {
        FormSettings->MessageBox(
            FormSettings->ChooseText(
                QStringLiteral("The game is being exchanged with the server. Try again in a moment."),
                QStringLiteral("Идет обмен игрой с сервером. Попробуйте еще раз чуть позже.")),
            FormSettings->MessageCaption(0), TMessageKind::Notice);
        return;
    }
    TFlagGuard busy(ServerGame->SaveBusy);
    // The header takes the first status panel's text and the four players' countries.
    const bool header = DataModuleDM->SaveGameHeader(StatusPanels[0]->text(), Players[0]->GetCountry(),
                                                     Players[1]->GetCountry(), Players[2]->GetCountry(),
                                                     Players[3]->GetCountry());
    // MoveText is set before AppendPosition writes the position.
    Game.MoveText = "Server";
    // No position is appended when the header failed, and a failure shows no message here.
    const bool stored = header && DataModuleDM->AppendPosition();
    if (stored)
        FormSettings->MessageBox(
            FormSettings->ChooseText(QStringLiteral("The game was successfully saved locally."),
                                     QStringLiteral("Игра удачно сохранена локально.")),
            FormSettings->MessageCaption(0), TMessageKind::Notice);
}

void TFormCubrix::ActionResingExecute() {
    // CanAct(true) also requires the player's own turn.
    if (!CanAct(true)) return;
    // The computer is stopped while the question is open, and Consider afterwards resumes the
    // search if the game goes on.
    ComputerPlayer->Stop();
    if (FormSettings->MessageBox(FormSettings->ChooseText(QStringLiteral("Would you like to resign?"),
                                                          QStringLiteral("Хотите сдаться?")),
                                 FormSettings->MessageCaption(0), TMessageKind::Question))
        Flow.Resign();
    ComputerPlayer->Consider();
}

void TFormCubrix::ActionDrawExecute() {
    if (!CanAct(true)) return;
    // The same stop and restart of the computer as for resigning, around the draw question.
    ComputerPlayer->Stop();
    if (FormSettings->MessageBox(FormSettings->ChooseText(QStringLiteral("Would you like the draw?"),
                                                          QStringLiteral("Хотите предложить ничью?")),
                                 FormSettings->MessageCaption(0), TMessageKind::Question))
        Flow.OfferDraw();
    ComputerPlayer->Consider();
}

void TFormCubrix::ActionHelpExecute() {
    ShowHelp();
}

void TFormCubrix::ActionTooltipExecute() {
    FormTooltip->exec();
}

void TFormCubrix::ActionAboutExecute() {
    FormAbout->exec();
}

void TFormCubrix::ShowServerWindow(int which) {
    // The online windows open only in server mode.
    if (Game.Mode != ModeServer) return;
    if (which == 0) FormInfo->exec();
    if (which == 1) FormRating->exec();
    if (which == 2) FormMessage->exec();
}

void TFormCubrix::ShowEditor(int which) {
    // A which outside 0 to 2 opens nothing.
    if (which == 0) FormThemes->exec();
    if (which == 1) FormPieces->exec();
    if (which == 2) FormHints->exec();
}

} // namespace cubrix

namespace cubrix {

void TFormCubrix::ShowHelp() {
    // The Help command comes here through ShowHelp.
    OpenHelpFile();
}

} // namespace cubrix

// The main-window operations of the game flow and the game's host: end of move, turn, repainting,
// game information in the status bar and on the panels, hints, promotion, sound and storing.
#include "UnitCubrix.h"

#include "UnitBoard.h"
#include "UnitComputer.h"
#include "UnitDM.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitPlayer.h"
#include "UnitSettings.h"
#include "UnitSound.h"
#include "UnitTransform.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStringList>
#include <QTimer>

namespace cubrix {

void TFormCubrix::FinishMove(bool save, bool advance) {
    Flow.FinishMove(save, advance);
}

void TFormCubrix::NextTurn(bool advance) {
    Flow.NextTurn(advance);
}

void TFormCubrix::PositionArriving(TPositionSource source) {
    const TPieceGrid now = PieceGrid(Game);
    if (source == TPositionSource::TakeBack) {
        // A move of ours the server did not take: the mark it replaced comes back, when the boards are
        // back where that move started (otherwise several moves went, and their marks are not known).
        const bool oneMoveBack = BeforeOwnMove && BeforeOwnMove->Pieces == now;
        LastMove = oneMoveBack ? BeforeOwnMove->Mark : std::nullopt;
        return;
    }
    // The first position of a game just opened is no move.
    if (SkipNextChange)
        SkipNextChange = false;
    else if (now != ShownPieces)
        LastMove = LastMoveFromChange(ShownPieces, now);
}

void TFormCubrix::RefreshView() {
    if (Game.Status == StatusNoGame)
        MemoHint->setPlainText(FormSettings->ChooseText(
            QStringLiteral("Create a new game or join to any created"),
            QStringLiteral("Создайте новую игру или присоединитесь к уже созданным")));
    else if (Game.Status == StatusOver)
        MemoHint->setPlainText(
            FormSettings->ChooseText(QStringLiteral("Game over"), QStringLiteral("Игра завершена")));
    ShownPieces = PieceGrid(Game);
    UpdateTurnLine();
    InvalidateGamePage();
    // After the action that changed the game has finished: a computer side may have to move now.
    QTimer::singleShot(0, ComputerPlayer, &TComputerPlayer::Consider);
}

void TFormCubrix::InvalidateGamePage() {
    PageCubrix->update();
    for (TBoard* board : Boards)
        if (board) board->update();
    for (TPlayer* player : Players)
        if (player) player->update();
}

void TFormCubrix::PaintNow() {
    InvalidateGamePage();
    PageCubrix->repaint();
}

bool TFormCubrix::CanAct(bool needOwnTurn) {
    const bool server = Game.Mode == ModeServer;
    if (Game.Status == StatusNoGame || Game.Status == StatusOver) {
        const QString text =
            server ? FormSettings->ChooseText(
                         QStringLiteral("Create a new game or join to any created."),
                         QStringLiteral("Создайте новую игру или подключитесь к уже созданной."))
                   : FormSettings->ChooseText(QStringLiteral("Create a new game."),
                                              QStringLiteral("Создайте новую игру."));
        FormSettings->MessageBox(text, FormSettings->MessageCaption(0), TMessageKind::Notice);
        return false;
    }
    if (server && needOwnTurn && Game.Status != Game.MySide) {
        FormSettings->MessageBox(FormSettings->ChooseText(QStringLiteral("Wait your move."),
                                                          QStringLiteral("Дождитесь своего хода.")),
                                 FormSettings->MessageCaption(0), TMessageKind::Notice);
        return false;
    }
    return true;
}

void TFormCubrix::ShowGameInfo(const TGameInfo& info) {
    GameTitle = info.Title;
    // Another game: nothing of the last one stays marked, and its first position is no move.
    LastMove.reset();
    SkipNextChange = true;
    if (RefusalTimer) RefusalTimer->stop();
    QStringList options;
    if (Game.ShowVexorMoves) options << QStringLiteral("Vex");
    if (Game.MoveToFrozen) options << QStringLiteral("Fre");
    if (Game.Cooperative) options << QStringLiteral("LvsD");
    StatusPanels[0]->setText(
        FormSettings->ChooseText(QStringLiteral("Tiile: "), QStringLiteral("Название: ")) + info.Title);
    StatusPanels[1]->setText(
        FormSettings->ChooseText(QStringLiteral("Parameter: "), QStringLiteral("Параметры: ")) +
        options.join(QStringLiteral(" * ")));
    MemoHint->clear();
    for (int i = 0; i < 4; ++i)
        if (Players[i]) Players[i]->SetPlayer(info.Names[i], info.Countries[i]);
    ComputerPlayer->SetLevels(info.ComputerLevels);
}

void TFormCubrix::SetPlayersOnline(int white, int black, int yellow, int brown) {
    const int values[4] = {white, black, yellow, brown};
    for (int i = 0; i < 4; ++i)
        if (Players[i]) Players[i]->SetOnline(values[i]);
}

void TFormCubrix::SetPlayersOnline(const std::array<bool, 4>& online) {
    SetPlayersOnline(online[0], online[1], online[2], online[3]);
}

void TFormCubrix::RequestStarted() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TFormCubrix::RequestFinished() {
    QApplication::restoreOverrideCursor();
}

void TFormCubrix::UpdateActions() {
    const bool server = Game.Mode == ModeServer;
    for (QAction* action : {ActionGames, ActionInfo, ActionRating, ActionMessage, ActionSave})
        action->setEnabled(server);
    for (QAction* action : {ActionDraw, ActionResing, ActionMoves}) action->setEnabled(Game.Mode != ModeNone);
}

void TFormCubrix::ShowTheme() {
    StatusPanels[2]->setText(DataModuleDM ? DataModuleDM->ThemeText() : QString());
}

QString TFormCubrix::StatusPanelText(int index) const {
    return index >= 0 && index < 5 ? StatusPanels[index]->text() : QString();
}

// --- the game's host ------------------------------------------------------------------------------

int TFormCubrix::ChoosePromotion(int side) {
    return FormTransform->Execute(side);
}

void TFormCubrix::PlayMoveSound() {
    PlaySound(QStringLiteral("Move.wav"));
}

void TFormCubrix::ShowError(const std::string& text) {
    FormSettings->ShowError(QString::fromStdString(text));
}

void TFormCubrix::ShowCellHint(int level, int col, int row, int code, bool isLift) {
    // A move on the boards has just been made, unless its store was refused and it was taken back at once:
    // then the target no longer holds a piece of the mover's side.
    const int now = Game.PieceAt(level, col, row);
    if (!isLift && now != NoPiece && ColourOf(now) == ColourOf(code))
        SetLastMove(QString::fromStdString(Game.MoveText));
    MemoHint->clear();
    if (!FormSettings->ShowHint() || !DataModuleDM) return;
    MemoHint->setPlainText(DataModuleDM->CellHintText(level, col, row, code, isLift));
}

bool TFormCubrix::PauseDemo(int milliseconds) {
    if (DemoStopped || Closing) return false;
    QEventLoop loop;
    QTimer::singleShot(DemoPauseMs >= 0 ? DemoPauseMs : milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return !DemoStopped && !Closing;
}

} // namespace cubrix

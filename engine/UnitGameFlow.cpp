#include "UnitGameFlow.h"

#include "UnitSnapshotCodec.h"

namespace cubrix {

namespace {
TGameView NoView;
}

TGameFlow::TGameFlow(TGame& game, TGameView* view) : Game(game), View(view) {
    Game.SetHost(this);
}

TGameFlow::~TGameFlow() {
    if (Game.CurrentHost() == this) Game.SetHost(nullptr);
}

TGameView& TGameFlow::ShownOn() const {
    return View ? *View : NoView;
}

// --- moves ----------------------------------------------------------------------------------------------

bool TGameFlow::ClickCell(int level, int col, int row) {
    return Game.ClickCell(level, col, row);
}

std::optional<std::string> TGameFlow::PlayMove(const TBoardMove& move) {
    return PlayBoardMove(Game, move);
}

void TGameFlow::Resign() {
    Game.Resign();
}

void TGameFlow::OfferDraw() {
    Game.OfferDraw();
}

void TGameFlow::FinishMove(bool save, bool advance) {
    Game.FinishMove(save, advance);
}

void TGameFlow::NextTurn(bool advance) {
    Game.NextTurn(advance);
}

// --- new games -----------------------------------------------------------------------------------------

void TGameFlow::StartNewGame(const TGameOptions& options) {
    Game.NewGame(options); // status, side states, counters, the start position, its frozen cells and "Start"
    ShownOn().RefreshView();
    if (LocalStore) LocalStore->StorePosition();
}

void TGameFlow::StartCreatedGame(const TSnapshot& record) {
    // The record names the sides its creator chose; the cube is laid out afresh for them.
    if (auto error = Game.ApplySnapshot(record)) {
        ShowError(*error);
        return;
    }
    Game.Status = 2;
    Game.SetupPosition();
    ShownOn().RefreshView();
    Game.LastMover = 1;
    Game.MoveText.clear();
    if (ServerStore) ServerStore->StorePosition();
}

// --- positions from elsewhere --------------------------------------------------------------------------

std::optional<std::string> TGameFlow::ShowPosition(const TSnapshot& snapshot, TPositionSource source) {
    if (auto error = CheckSnapshot(snapshot)) return error;
    if (source == TPositionSource::Poll) ShownOn().PlayMoveSound(); // another player has moved
    // A level text may hold fewer than 81 cells: the shown position replaces the whole cube.
    Game.ClearPieces();
    Game.ApplySnapshot(snapshot);
    ShownOn().PositionArriving(source);
    Game.SettlePosition();
    // The evaluation may have taken a side's pieces, and with them its Vexors' frozen cells.
    Game.ComputeFrozen();
    if (source == TPositionSource::Demo) ShownOn().PaintNow();
    return std::nullopt;
}

void TGameFlow::ShowNoGame() {
    Game.Status = StatusNoGame;
    Game.SetupPosition(); // leaves the cube empty while no game runs
    Game.SideState = {StateBothWings, StateBothWings, StateBothWings, StateBothWings};
    Game.VexorMovesLeft = {};
    Game.InCheck = {};
    Game.EnPassant = {NoPiece, NoPiece, NoPiece, NoPiece};
    Game.DrawOffers = 0;
    Game.PieceLifted = false;
    ShownOn().PaintNow();
}

// --- the rules' host -----------------------------------------------------------------------------------

int TGameFlow::ChoosePromotion(int side) {
    return ShownOn().ChoosePromotion(side);
}

void TGameFlow::PlayMoveSound() {
    ShownOn().PlayMoveSound();
}

void TGameFlow::ShowError(const std::string& text) {
    ShownOn().ShowError(text);
}

void TGameFlow::StorePosition() {
    TPositionStore* store = Game.Mode == ModeLocal    ? LocalStore
                            : Game.Mode == ModeServer ? ServerStore
                                                      : nullptr;
    if (store) store->StorePosition();
}

void TGameFlow::RefreshView() {
    ShownOn().RefreshView();
}

void TGameFlow::ShowCellHint(int level, int col, int row, int code, bool isLift) {
    ShownOn().ShowCellHint(level, col, row, code, isLift);
}

} // namespace cubrix

// TGameFlow: the one door through which moves and positions reach the game. Board clicks, the computer,
// resignations and draw offers, a new game, the demo, the local navigation and the server's opened games
// and polls all come in here. The flow alone decides what is stored and where: a move is stored (in the
// local file or on the server, by the game's mode), a position that came from elsewhere never is, since
// it is kept where it came from. It is the game's host, so the rules reach the view and the stores only
// through it, and the view is told when to repaint.
#pragma once

#include "UnitGame.h"
#include "UnitMoveList.h"

#include <optional>
#include <string>

namespace cubrix {

// Where a position that was not played here comes from.
enum class TPositionSource {
    StoredRow,  // a row of the local game: continuing it, or the local navigation
    Demo,       // the recorded demo
    ServerOpen, // a server game being opened
    Poll,       // the server brought another player's move
    TakeBack,   // the last position the server holds, after a store it refused or gave up on
};

// What shows the game. Every call has a default, so a test or a tool shows only what it needs.
class TGameView {
  public:
    virtual ~TGameView() = default;
    // A pawn of `side` reached a promotion cell: the chosen code (side base + 2 .. + 6).
    virtual int ChoosePromotion(int side) { return (side - 2) * 7 + 2; }
    virtual void PlayMoveSound() {}
    virtual void ShowError(const std::string& /*text*/) {}
    // The position or the marks changed.
    virtual void RefreshView() {}
    // A piece was lifted (isLift) or moved onto the cell.
    virtual void ShowCellHint(int /*level*/, int /*col*/, int /*row*/, int /*code*/, bool /*isLift*/) {}
    // A position from `source` has been taken over and is about to be evaluated: the move that led to
    // it can be read from the change of the pieces.
    virtual void PositionArriving(TPositionSource /*source*/) {}
    // Draws the position at once (the demo holds the event loop between its positions).
    virtual void PaintNow() {}
};

// Where the positions of one kind of game are kept: the local file, or the game server.
class TPositionStore {
  public:
    virtual ~TPositionStore() = default;
    // Keeps the game's current position as its next one.
    virtual void StorePosition() = 0;
};

class TGameFlow final : public TGameHost {
  public:
    // Becomes the game's host; without a view nothing is shown.
    explicit TGameFlow(TGame& game, TGameView* view = nullptr);
    ~TGameFlow() override;
    TGameFlow(const TGameFlow&) = delete;
    TGameFlow& operator=(const TGameFlow&) = delete;

    void SetView(TGameView* view) { View = view; }
    TGameView* CurrentView() const { return View; }
    // The store of local games (mode 2) and of server games (mode 1); null detaches it.
    void SetLocalStore(TPositionStore* store) { LocalStore = store; }
    void SetServerStore(TPositionStore* store) { ServerStore = store; }
    TPositionStore* CurrentLocalStore() const { return LocalStore; }
    TPositionStore* CurrentServerStore() const { return ServerStore; }

    // --- moves made here: stored, sounded and shown ---------------------------------------------------
    // A click on a board (the click filter, then CellAction); false when the filter ignored it.
    bool ClickCell(int level, int col, int row);
    // A move known by its cells (the computer, a script), made as the two clicks of a person; the
    // promotion choice is the move's. An error leaves the game unchanged.
    std::optional<std::string> PlayMove(const TBoardMove& move);
    void Resign();
    void OfferDraw();
    // The end of move: stored when `save` is set or the game has just ended.
    void FinishMove(bool save, bool advance);
    // Puts a lifted piece down and clears the marks; with `advance` the turn passes.
    void NextTurn(bool advance);

    // --- new games --------------------------------------------------------------------------------------
    // A local game from the new-game dialog's choices: the start position, stored as the game's first row.
    void StartNewGame(const TGameOptions& options);
    // A server game that is still being created: the start position for the sides of its record, stored
    // as the game's first record.
    void StartCreatedGame(const TSnapshot& record);

    // --- positions from elsewhere: evaluated and shown, never stored -------------------------------------
    // The whole position is checked first; an error changes nothing and is returned.
    std::optional<std::string> ShowPosition(const TSnapshot& snapshot, TPositionSource source);
    // No game: the empty cube, status 0 and fresh side fields.
    void ShowNoGame();

    // --- TGameHost: what the rules ask for ---------------------------------------------------------------
    int ChoosePromotion(int side) override;
    void PlayMoveSound() override;
    void ShowError(const std::string& text) override;
    // The end of move wants the position kept: the store of the game's mode takes it.
    void StorePosition() override;
    void RefreshView() override;
    void ShowCellHint(int level, int col, int row, int code, bool isLift) override;

  private:
    TGameView& ShownOn() const;

    TGame& Game;
    TGameView* View = nullptr;
    TPositionStore* LocalStore = nullptr;
    TPositionStore* ServerStore = nullptr;
};

} // namespace cubrix

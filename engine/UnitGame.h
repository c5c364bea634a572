// TGame: the state of one game of Cubrix and every rule that changes it.
//
// The program has exactly one game, reached through TGame::Instance(). Tools, tests and a computer
// opponent construct their own TGame objects: every rule, the move generators included, works on
// the object it is called on, so independent games never share anything.
#pragma once

#include "UnitHost.h"
#include "UnitType.h"
#include "core/Rules.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace cubrix {

// One position as it is stored and exchanged.
struct TSnapshot {
    int Status = StatusNoGame;
    std::array<int, 4> SideState{};
    std::array<int, 4> VexorMovesLeft{};
    std::array<int, 4> EnPassant{};
    int DrawOffers = 0;
    std::array<std::string, 9> Levels; // level_1 .. level_9
    friend bool operator==(const TSnapshot&, const TSnapshot&) = default;
};

// The snapshot's 23 fields as texts, in the order of a stored record on the wire: status, the four side
// states, Vexor moves left, en-passant markers, draw offers, then the level texts I..IX.
std::vector<std::string> SnapshotFieldTexts(const TSnapshot& snapshot);

// The fields of a game's start that the new-game dialog decides.
struct TGameOptions {
    std::array<bool, 4> Sides{true, true, true, true}; // White always plays
    int VexorMoves = 7;
    bool ShowVexorMoves = true;
    bool MoveToFrozen = true;
    bool Cooperative = false;
};

class TGame {
  public:
    TGame();
    static TGame& Instance();

    // --- fields -------------------------------------------------------------
    int Mode = ModeNone; // 0 not logged in or demo, 1 server game, 2 local game
    int PlayerId = 0;
    std::string Email;
    std::string Password;
    int MySide = 2;
    TPiecePlace Lifted{0, 0, 0, 0};
    int GuardSide = 0;
    bool TrialActive = false;
    TCoord TrialTarget;
    int GameId = 0;
    int LastMover = 0;
    std::string MoveText;
    bool ShowVexorMoves = false;
    bool MoveToFrozen = false;
    bool Cooperative = false;
    int Status = StatusNoGame;
    std::array<int, 4> SideState{2, 2, 2, 2};
    std::array<int, 4> VexorMovesLeft{};
    std::array<bool, 4> InCheck{};
    std::array<int, 4> EnPassant{};
    int DrawOffers = 0;
    TCell Cells[9][9][9];
    // The board view's selection flag: a piece is lifted and its targets are marked.
    bool PieceLifted = false;

    // The rules take the literal reference algorithm when set; otherwise the fast path, which gives
    // identical results.
    bool ReferenceRules = false;

    void SetHost(TGameHost* host) { Host = host; }
    TGameHost* CurrentHost() const { return Host; }
    TGameHost& GetHost() const;

    // --- codes ----------------------------------------------------------------
    static bool IsVexor(int code) { return code == 0 || code == 7 || code == 14 || code == 21; }
    static bool IsKing(int code) { return code == 1 || code == 8 || code == 15 || code == 22; }
    static bool IsWhite(int code) { return code >= 0 && code <= 6; }
    static bool IsBlack(int code) { return code >= 7 && code <= 13; }
    static bool IsYellow(int code) { return code >= 14 && code <= 20; }
    static bool IsBrown(int code) { return code >= 21 && code <= 27; }
    static bool OfSide(int side, int code) {
        return IsSideNumber(side) && ValidCode(code) && ColourOf(code) == side - 2;
    }
    static std::string StatusText(int status, bool russian);

    // --- cells ----------------------------------------------------------------
    void ClearPieces();
    void ClearMarks();
    void ClearFrozen();
    int PieceAt(int level, int col, int row) const {
        if (TrialActive) {
            if (level == Lifted.Level && col == Lifted.Col && row == Lifted.Row &&
                !(level == TrialTarget.Level && col == TrialTarget.Col && row == TrialTarget.Row))
                return NoPiece;
            if (level == TrialTarget.Level && col == TrialTarget.Col && row == TrialTarget.Row)
                return Lifted.Piece;
        }
        return Cells[level][col][row].Piece;
    }
    int PieceAt(const TCoord& c) const { return PieceAt(c.Level, c.Col, c.Row); }
    void SetPiece(int level, int col, int row, int code) { Cells[level][col][row].Piece = code; }
    TCell GetCell(int level, int col, int row) const { return Cells[level][col][row]; }
    int GetMark(int level, int col, int row) const { return Cells[level][col][row].Mark; }
    void SetMark(int level, int col, int row, int value) {
        Cells[level][col][row].Mark = value;
        if (value != 0) NoteMark(level, col, row);
    }
    bool IsFrozenBy(int colour, int level, int col, int row) const {
        return Cells[level][col][row].FrozenBy[colour];
    }
    void SetFrozenBy(int colour, int level, int col, int row, bool flag);
    // The first cell holding the code in scan order, read through PieceAt; `out` stays as it was when
    // no cell holds it.
    bool FindPiece(int code, TCoord& out) const;

    // --- set-up ----------------------------------------------------------------
    void SetupPosition();
    // A new game: status, options, side states, counters and the start position.
    void NewGame(const TGameOptions& options);

    // --- move generation -------------------------------------------------------
    // The targets of a piece; a code outside 0..27 reports an error and gives an empty list.
    TMoveCoord GenerateMoves(const TPiecePlace& place) const;
    // Whether `target` is among the targets GenerateMoves would list for the piece.
    bool Reaches(const TPiecePlace& place, const TCoord& target) const;
    bool FilterLegal(const TFigCoord& candidates, bool mark);
    void MarkCastling(int level, int col, int row);

    // --- moves -----------------------------------------------------------------
    // The lifting rules of the board view: may this cell's piece be lifted now?
    bool CanLift(int level, int col, int row) const;
    void ExecuteMove(int level, int col, int row);
    void UpdateEnPassant(int targetRow, bool beforeMove);
    void UpdateCastlingRights();
    // Returns whether the promotion choice was asked for.
    bool CheckPromotion(int level, int col, int row);
    // Whether moving the lifted pawn onto the cell would ask for the promotion choice.
    bool WouldPromote(int level, int col, int row) const;
    void ComputeFrozen();

    // --- end of move -----------------------------------------------------------
    void EvaluateSides();
    int EvaluateSide(int state, int kingCode);
    void RemoveSide(int kingCode);
    // The end of a move: the rules above, then the position stored when `save` is set or the game has
    // just ended (not in mode 0), and the view refreshed.
    void FinishMove(bool save, bool advance);
    // The end of move for a position that was not played here (read, polled, replayed): evaluated the
    // same way, the turn left where it is, and never stored; it is kept where it came from.
    void SettlePosition();
    void NextTurn(bool advance);
    void Resign();
    void OfferDraw();
    int SidesInPlay() const;

    // --- the click protocol of the boards --------------------------------------
    // A click on a board after the board's own filter; false when the filter ignored it.
    bool ClickCell(int level, int col, int row);
    void CellAction(int level, int col, int row);

    // --- snapshots and level texts ---------------------------------------------
    std::string LevelToText(int level) const;
    // Reads a level text into the level; on a bad piece the error is returned and the cells read
    // before it keep their new codes.
    std::optional<std::string> LevelFromText(int level, const std::string& text);
    TSnapshot WriteSnapshot() const;
    // Checks every field first and changes nothing on an error; otherwise clears the marks and sets the
    // fields and levels. The caller runs FinishMove(false, false) afterwards.
    std::optional<std::string> ApplySnapshot(const TSnapshot& snapshot);
    // ApplySnapshot followed by the re-evaluation of the end of move (SettlePosition).
    std::optional<std::string> ReadSnapshot(const TSnapshot& snapshot);

    // --- the rules core ------------------------------------------------------------------------
    // This game's position as a value: cells, frozen marks, side fields and options.
    TPosition ToPosition() const;
    // Takes over the position's cells, frozen marks, side fields and options; marks and the selection
    // are cleared.
    void SetPosition(const TPosition& position);

  private:
    bool FilterLegalReference(const TFigCoord& candidates, bool mark);
    bool FilterLegalFast(const TFigCoord& candidates, bool mark);
    bool CastlingPathSafe(int level, int row, std::initializer_list<int> cols) const;
    int EvaluateSideReference(int state, int kingCode);
    int EvaluateSideFast(int state, int kingCode);
    bool IsPromotionCell(int side, int level, int row) const;

    // Writing back what the core computed.
    void TakeCells(const TPosition& position, bool frozenToo);
    void TakeSideFields(const TPosition& position);
    void TakeTrace(const TEvaluationTrace& trace);
    // The marks set since they were last cleared, so that clearing touches only those.
    void NoteMark(int level, int col, int row);
    // Evaluation, draw and victory rules and the turn, without storing or refreshing.
    void EndOfMove(bool advance);
    void EndOfMoveFast(bool advance);
    void ExecuteMoveOnCore(int level, int col, int row);
    // Marks the legal targets of the lifted piece; false when it has none. `current` is this game as
    // a position when the caller has converted it already.
    bool MarkLegalTargets(const TPosition* current);
    void MarkCastling(int level, int col, int row, const TPosition* current);

    TGameHost* Host = nullptr;
    std::array<int16_t, CellCount> MarkedCells{};
    int MarkedCount = 0;
    bool MarksUntracked = false;   // a mark was written past the list: clear the whole cube once
    bool PromotionBlocked = false; // the pawn left the game with the Vexor it took
};

// Parses one level text without touching any game: 81 codes or fewer, each -1..27.
std::optional<std::string> ParseLevelText(const std::string& text, std::array<int, 81>& codes, int& count);

} // namespace cubrix

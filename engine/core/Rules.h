// The rules on a position value: legal moves, playing a move with its outcome, the end-of-move
// evaluation and perft. Nothing here asks a dialog, plays a sound or stores a row: the promotion
// choice is part of the move, and the caller decides what to show.
#pragma once

#include "Position.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cubrix {

// What a played action did.
struct TPlayOutcome {
    std::string MoveText;    // as stored with the position ("P I:e2 - I:e4", "RESING", ...)
    int LastMover = 0;       // the side number that acted
    bool Capture = false;    // a piece was taken (en passant included)
    bool VexorTaken = false; // the moving piece took a Vexor and left the game with it
    bool EnPassantCapture = false;
    bool Castling = false;
    int PromotedTo = NoPiece; // the code a pawn became, or NoPiece
    uint8_t Mated = 0;        // bit c: colour c was mated (or lost its king) by this action
    uint8_t Stalemated = 0;   // bit c: colour c was stalemated and left the game
    uint8_t Removed = 0;      // bit c: colour c's pieces were taken off the cube
    bool GameOver = false;    // the game ended with this action
};

// Every legal move of the side to move, as the boards allow them: the pieces that may be lifted, each
// target of theirs that keeps the own king safe, castling, and a promoting move once per kind. In the
// order of their cells (from, then to, then kind). False when the list overflowed.
bool ListLegalPlies(const TPosition& position, TPlyList& list);

// A search's own choice among a piece's targets, asked before the (dearer) legality test: keep(context,
// from, to). A king's castling targets are offered to it too.
struct TTargetFilter {
    bool (*Keep)(const void* context, const TPosition& position, int from, int to) = nullptr;
    const void* Context = nullptr;
    bool SkipVexors = false; // no Vexor move is wanted: their targets are not even looked at
};

// The legal moves whose targets the filter keeps, in the order of ListLegalPlies.
bool ListLegalPlies(const TPosition& position, TPlyList& list, const TTargetFilter& filter);

// Only those of the legal moves that take a piece or promote (no castling), in the same order: what a
// search still tries once it stops looking at quiet moves. False when the list overflowed.
bool ListLegalCaptures(const TPosition& position, TPlyList& list);

// Whether the action is legal for the side to move. Resignation and a draw offer are legal whenever a
// side is to move.
bool IsLegalPly(const TPosition& position, const TPly& ply);

// Whether moving the piece on `from` to `to` asks for the promotion choice.
bool PromotesOn(const TPosition& position, int from, int to);

// Plays a legal action and evaluates the end of move: the next position is left in `position`. On an
// illegal action the error says why and the position is unchanged.
std::optional<std::string> PlayPly(TPosition& position, const TPly& ply, TPlayOutcome* outcome = nullptr);

// Plays a move known to be legal (from ListLegalPlies) without building its text: for search and perft.
void MakePly(TPosition& position, const TPly& ply);

// Whether any piece of another colour (allies in a team game excepted, as the rules do) attacks the king
// of `colour`. False when the colour has no king.
bool KingAttacked(const TPosition& position, int colour);

// The targets of the piece on `cell` that keep the king of `guardColour` safe, in the generator's
// order (castling not included). The lifting rules (frozen pieces, Vexors without moves) are the
// caller's.
void LegalTargets(const TPosition& position, int cell, int guardColour, TCellList& targets);
// The rook cells a king on `cell` may castle to, its path tested against the pieces that are not of
// `guardColour`.
void CastlingTargets(const TPosition& position, int cell, int guardColour, TCellList& targets);

// What the end-of-move evaluation last looked at, as the boards' selection fields keep it.
struct TEvaluationTrace {
    int GuardSide = 0;     // the side number of the last side evaluated, 0 when none was
    int ExaminedCell = -1; // the last piece tried for a legal move, -1 when none was
    int ExaminedPiece = NoPiece;
    bool TurnPassed = false; // the turn-passing step ran (not after a draw)
    uint8_t Removed = 0;     // bit c: colour c's pieces were taken off the cube
};
// The evaluation of the end of move on the position as it stands: check, mate and stalemate of each
// side in play, a draw when all offered or by stalemate, victory, and (with `advance`) the next side
// to move.
void FinishTurn(TPosition& position, bool advance, TEvaluationTrace* trace = nullptr);
// Only the evaluation of check, mate and stalemate of every side in play (the first step of FinishTurn).
void EvaluateSides(TPosition& position, TEvaluationTrace* trace = nullptr);
// The move itself, without the end-of-move evaluation: pieces, Vexor counters, promotion (the kind of
// the ply, Queen when -1), castling rights and en-passant markers. The outcome's flags are filled.
void ExecutePly(TPosition& position, const TPly& ply, TPlayOutcome* outcome = nullptr);
// The text stored with a move played from `before` with this outcome ("x N I:b9 - III:c7", "0-0 ...").
std::string MoveTextOf(const TPosition& before, const TPly& ply, const TPlayOutcome& outcome);

// Calls visit(from, to) for every legal target of the side to move's pieces (castling included), in
// the order of ListLegalPlies without the promotion kinds.
template <class Visit> void ForEachLegalTarget(const TPosition& position, Visit&& visit);

// Leaf nodes of the tree of legal moves `depth` plies deep.
uint64_t PerftPositions(const TPosition& position, int depth);

// Each root move's text (FROM-TO with a promotion suffix) with its leaf count at depth - 1, in list order.
std::vector<std::pair<TPly, uint64_t>> PerftDivide(const TPosition& position, int depth);

// "I:e2-I:e4", with "=Q", "=R", "=B", "=N" or "=P" for a promotion; "resign" and "draw" for those actions.
std::string PlyToText(const TPly& ply);
// Reads the text form; the error says what is wrong.
std::optional<std::string> PlyFromText(const std::string& text, TPly& ply);

namespace detail {
// The pieces of the side to move that lift, each with its sorted legal targets (with a filter, only
// those it keeps).
void CollectLegalTargets(const TPosition& position,
                         void (*sink)(void*, int from, const int16_t* to, int count), void* context,
                         const TTargetFilter* filter = nullptr);
} // namespace detail

template <class Visit> void ForEachLegalTarget(const TPosition& position, Visit&& visit) {
    detail::CollectLegalTargets(
        position,
        [](void* context, int from, const int16_t* to, int count) {
            for (int i = 0; i < count; ++i) (*static_cast<Visit*>(context))(from, static_cast<int>(to[i]));
        },
        &visit);
}

} // namespace cubrix

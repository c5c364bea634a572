// The rules on a position value: legal moves, playing a move with its outcome, the end-of-move
// evaluation and perft. Nothing here asks a dialog, plays a sound or stores a row: the promotion
// choice is part of the move, and the caller decides what to show.
#pragma once

#include "Position.h"

#include <optional>
#include <utility>
#include <vector>
#include <string>

namespace cubrix {

// What a played action did.
struct TPlayOutcome {
    std::string MoveText;         // as stored with the position ("P I:e2 - I:e4", "RESING", ...)
    int LastMover = 0;            // the side number that acted
    bool Capture = false;         // a piece was taken (en passant included)
    bool VexorTaken = false;      // the moving piece took a Vexor and left the game with it
    bool EnPassantCapture = false;
    bool Castling = false;
    int PromotedTo = NoPiece;     // the code a pawn became, or NoPiece
    uint8_t Mated = 0;            // bit c: colour c was mated (or lost its king) by this action
    uint8_t Stalemated = 0;       // bit c: colour c was stalemated and left the game
    uint8_t Removed = 0;          // bit c: colour c's pieces were taken off the cube
    bool GameOver = false;        // the game ended with this action
};

// Every legal move of the side to move, as the boards allow them: the pieces that may be lifted, each
// target of theirs that keeps the own king safe, castling, and a promoting move once per kind. In the
// order of their cells (from, then to, then kind). False when the list overflowed.
bool ListLegalPlies(const TPosition& position, TPlyList& list);

// Whether the action is legal for the side to move. Resignation and a draw offer are legal whenever a
// side is to move.
bool IsLegalPly(const TPosition& position, const TPly& ply);

// Plays a legal action and evaluates the end of move: the next position is left in `position`. On an
// illegal action the error says why and the position is unchanged.
std::optional<std::string> PlayPly(TPosition& position, const TPly& ply, TPlayOutcome* outcome = nullptr);

// Plays a move known to be legal (from ListLegalPlies) without building its text: for search and perft.
void MakePly(TPosition& position, const TPly& ply);

// Whether any piece of another colour (allies in a team game excepted, as the rules do) attacks the king
// of `colour`. False when the colour has no king.
bool KingAttacked(const TPosition& position, int colour);

// The targets the piece on `cell` may move to when lifted, with the king of `guardColour` kept safe:
// exactly the cells the boards mark for it, castling included. Empty for a piece that may not be lifted.
void LiftTargets(const TPosition& position, int cell, int guardColour, TCellList& targets);

// Leaf nodes of the tree of legal moves `depth` plies deep.
uint64_t PerftPositions(const TPosition& position, int depth);

// Each root move's text (FROM-TO with a promotion suffix) with its leaf count at depth - 1, in list order.
std::vector<std::pair<TPly, uint64_t>> PerftDivide(const TPosition& position, int depth);

// "I:e2-I:e4", with "=Q", "=R", "=B", "=N" or "=P" for a promotion; "resign" and "draw" for those actions.
std::string PlyToText(const TPly& ply);
// Reads the text form; the error says what is wrong.
std::optional<std::string> PlyFromText(const std::string& text, TPly& ply);

} // namespace cubrix

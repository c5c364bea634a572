// The moves a side can make on the boards, for tools and tests: the rules core lists and checks them,
// and a move is made through the boards' own click protocol, so it is stored, sounded and shown as a
// player's move is.
#pragma once

#include "UnitGame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cubrix {

struct TBoardMove {
    TCoord From;
    TCoord To;     // castling: the rook's cell
    int Promotion; // the kind chosen on a promotion cell (KindQueen .. KindPawn), or -1
    friend bool operator==(const TBoardMove&, const TBoardMove&) = default;
};

// "I:e2-I:e3", with "=Q", "=R", "=B", "=N" or "=P" for a promotion.
std::string MoveToText(const TBoardMove& move);
// Parses the text form; the error says what is wrong.
std::optional<std::string> MoveFromText(const std::string& text, TBoardMove& move);

// Every move of the side to move: each of its pieces clicked with nothing lifted, each marked cell
// that a second click would move to; a promoting move once per choice.
std::vector<TBoardMove> ListBoardMoves(const TGame& game);

// Makes the move as two clicks on the boards, the promotion choice answered with move.Promotion
// (Queen when it is -1). Returns an error and leaves the game unchanged when the move is not one
// of ListBoardMoves.
std::optional<std::string> PlayBoardMove(TGame& game, const TBoardMove& move);

// Leaf nodes of the move tree `depth` plies deep.
uint64_t Perft(const TGame& game, int depth);

} // namespace cubrix

// The two cells of the last move, marked on their boards. They are read from the move text when
// there is one (a move on the boards, a row of the saved game) and otherwise from the difference of
// two positions, which is how a move of an online opponent arrives.
#pragma once

#include "UnitType.h"

#include <QString>
#include <array>
#include <optional>

namespace cubrix {

class TGame;

struct TLastMove {
    TCoord From;
    TCoord To;
    friend bool operator==(const TLastMove&, const TLastMove&) = default;
};

// Every cell's piece code, index (Level * 9 + Col) * 9 + Row.
using TPieceGrid = std::array<int, 729>;
TPieceGrid PieceGrid(const TGame& game);

// The first two square texts of a move text ("x Qw I:d1 - I:d4"); none for "Start", "RESING" or a
// text with a single square (a piece lifted but not moved).
std::optional<TLastMove> LastMoveFromText(const QString& moveText);

// One piece that left a cell and the same piece (or a promoted one of its side) that arrived on
// another; several candidates (a jump through the saved game) give none.
std::optional<TLastMove> LastMoveFromChange(const TPieceGrid& before, const TPieceGrid& after);

} // namespace cubrix

// Cell tables the evaluation and the move ordering read instead of walking coordinates: the rays of
// the sliding pieces, the knight's landing cells and the cells a Vexor freezes each cell from.
#pragma once

#include "core/CoreTypes.h"

#include <array>
#include <cstdint>

namespace cubrix::search {

constexpr int DirectionCount = 26;

struct TRay {
    std::array<int16_t, 8> Cells{};
    int8_t Length = 0;
};

struct TCellLines {
    std::array<TRay, DirectionCount> Rays; // the queen's 26 directions; the first 12 are the bishop's
    std::array<int16_t, 24> KnightCells{};
    int8_t KnightCount = 0;
    // The cells from which a Vexor freezes this one (none for a home-zone cell: it is never frozen).
    std::array<int16_t, 3> FrozenFrom{};
    int8_t FrozenFromCount = 0;
};

// Directions 0..11 belong to the bishop, 12..17 to the rook, all 26 to the queen.
constexpr int BishopFirst = 0, BishopLast = 12, RookFirst = 12, RookLast = 18;

// Built before main and never freed; read on every node, so no function-static guard on the way.
extern const TCellLines* const CellLinesTable;

inline const TCellLines& LinesOf(int cell) {
    return CellLinesTable[cell];
}

// Steps along one axis with the middle index not counted (3 + 1 = 5): what the knight and the king do.
constexpr int SkipMiddle(int value, int delta) {
    int next = value + delta;
    if (next == Middle) next += delta > 0 ? 1 : -1;
    return next;
}

} // namespace cubrix::search

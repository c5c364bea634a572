// Tables of the cube computed once: the coordinates of each cell, the middle cross and home zones,
// the 26 line directions, the king's steps and the knight's jumps.
#pragma once

#include "CoreTypes.h"

namespace cubrix::geometry {

struct TDirection {
    int8_t DLevel, DCol, DRow;
    int16_t Step; // the change of the cell index for one step
};

constexpr int DirectionCount = 26;
constexpr int KnightJumpCount = 24;

struct TTables {
    std::array<bool, CellCount> MiddleCross;
    std::array<bool, CellCount> HomeZone;
    std::array<TDirection, DirectionCount> Directions;
    // How many steps a line goes from a cell before it leaves the cube.
    std::array<std::array<int8_t, DirectionCount>, CellCount> LineLength;
    // The king's step targets (the middle index not counted), -1 where a step leaves the cube.
    std::array<std::array<int16_t, DirectionCount>, CellCount> KingStep;
    // A knight's jump: the plain cell (where a Vexor stops it) and the landing cell with index 4 not
    // counted; -1 outside the cube.
    std::array<std::array<int16_t, KnightJumpCount>, CellCount> KnightRaw;
    std::array<std::array<int16_t, KnightJumpCount>, CellCount> KnightLanding;
    // The knight's jumps as (level, column, row) offsets, in the generator's order.
    std::array<std::array<int8_t, 3>, KnightJumpCount> JumpOffsets;
    // The cells of the middle cross in scan order.
    std::array<int16_t, 217> MiddleCells;
};

const TTables& Tables();

// The line directions a slider of this kind moves along.
inline bool SlidesAlong(int kind, const TDirection& d) {
    const int nonZero = (d.DLevel != 0) + (d.DCol != 0) + (d.DRow != 0);
    if (kind == KindRook) return nonZero == 1;
    if (kind == KindBishop) return d.DCol != 0 && d.DRow != 0;
    return kind == KindQueen;
}

} // namespace cubrix::geometry

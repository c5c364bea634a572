// The directions of each colour's pawns: where they step, double-step and take en passant. The pawn
// generators of the literal rules and of the rules core read the same table; each walks it with its
// own code.
#pragma once

#include "UnitType.h"

namespace cubrix {

struct TPawnRules {
    int f, g;                  // row and level direction
    int homeLow, homeHigh;     // its home levels
    int doubleRow, landingRow; // double step
    int epRow, epTargetRow;    // en passant
    int partner;               // whose en-passant marker it reads
    int lowerLevel;            // the lower level of its level pair
};

inline constexpr TPawnRules PawnRules[4] = {
    {-1, +1, 0, 1, 7, 5, 3, 2, Black, 0},  // White
    {+1, +1, 0, 1, 1, 3, 5, 6, White, 0},  // Black
    {-1, -1, 7, 8, 7, 5, 3, 2, Brown, 7},  // Yellow
    {+1, -1, 7, 8, 1, 3, 5, 6, Yellow, 7}, // Brown
};

} // namespace cubrix

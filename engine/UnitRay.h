// The ray test the three sliding pieces share: does a ray of an allowed direction reach the cell?
#pragma once

#include "UnitMove.h"

#include <cstdlib>

namespace cubrix {

enum RaySet { RaysRook, RaysBishop, RaysQueen };

// The target must lie on a straight line: every non-zero axis difference has the same length n.
// For example, (2,0,-2) gives n = 2 and step (1,0,-1). Rook lines change one axis; bishop lines
// must change both Col and Row; the queen accepts both. Every cell strictly between must be empty.
inline bool RayReaches(const TGame& game, const TPiecePlace& place, const TCoord& target, RaySet rays) {
    const int dl = target.Level - place.Level, dc = target.Col - place.Col, dr = target.Row - place.Row;
    const int al = std::abs(dl), ac = std::abs(dc), ar = std::abs(dr);
    const int n = std::max(al, std::max(ac, ar));
    if (n == 0) return false;
    if ((al != 0 && al != n) || (ac != 0 && ac != n) || (ar != 0 && ar != n)) return false;
    const int nonZero = (al != 0) + (ac != 0) + (ar != 0);
    if (rays == RaysRook && nonZero != 1) return false;
    if (rays == RaysBishop && (ac == 0 || ar == 0)) return false;
    const int sl = dl / n, sc = dc / n, sr = dr / n;
    for (int k = 1; k < n; ++k)
        if (game.PieceAt(place.Level + k * sl, place.Col + k * sc, place.Row + k * sr) != NoPiece)
            return false;
    return Admits(game, place.Piece, target);
}

} // namespace cubrix

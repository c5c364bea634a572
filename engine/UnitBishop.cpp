#include "UnitBishop.h"

#include "UnitGame.h"
#include "UnitRay.h"

namespace cubrix {

void TBishop::GetMoves(TMoveCoord& list) {
    // The four diagonals of its own level and the eight space diagonals.
    for (int dl : {0, 1, -1})
        for (int dc : {1, -1})
            for (int dr : {1, -1}) AddRay(dl, dc, dr);
    list = Moves;
}

bool TBishop::Reaches(const TGame& game, const TPiecePlace& place, const TCoord& target) {
    return RayReaches(game, place, target, RaysBishop);
}

} // namespace cubrix

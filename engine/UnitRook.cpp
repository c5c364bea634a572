/*
 * Rook moves follow six straight rays, two along each axis, each stopping at the first occupied
 * cell; Reaches uses the shared ray test.
 */
#include "UnitRook.h"

#include "UnitGame.h"
#include "UnitRay.h"

namespace cubrix {

void TRook::GetMoves(TMoveCoord& list) {
    AddRay(0, 1, 0);
    AddRay(0, -1, 0);
    AddRay(0, 0, 1);
    AddRay(0, 0, -1);
    AddRay(1, 0, 0);
    AddRay(-1, 0, 0);
    list = Moves;
}

bool TRook::Reaches(const TGame& game, const TPiecePlace& place, const TCoord& target) {
    return RayReaches(game, place, target, RaysRook);
}

} // namespace cubrix

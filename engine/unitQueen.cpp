#include "unitQueen.h"

#include "UnitGame.h"
#include "UnitRay.h"

namespace cubrix {

void TQueen::GetMoves(TMoveCoord& list) {
    for (int dl : {0, 1, -1}) // the bishop's twelve
        for (int dc : {1, -1})
            for (int dr : {1, -1}) AddRay(dl, dc, dr);
    AddRay(0, 1, 0); // the rook's six
    AddRay(0, -1, 0);
    AddRay(0, 0, 1);
    AddRay(0, 0, -1);
    AddRay(1, 0, 0);
    AddRay(-1, 0, 0);
    for (int dl : {1, -1}) { // across levels with one of Col and Row
        AddRay(dl, 1, 0);
        AddRay(dl, -1, 0);
        AddRay(dl, 0, 1);
        AddRay(dl, 0, -1);
    }
    list = Moves;
}

bool TQueen::Reaches(const TGame& game, const TPiecePlace& place, const TCoord& target) {
    return RayReaches(game, place, target, RaysQueen);
}

} // namespace cubrix

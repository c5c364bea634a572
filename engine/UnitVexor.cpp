/*
 * Generates a Vexor's targets, which are every empty cell of the middle cross anywhere in the
 * cube, with no line or distance limit.
 */
#include "UnitVexor.h"

#include "UnitGame.h"

namespace cubrix {

void TVexor::GetMoves(TMoveCoord& list) {
    // Every empty cell of the middle cross, however far.
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r)
                if (IsMiddleCross(l, c, r) && Game.PieceAt(l, c, r) == NoPiece) AddTarget(l, c, r);
    list = Moves;
}

bool TVexor::Reaches(const TGame& game, const TPiecePlace& place, const TCoord& target) {
    // Tests a single target by the same rule, and also requires Admits for the piece.
    return IsMiddleCross(target) && game.PieceAt(target) == NoPiece && Admits(game, place.Piece, target);
}

} // namespace cubrix

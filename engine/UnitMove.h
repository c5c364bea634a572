// TMove: the move generator of one piece. Each kind overrides GetMoves; all of them share the
// admission test AddTarget (middle cross, frozen cells, captures and allies).
#pragma once

#include "UnitType.h"

namespace cubrix {

class TGame;

// The admission test of AddTarget for piece `piece` on `cell` of `game`, without storing anything.
bool Admits(const TGame& game, int piece, const TCoord& cell);
// The king's own test: empty cells, and pieces that are neither Vexors, nor own, nor allied.
bool KingAdmits(const TGame& game, int king, const TCoord& cell);
// One step of `delta` (-1, 0, +1) along an axis, index 4 not counted.
inline int StepSkippingMiddle(int v, int delta) {
    const int w = v + delta;
    return (delta != 0 && w == Middle) ? w + delta : w;
}
// A leg of `delta` cells along an axis that goes one cell further when it crosses or lands on index 4.
inline int LegSkippingMiddle(int v, int delta) {
    const int w = v + delta;
    const bool passes = delta > 0 ? (v < Middle && w >= Middle) : (v > Middle && w <= Middle);
    return passes ? w + (delta > 0 ? 1 : -1) : w;
}

class TMove {
  public:
    TMove(const TGame& game, const TPiecePlace& place);
    virtual ~TMove() = default;
    virtual void GetMoves(TMoveCoord& list) = 0;

    int Piece;
    int Level, Col, Row;
    TMoveCoord Moves;

  protected:
    void AddTarget(const TCoord& cell);
    void AddTarget(int level, int col, int row) { AddTarget(TCoord{level, col, row}); }
    // Visits the cells of a ray until it leaves the cube or after the first occupied cell.
    void AddRay(int dLevel, int dCol, int dRow);
    const TGame& Game;
};

} // namespace cubrix

/*
 * Generates king moves as single steps along any mix of the three axes, where a step that lands on
 * index 4 of an axis goes one cell further. GetMoves appends to Moves and copies them out; Reaches
 * applies the same test to one target without storing anything; both end in KingAdmits.
 */
#include "UnitKing.h"

#include "UnitGame.h"

namespace cubrix {

void TKing::GetMoves(TMoveCoord& list) {
    for (int dl = -1; dl <= 1; ++dl)
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr) {
                // The zero step is skipped, so at most 26 cells are tried.
                if (dl == 0 && dc == 0 && dr == 0) continue;
                const TCoord cell{StepSkippingMiddle(Level, dl), StepSkippingMiddle(Col, dc),
                                  StepSkippingMiddle(Row, dr)};
                if (InCube(cell) && KingAdmits(Game, Piece, cell)) Moves.push_back(cell);
            }
    list = Moves;
}

namespace {
// Whether one step of -1, 0 or +1 along an axis goes from v to w.
bool AxisStep(int v, int w) {
    return w == v || w == StepSkippingMiddle(v, 1) || w == StepSkippingMiddle(v, -1);
}
} // namespace

// A target qualifies only when each axis moves by at most one step with index 4 not counted; for
// example, Col 3 to 5 is one step.
bool TKing::Reaches(const TGame& game, const TPiecePlace& place, const TCoord& target) {
    if (target == place.Cell() || !InCube(target)) return false;
    if (!AxisStep(place.Level, target.Level) || !AxisStep(place.Col, target.Col) ||
        !AxisStep(place.Row, target.Row))
        return false;
    return KingAdmits(game, place.Piece, target);
}

} // namespace cubrix

#include "UnitKnight.h"

#include "UnitGame.h"

#include <array>

namespace cubrix {

namespace {
struct Jump {
    int dl, dc, dr;
};

// Two cells along one axis and one along another, in each of the three coordinate planes.
constexpr std::array<Jump, 24> Jumps = {{
    {2, 1, 0}, {2, -1, 0}, {-2, 1, 0}, {-2, -1, 0}, {1, 2, 0}, {1, -2, 0}, {-1, 2, 0}, {-1, -2, 0},
    {2, 0, 1}, {2, 0, -1}, {-2, 0, 1}, {-2, 0, -1}, {1, 0, 2}, {1, 0, -2}, {-1, 0, 2}, {-1, 0, -2},
    {0, 2, 1}, {0, 2, -1}, {0, -2, 1}, {0, -2, -1}, {0, 1, 2}, {0, 1, -2}, {0, -1, 2}, {0, -1, -2},
}};

// The cell a jump reaches: the raw cell when a Vexor stands there (the knight may take it but not
// jump past it), otherwise the landing cell with index 4 not counted. False when the jump is not made.
bool JumpCell(const TGame& game, const TPiecePlace& p, const Jump& j, TCoord& out) {
    const TCoord raw{p.Level + j.dl, p.Col + j.dc, p.Row + j.dr};
    if (!InCube(raw)) return false;
    if (TGame::IsVexor(game.PieceAt(raw))) {
        out = raw;
        return true;
    }
    out = {LegSkippingMiddle(p.Level, j.dl), LegSkippingMiddle(p.Col, j.dc), LegSkippingMiddle(p.Row, j.dr)};
    return InCube(out);
}
} // namespace

void TKnight::GetMoves(TMoveCoord& list) {
    const TPiecePlace place{Piece, Level, Col, Row};
    for (const Jump& j : Jumps) {
        TCoord cell;
        if (JumpCell(Game, place, j, cell)) AddTarget(cell);
    }
    list = Moves;
}

bool TKnight::Reaches(const TGame& game, const TPiecePlace& place, const TCoord& target) {
    for (const Jump& j : Jumps) {
        TCoord cell;
        if (JumpCell(game, place, j, cell) && cell == target) return Admits(game, place.Piece, target);
    }
    return false;
}

} // namespace cubrix

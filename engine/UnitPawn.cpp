#include "UnitPawn.h"

#include "UnitGame.h"
#include "UnitPawnRules.h"

namespace cubrix {

namespace {

// Calls emit(cell) for every target of the pawn, in the generator's order.
template <class Emit> void PawnTargets(const TGame& game, const TPiecePlace& p, Emit&& emit) {
    const int colour = ColourOf(p.Piece);
    const TPawnRules& k = PawnRules[colour];
    const int L = p.Level, C = p.Col, R = p.Row;
    auto add = [&](const TCoord& cell) {
        if (Admits(game, p.Piece, cell)) emit(cell);
    };
    auto empty = [&](const TCoord& cell) { return InCube(cell) && game.PieceAt(cell) == NoPiece; };
    // A step onto an empty cell; over the middle plane it goes one cell further.
    auto step = [&](const TCoord& cell, int dl, int dr) {
        if (empty(cell)) add(cell);
        if (cell.Level == Middle || cell.Row == Middle) {
            const TCoord further{cell.Level + dl, cell.Col, cell.Row + dr};
            if (empty(further)) add(further);
        }
    };
    auto capture = [&](const TCoord& cell) {
        if (!InCube(cell)) return;
        const int t = game.PieceAt(cell);
        if (t != NoPiece && ColourOf(t) != colour) add(cell);
    };

    // 1. Double step from the home rows.
    if ((L == k.homeLow || L == k.homeHigh) && R == k.doubleRow && empty({L, C, R + k.f}))
        step({L, C, k.landingRow}, 0, k.f);
    // 2. One row forward.
    if (InCube(R + k.f)) step({L, C, R + k.f}, 0, k.f);
    // 3. Diagonal captures on its own level.
    for (int d : {-1, 1}) {
        if (!InCube(C + d) || !InCube(R + k.f)) continue;
        capture({L, C + d, R + k.f});
        if (R + k.f == Middle) {
            capture({L, C + d, R + 2 * k.f});
            if (C + d == Middle) capture({L, C + 2 * d, R + 2 * k.f});
        }
    }
    // 4. One level forward, and the diagonal captures there.
    if (InCube(L + k.g)) {
        step({L + k.g, C, R}, k.g, 0);
        for (int d : {-1, 1}) {
            if (!InCube(C + d) || !InCube(R + k.f)) continue;
            capture({L + k.g, C + d, R + k.f});
            if (L + k.g == Middle && R + k.f == Middle) {
                capture({L + 2 * k.g, C + d, R + 2 * k.f});
                if (C + d == Middle) capture({L + 2 * k.g, C + 2 * d, R + 2 * k.f});
            }
        }
    }
    // 5. En passant against the partner's last double step.
    if ((L == 0 || L == 1 || L == 7 || L == 8) && R == k.epRow) {
        const int m = game.EnPassant[k.partner];
        if (m >= 0) {
            const int column = (L == k.lowerLevel) ? m - 9 : m;
            const bool adjacent =
                column == C - 1 || column == C + 1 || (C == 3 && column == 5) || (C == 5 && column == 3);
            if (InCube(column) && adjacent) add({L, column, k.epTargetRow});
        }
    }
}

} // namespace

void TPawn::GetMoves(TMoveCoord& list) {
    PawnTargets(Game, {Piece, Level, Col, Row}, [this](const TCoord& cell) { Moves.push_back(cell); });
    list = Moves;
}

bool TPawn::Reaches(const TGame& game, const TPiecePlace& place, const TCoord& target) {
    bool found = false;
    PawnTargets(game, place, [&](const TCoord& cell) { found = found || cell == target; });
    return found;
}

} // namespace cubrix

/*
 * Builds, once during static initialisation, a per-cell table that the evaluation and move
 * ordering read instead of doing coordinate arithmetic. BuildLines visits every cell and fills in
 * three things: its 26 rays, its knight landings, and, for a freezing cell, a back-reference on
 * each cell it freezes. The direction indices match the bishop and rook bounds declared in the
 * header.
 */
#include "Geometry.h"

#include <array>
#include <vector>

namespace cubrix::search {

namespace {

// Raw two-cell leg with the middle index not counted: 2 -> 5, 3 -> 6, 5 -> 2, 6 -> 3.
int KnightLeg(int value, int delta) {
    const int unit = delta > 0 ? 1 : -1;
    int v = value;
    for (int i = 0; i < (delta > 0 ? delta : -delta); ++i) v = SkipMiddle(v, unit);
    return v;
}

const TCellLines* BuildLines() {
    auto* table = new TCellLines[CellCount];
    std::vector<std::array<int, 3>> directions;
    // These twelve change both column and row, with the level fixed or moving, and they must come
    // first.
    for (int dl : {0, 1, -1}) // bishop: dC = +-1, dR = +-1
        for (int dc : {1, -1})
            for (int dr : {1, -1}) directions.push_back({dl, dc, dr});
    directions.push_back({0, 1, 0});
    directions.push_back({0, -1, 0});
    directions.push_back({0, 0, 1});
    directions.push_back({0, 0, -1});
    directions.push_back({1, 0, 0});
    directions.push_back({-1, 0, 0});
    // These last eight change the level together with exactly one of column or row, so only the
    // queen uses them.
    for (int dl : {1, -1})
        for (int d : {1, -1}) {
            directions.push_back({dl, d, 0});
            directions.push_back({dl, 0, d});
        }
    for (int cell = 0; cell < CellCount; ++cell) {
        TCellLines& lines = table[cell];
        const TCoord at = CoordOf(cell);
        for (int d = 0; d < DirectionCount; ++d) {
            TRay& ray = lines.Rays[d];
            TCoord c = at;
            // A ray steps by plain coordinates, with the middle index included, and stops at the
            // first cell outside the cube.
            for (;;) {
                c = {c.Level + directions[d][0], c.Col + directions[d][1], c.Row + directions[d][2]};
                if (!InCube(c)) break;
                ray.Cells[ray.Length++] = static_cast<int16_t>(CellIndex(c));
            }
        }
        // Six ordered axis pairs times two long-leg signs times two short-leg signs give at most
        // 24 landings, the size of KnightCells. The plain sum and the middle-skipping landing must
        // both stay inside the cube, so from Middle - 1 a +2 leg lands on Middle + 2.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                if (a == b) continue;
                for (int sa : {2, -2})
                    for (int sb : {1, -1}) {
                        std::array<int, 3> raw{at.Level, at.Col, at.Row}, land = raw;
                        raw[a] += sa;
                        raw[b] += sb;
                        if (!InCube(raw[0]) || !InCube(raw[1]) || !InCube(raw[2])) continue;
                        land[a] = KnightLeg(land[a], sa);
                        land[b] = KnightLeg(land[b], sb);
                        if (!InCube(land[0]) || !InCube(land[1]) || !InCube(land[2])) continue;
                        lines.KnightCells[lines.KnightCount++] =
                            static_cast<int16_t>(CellIndex(land[0], land[1], land[2]));
                    }
            }
        // A Vexor on exactly one middle plane freezes the line across that plane.
        const int planes = (at.Level == Middle) + (at.Col == Middle) + (at.Row == Middle);
        // A source has one middle coordinate and its targets have none, so a target collects at
        // most three sources, one per axis, which fits FrozenFrom.
        if (planes == 1)
            for (int l = 0; l < CubeSize; ++l) {
                if (l == Middle) continue;
                TCoord c = at;
                if (at.Col == Middle) c.Col = l;
                if (at.Row == Middle) c.Row = l;
                if (at.Level == Middle) c.Level = l;
                if (IsHomeZone(c.Level, c.Col, c.Row)) continue;
                TCellLines& frozen = table[CellIndex(c)];
                frozen.FrozenFrom[frozen.FrozenFromCount++] = static_cast<int16_t>(cell);
            }
    }
    return table;
}

} // namespace

const TCellLines* const CellLinesTable = BuildLines();

} // namespace cubrix::search

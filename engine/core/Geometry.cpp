/*
 * Builds the cube's lookup tables on the first call to Tables and keeps them for the rest of the
 * program. Build walks every cell in scan order. For each of the 26 directions it records how far
 * the line runs to the edge and where the king's step lands. For each knight jump it records the
 * plain cell and the landing cell that skips the middle index, with -1 for any cell outside the
 * cube.
 */
#include "Geometry.h"

#include "UnitMove.h"

#include <memory>

namespace cubrix::geometry {

namespace {

struct TJump {
    int dl, dc, dr;
};
// In the generator's order: two cells along one axis and one along another, in each coordinate plane.
constexpr std::array<TJump, KnightJumpCount> Jumps = {{
    {2, 1, 0}, {2, -1, 0}, {-2, 1, 0}, {-2, -1, 0}, {1, 2, 0}, {1, -2, 0}, {-1, 2, 0}, {-1, -2, 0},
    {2, 0, 1}, {2, 0, -1}, {-2, 0, 1}, {-2, 0, -1}, {1, 0, 2}, {1, 0, -2}, {-1, 0, 2}, {-1, 0, -2},
    {0, 2, 1}, {0, 2, -1}, {0, -2, 1}, {0, -2, -1}, {0, 1, 2}, {0, 1, -2}, {0, -1, 2}, {0, -1, -2},
}};

std::unique_ptr<TTables> Build() {
    auto tables = std::make_unique<TTables>();
    TTables& t = *tables;
    // The directions run through dl, then dc, then dr from -1 to 1, leaving out (0,0,0). Because
    // the cell index is linear, CellIndex of the offset is the index change for one step: (1,0,0)
    // gives 81 and (0,-1,1) gives -8.
    int d = 0;
    for (int dl = -1; dl <= 1; ++dl)
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (dl != 0 || dc != 0 || dr != 0)
                    t.Directions[d++] = {static_cast<int8_t>(dl), static_cast<int8_t>(dc),
                                         static_cast<int8_t>(dr),
                                         static_cast<int16_t>(CellIndex(dl, dc, dr))};
    for (int j = 0; j < KnightJumpCount; ++j)
        t.JumpOffsets[j] = {static_cast<int8_t>(Jumps[j].dl), static_cast<int8_t>(Jumps[j].dc),
                            static_cast<int8_t>(Jumps[j].dr)};
    int middle = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int l = LevelOf(cell), c = ColOf(cell), r = RowOf(cell);
        t.MiddleCross[cell] = IsMiddleCross(l, c, r);
        t.HomeZone[cell] = IsHomeZone(l, c, r);
        if (t.MiddleCross[cell]) t.MiddleCells[middle++] = static_cast<int16_t>(cell);
        for (int i = 0; i < DirectionCount; ++i) {
            const TDirection& dir = t.Directions[i];
            int n = 0;
            // Counts whole steps that stay inside the cube. For example, from cell (0,0,0) along
            // (1,1,1) the count is 8.
            while (InCube(l + (n + 1) * dir.DLevel) && InCube(c + (n + 1) * dir.DCol) &&
                   InCube(r + (n + 1) * dir.DRow))
                ++n;
            t.LineLength[cell][i] = static_cast<int8_t>(n);
            // Each coordinate is stepped by StepSkippingMiddle, so the king's target is not simply
            // the neighbouring cell.
            const TCoord step{StepSkippingMiddle(l, dir.DLevel), StepSkippingMiddle(c, dir.DCol),
                              StepSkippingMiddle(r, dir.DRow)};
            // -1 marks a step that leaves the cube.
            t.KingStep[cell][i] = InCube(step) ? static_cast<int16_t>(CellIndex(step)) : int16_t{-1};
        }
        for (int j = 0; j < KnightJumpCount; ++j) {
            const TJump& jump = Jumps[j];
            const TCoord raw{l + jump.dl, c + jump.dc, r + jump.dr};
            const TCoord landing{LegSkippingMiddle(l, jump.dl), LegSkippingMiddle(c, jump.dc),
                                 LegSkippingMiddle(r, jump.dr)};
            const bool rawInside = InCube(raw);
            // A landing is recorded only when the plain jump cell is inside the cube as well.
            t.KnightRaw[cell][j] = rawInside ? static_cast<int16_t>(CellIndex(raw)) : int16_t{-1};
            t.KnightLanding[cell][j] =
                rawInside && InCube(landing) ? static_cast<int16_t>(CellIndex(landing)) : int16_t{-1};
        }
    }
    return tables;
}

} // namespace

const TTables& Tables() {
    // A function-local static is built exactly once and the standard makes its initialisation
    // thread-safe. The large table lives on the heap rather than on Build's stack.
    static const std::unique_ptr<TTables> tables = Build();
    return *tables;
}

} // namespace cubrix::geometry

#include "Reach.h"

#include "Geometry.h"
#include "UnitPawnRules.h"

#include <cstdlib>
#include <memory>

namespace cubrix::reach {

namespace {

using geometry::Tables;

// Calls emit(cell) for every target of the pawn `piece` on (L, C, R), in the generator's order. A
// cell may come twice (a diagonal capture that is also the en-passant target); callers that list
// targets skip the repeat.
template <class Emit> void PawnTargets(const TPosition& p, int piece, int L, int C, int R, Emit&& emit) {
    const int colour = ColourOf(piece);
    const TPawnRules& k = PawnRules[colour];
    auto add = [&](int l, int c, int r) {
        const int cell = CellIndex(l, c, r);
        if (Admits(p, piece, cell)) emit(cell);
    };
    auto empty = [&](int l, int c, int r) {
        return InCube(l) && InCube(c) && InCube(r) && p.Piece[CellIndex(l, c, r)] == NoPiece;
    };
    // A step onto an empty cell; over the middle plane it goes one cell further.
    auto step = [&](int l, int c, int r, int dl, int dr) {
        if (empty(l, c, r)) add(l, c, r);
        if (l == Middle || r == Middle) {
            if (empty(l + dl, c, r + dr)) add(l + dl, c, r + dr);
        }
    };
    auto capture = [&](int l, int c, int r) {
        if (!InCube(l) || !InCube(c) || !InCube(r)) return;
        const int t = p.Piece[CellIndex(l, c, r)];
        if (t != NoPiece && ColourOf(t) != colour) add(l, c, r);
    };

    if ((L == k.homeLow || L == k.homeHigh) && R == k.doubleRow && empty(L, C, R + k.f))
        step(L, C, k.landingRow, 0, k.f);
    if (InCube(R + k.f)) step(L, C, R + k.f, 0, k.f);
    for (int d : {-1, 1}) {
        if (!InCube(C + d) || !InCube(R + k.f)) continue;
        capture(L, C + d, R + k.f);
        if (R + k.f == Middle) {
            capture(L, C + d, R + 2 * k.f);
            if (C + d == Middle) capture(L, C + 2 * d, R + 2 * k.f);
        }
    }
    if (InCube(L + k.g)) {
        step(L + k.g, C, R, k.g, 0);
        for (int d : {-1, 1}) {
            if (!InCube(C + d) || !InCube(R + k.f)) continue;
            capture(L + k.g, C + d, R + k.f);
            if (L + k.g == Middle && R + k.f == Middle) {
                capture(L + 2 * k.g, C + d, R + 2 * k.f);
                if (C + d == Middle) capture(L + 2 * k.g, C + 2 * d, R + 2 * k.f);
            }
        }
    }
    if ((L == 0 || L == 1 || L == 7 || L == 8) && R == k.epRow) {
        const int m = p.EnPassant[k.partner];
        if (m >= 0) {
            const int column = (L == k.lowerLevel) ? m - 9 : m;
            const bool adjacent =
                column == C - 1 || column == C + 1 || (C == 3 && column == 5) || (C == 5 && column == 3);
            if (InCube(column) && adjacent) add(L, column, k.epTargetRow);
        }
    }
}

bool RayReaches(const TPosition& p, int piece, int from, int target, int kind) {
    const int dl = LevelOf(target) - LevelOf(from), dc = ColOf(target) - ColOf(from),
              dr = RowOf(target) - RowOf(from);
    const int al = std::abs(dl), ac = std::abs(dc), ar = std::abs(dr);
    const int n = std::max(al, std::max(ac, ar));
    if (n == 0) return false;
    if ((al != 0 && al != n) || (ac != 0 && ac != n) || (ar != 0 && ar != n)) return false;
    const int nonZero = (al != 0) + (ac != 0) + (ar != 0);
    if (kind == KindRook && nonZero != 1) return false;
    if (kind == KindBishop && (ac == 0 || ar == 0)) return false;
    const int step = CellIndex(dl / n, dc / n, dr / n);
    for (int k = 1, cell = from + step; k < n; ++k, cell += step)
        if (p.Piece[cell] != NoPiece) return false;
    return Admits(p, piece, target);
}

// One step of -1, 0 or +1 along an axis from v to w, index 4 not counted.
bool AxisStep(int v, int w) {
    if (w == v) return true;
    const int up = v + 1 == Middle ? v + 2 : v + 1;
    const int down = v - 1 == Middle ? v - 2 : v - 1;
    return w == up || w == down;
}

} // namespace

namespace {

// Calls visit(cell) for every target of the piece on `from` in the generator's order, until visit
// returns true; returns whether it did. A pawn's cell may come twice (see PawnTargets).
template <class Visit> bool VisitTargets(const TPosition& p, int from, Visit&& visit) {
    const auto& g = Tables();
    const int piece = p.Piece[from];
    if (piece == NoPiece) return false;
    switch (KindOf(piece)) {
    case KindVexor:
        for (int16_t cell : g.MiddleCells)
            if (p.Piece[cell] == NoPiece && Admits(p, piece, cell) && visit(cell)) return true;
        return false;
    case KindKing:
        for (int d = 0; d < geometry::DirectionCount; ++d) {
            const int cell = g.KingStep[from][d];
            if (cell >= 0 && KingAdmits(p, piece, cell) && visit(cell)) return true;
        }
        return false;
    case KindQueen:
    case KindRook:
    case KindBishop:
        for (int d = 0; d < geometry::DirectionCount; ++d) {
            if (!geometry::SlidesAlong(KindOf(piece), g.Directions[d])) continue;
            const int step = g.Directions[d].Step;
            int cell = from;
            for (int n = g.LineLength[from][d]; n > 0; --n) {
                cell += step;
                if (Admits(p, piece, cell) && visit(cell)) return true;
                if (p.Piece[cell] != NoPiece) break;
            }
        }
        return false;
    case KindKnight:
        for (int j = 0; j < geometry::KnightJumpCount; ++j) {
            const int raw = g.KnightRaw[from][j];
            if (raw < 0) continue;
            const int cell = IsVexorCode(p.Piece[raw]) ? raw : g.KnightLanding[from][j];
            if (cell >= 0 && Admits(p, piece, cell) && visit(cell)) return true;
        }
        return false;
    default: {
        bool stopped = false;
        PawnTargets(p, piece, LevelOf(from), ColOf(from), RowOf(from),
                    [&](int cell) { stopped = stopped || visit(cell); });
        return stopped;
    }
    }
}

} // namespace

void PseudoTargets(const TPosition& p, int from, TCellList& out) {
    const int first = out.Size();
    const bool pawn = p.Piece[from] != NoPiece && KindOf(p.Piece[from]) == KindPawn;
    VisitTargets(p, from, [&](int cell) {
        if (pawn)
            for (int i = first; i < out.Size(); ++i)
                if (out[i] == cell) return false;
        out.Add(static_cast<int16_t>(cell));
        return false;
    });
}

bool AnyTarget(const TPosition& p, int from, bool (*accept)(const void*, int), const void* context) {
    return VisitTargets(p, from, [&](int cell) { return accept(context, cell); });
}

bool Reaches(const TPosition& p, int piece, int from, int target) {
    const int kind = KindOf(piece);
    if (kind == KindKing || kind == KindKnight || kind == KindPawn) {
        // Their steps and jumps move no coordinate by more than three cells, the middle skipped.
        if (std::abs(LevelOf(target) - LevelOf(from)) > 3 || std::abs(ColOf(target) - ColOf(from)) > 3 ||
            std::abs(RowOf(target) - RowOf(from)) > 3)
            return false;
    }
    switch (kind) {
    case KindVexor:
        return IsMiddleCell(target) && p.Piece[target] == NoPiece && Admits(p, piece, target);
    case KindKing:
        return target != from && AxisStep(LevelOf(from), LevelOf(target)) &&
               AxisStep(ColOf(from), ColOf(target)) && AxisStep(RowOf(from), RowOf(target)) &&
               KingAdmits(p, piece, target);
    case KindQueen:
    case KindRook:
    case KindBishop:
        return RayReaches(p, piece, from, target, kind);
    case KindKnight: {
        const auto& g = Tables();
        for (int j = 0; j < geometry::KnightJumpCount; ++j) {
            const int raw = g.KnightRaw[from][j];
            if (raw < 0) continue;
            const int cell = IsVexorCode(p.Piece[raw]) ? raw : g.KnightLanding[from][j];
            if (cell == target) return Admits(p, piece, target);
        }
        return false;
    }
    default: {
        // Steps, captures and en passant go forward (or stay) on the level and row axes.
        const TPawnRules& k = PawnRules[ColourOf(piece)];
        const int dl = (LevelOf(target) - LevelOf(from)) * k.g, dr = (RowOf(target) - RowOf(from)) * k.f;
        if (dl < 0 || dl > 2 || dr < 0 || dr > 2 || std::abs(ColOf(target) - ColOf(from)) > 2) return false;
        bool found = false;
        PawnTargets(p, piece, LevelOf(from), ColOf(from), RowOf(from),
                    [&](int cell) { found = found || cell == target; });
        return found;
    }
    }
}

namespace {

// For each colour and cell, the cells from which a king, a knight or a pawn of that colour could reach
// the cell on some board, and the lines through it: the candidates of the reverse attack test, each
// confirmed by Reaches.
struct TNearSources {
    std::array<std::array<TCellSet, 4>, CellCount> Cells; // [cell][colour]: one cell's sets side by side
    // The cells on the 26 lines through each cell, where a slider may stand that reaches it.
    std::array<TCellSet, CellCount> Lines;
};

std::unique_ptr<TNearSources> BuildNearSources() {
    auto sources = std::make_unique<TNearSources>();
    const auto& g = Tables();
    for (int from = 0; from < CellCount; ++from) {
        const int l = LevelOf(from), c = ColOf(from), r = RowOf(from);
        auto add = [&](int colour, int to) {
            if (to >= 0) sources->Cells[to][colour].Set(from);
        };
        for (int d = 0; d < geometry::DirectionCount; ++d)
            for (int n = 1, to = from; n <= g.LineLength[from][d]; ++n) {
                to += g.Directions[d].Step;
                sources->Lines[to].Set(from);
            }
        for (int colour = 0; colour < 4; ++colour) {
            for (int d = 0; d < geometry::DirectionCount; ++d) add(colour, g.KingStep[from][d]);
            // A knight stops on the plain cell when a Vexor stands there, else lands further on.
            for (int j = 0; j < geometry::KnightJumpCount; ++j) {
                add(colour, g.KnightRaw[from][j]);
                add(colour, g.KnightLanding[from][j]);
            }
            // A pawn's steps, captures and en passant stay within two rows forward, two levels
            // forward and two columns aside (the middle plane skipped).
            const TPawnRules& k = PawnRules[colour];
            for (int dl : {0, k.g, 2 * k.g})
                for (int dr : {0, k.f, 2 * k.f})
                    for (int dc = -2; dc <= 2; ++dc)
                        if (InCube(l + dl) && InCube(c + dc) && InCube(r + dr))
                            add(colour, CellIndex(l + dl, c + dc, r + dr));
        }
    }
    return sources;
}

const TNearSources& NearSources() {
    static const std::unique_ptr<TNearSources> sources = BuildNearSources();
    return *sources;
}

// A king, knight or pawn moves no coordinate by more than three cells (the middle skipped).
constexpr int ShortReach = 3;

bool IsSliderKind(int kind) {
    return kind == KindQueen || kind == KindRook || kind == KindBishop;
}

// A king, knight or pawn reaches the cell only from a cell of its short reach; each candidate is
// confirmed by Reaches. Calls found(from) for each; stops and returns true as soon as found does.
template <class Found>
bool ScanNearAttackers(const TPosition& p, int cell, int guardColour, int skip, Found&& found) {
    const auto& near = NearSources().Cells[cell];
    // The sources lie within three levels of the cell.
    const int level = LevelOf(cell);
    const int firstWord = std::max(0, level - ShortReach) * CubeSize * CubeSize / 64;
    const int lastWord = (std::min(CubeSize, level + ShortReach + 1) * CubeSize * CubeSize - 1) / 64;
    for (int colour = 0; colour < 4; ++colour) {
        if (colour == guardColour) continue;
        const TCellSet& sources = near[colour];
        const TCellSet& pieces = p.Pieces[colour];
        for (int w = firstWord; w <= lastWord; ++w) {
            for (uint64_t bits = pieces.Words[w] & sources.Words[w]; bits; bits &= bits - 1) {
                const int from = w * 64 + std::countr_zero(bits);
                const int piece = p.Piece[from];
                // The sets are those of the real board: a trial move may have put another piece here.
                if (from == skip || piece == NoPiece || IsSliderKind(KindOf(piece)) || IsVexorCode(piece) ||
                    ColourOf(piece) == guardColour)
                    continue;
                if (Reaches(p, piece, from, cell) && found(from)) return true;
            }
        }
    }
    return false;
}

// A slider reaches the cell only as the first piece along one of its lines: walk outwards from the
// cell instead of asking every enemy piece.
template <class Found>
bool ScanLineAttackers(const TPosition& p, int cell, int guardColour, int skip, Found&& found) {
    const auto& g = Tables();
    for (int d = 0; d < geometry::DirectionCount; ++d) {
        const int step = g.Directions[d].Step;
        int from = cell;
        for (int n = g.LineLength[cell][d]; n > 0; --n) {
            from += step;
            const int piece = p.Piece[from];
            if (piece == NoPiece) continue;
            if (from != skip && IsSliderKind(KindOf(piece)) && ColourOf(piece) != guardColour &&
                Reaches(p, piece, from, cell) && found(from))
                return true;
            break;
        }
    }
    return false;
}

} // namespace

bool Attacked(const TPosition& p, int cell, int guardColour, int skip) {
    const auto any = [](int) { return true; };
    return ScanLineAttackers(p, cell, guardColour, skip, any) ||
           ScanNearAttackers(p, cell, guardColour, skip, any);
}

void Attackers(const TPosition& p, int cell, int guardColour, TCellList& out) {
    const auto add = [&](int from) {
        out.Add(static_cast<int16_t>(from));
        return false;
    };
    ScanLineAttackers(p, cell, guardColour, -1, add);
    ScanNearAttackers(p, cell, guardColour, -1, add);
}

void NearAttackers(const TPosition& p, int cell, int guardColour, TCellList& out) {
    ScanNearAttackers(p, cell, guardColour, -1, [&](int from) {
        out.Add(static_cast<int16_t>(from));
        return false;
    });
}

void Sliders(const TPosition& p, int guardColour, TCellSet& out) {
    for (int colour = 0; colour < 4; ++colour)
        if (colour != guardColour)
            p.Pieces[colour].ForEach([&](int cell) {
                if (IsSliderKind(KindOf(p.Piece[cell]))) out.Set(cell);
            });
}

bool AttackedWithSliders(const TPosition& p, int cell, int guardColour, int skip, const TCellSet& sliders) {
    const TCellSet& lines = NearSources().Lines[cell];
    for (int w = 0; w < 12; ++w) {
        for (uint64_t bits = sliders.Words[w] & lines.Words[w]; bits; bits &= bits - 1) {
            const int from = w * 64 + std::countr_zero(bits);
            const int piece = p.Piece[from];
            // A trial move may have put another piece on a listed cell.
            if (from != skip && piece != NoPiece && IsSliderKind(KindOf(piece)) &&
                ColourOf(piece) != guardColour && Reaches(p, piece, from, cell))
                return true;
        }
    }
    return ScanNearAttackers(p, cell, guardColour, skip, [](int) { return true; });
}

} // namespace cubrix::reach

/*
 * Scores a position for each colour in play by summing, per piece, its kind value, a mobility or
 * frozen adjustment, pawn progress toward promotion and a Vexor-move bonus, then adding a
 * king-safety term. ColourStrengths computes these sums once for all colours, and EvaluateFor
 * combines them into one colour's view, team against team or one against the average of the
 * others. Material gives the plain piece count without the positional terms. The opposing-code
 * table is built once per colour and shared by the mobility and king-safety scans.
 */
#include "Evaluate.h"

#include "Geometry.h"
#include "core/Reach.h"

#include <algorithm>
#include <cstdlib>

namespace cubrix::search {

namespace {

constexpr int MobilityWeight[7] = {0, 0, 1, 2, 2, 3, 0};
constexpr int AttackerWeight[7] = {0, 1, 5, 3, 2, 2, 1};
// Integer division: a frozen piece of value 100 keeps 75.
constexpr int FrozenShare = 4;     // a frozen piece loses a quarter of its value
constexpr int KingPressure = 7;    // per unit of attacker weight near the king
constexpr int FrozenDefender = 15; // an own piece beside the king that cannot move
constexpr int CheckPenalty = 40;
constexpr int KingLost = 3000;

// Steps left along an axis from `from` to `to` with the middle index not counted.
int AxisSteps(int from, int to) {
    // Example: from 2 to 8 is 6 apart; if Middle lies between them, one is taken off, giving 5.
    const int distance = std::abs(to - from);
    const bool crossesMiddle = (from < Middle) != (to < Middle);
    return distance - (crossesMiddle ? 1 : 0);
}

// Pawns move along their row toward the far back row of their start level pair (only on that level)
// and along the levels toward the far end: the fewer steps left, the closer the promotion.
int PawnAdvance(int colour, const TCoord& at) {
    const bool rowForward = colour == Black || colour == Brown; // row +1
    const bool levelUp = colour == White || colour == Black;    // level +1
    const int backRowLevel = levelUp ? 0 : 8;
    const int farLevel = levelUp ? 8 : 0;
    int steps = AxisSteps(at.Level, farLevel);
    // On the back-row level the pawn may also promote along its row, so the nearer of the two
    // goals counts.
    if (at.Level == backRowLevel) steps = std::min(steps, AxisSteps(at.Row, rowForward ? 8 : 0));
    // Seven or more steps left gives 0; two steps left gives advance 5, scored 75, so the bonus
    // grows quadratically near promotion.
    const int advance = std::max(0, 7 - steps);
    return advance * advance * 3;
}

// Whether a piece of this code (by code + 1; none at 0) stands against `colour`: read on every cell
// the mobility and king-safety scans pass, so a table.
using TOpposing = std::array<bool, 4 * 7 + 1>;

TOpposing OpposingCodes(const TPosition& position, int colour) {
    TOpposing opposing{};
    for (int code = 0; code < 4 * 7; ++code) {
        const int other = ColourOf(code);
        // Index 0 stays false, so a lookup never reports an empty cell as opposing; in a team game
        // the ally counts as friendly.
        opposing[code + 1] = other != colour && !(position.Cooperative && other == AllyOf(colour));
    }
    return opposing;
}

int Mobility(const TPosition& position, const TOpposing& opposing, int cell, int kind) {
    const TCellLines& lines = LinesOf(cell);
    int count = 0;
    if (kind == KindKnight) {
        for (int i = 0; i < lines.KnightCount; ++i) {
            const int target = position.At(lines.KnightCells[i]);
            // Knight targets are counted without the middle-cross test that the slider rays apply.
            if (target == NoPiece || opposing[target + 1]) ++count;
        }
        return count;
    }
    // A queen walks from the first bishop direction through to DirectionCount, a rook and a bishop
    // only their own ranges.
    const int first = kind == KindRook ? RookFirst : BishopFirst;
    const int last = kind == KindBishop ? BishopLast : kind == KindRook ? RookLast : DirectionCount;
    for (int d = first; d < last; ++d) {
        const TRay& ray = lines.Rays[d];
        for (int i = 0; i < ray.Length; ++i) {
            const int target = ray.Cells[i];
            const int code = position.At(target);
            if (code == NoPiece) {
                // An empty middle-cross cell is passed over, not counted, because only Vexors may
                // stop there; the ray still continues past it.
                if (!reach::IsMiddleCell(target)) ++count;
                continue;
            }
            if (opposing[code + 1]) ++count;
            // The first piece ends the ray; it adds one only if it could be taken.
            break;
        }
    }
    return count;
}

int KingSafety(const TPosition& position, const TOpposing& opposing, int colour) {
    const int kingCell = position.KingCell[colour];
    // A missing king dominates the score, far below any pressure term.
    if (kingCell < 0) return -KingLost;
    const TCoord king = CoordOf(kingCell);
    int pressure = 0, frozenDefenders = 0;
    // The box spans two cells on each axis, clipped to 0..8; friendly frozen pieces count only
    // within one cell.
    for (int l = std::max(0, king.Level - 2); l <= std::min(8, king.Level + 2); ++l)
        for (int c = std::max(0, king.Col - 2); c <= std::min(8, king.Col + 2); ++c)
            for (int r = std::max(0, king.Row - 2); r <= std::min(8, king.Row + 2); ++r) {
                const int cell = CellIndex(l, c, r);
                const int code = position.At(cell);
                if (code == NoPiece || cell == kingCell) continue;
                if (opposing[code + 1]) {
                    pressure += AttackerWeight[KindOf(code)];
                } else if (ColourOf(code) == colour && KindOf(code) != KindVexor &&
                           position.FrozenForOthers(cell, colour) && std::abs(l - king.Level) <= 1 &&
                           std::abs(c - king.Col) <= 1 && std::abs(r - king.Row) <= 1) {
                    ++frozenDefenders;
                }
            }
    // Example: attackers of weight 3 and 2 and one frozen neighbour give -(5*7) - 15 = -50, or -90
    // in check.
    int score = -pressure * KingPressure - frozenDefenders * FrozenDefender;
    if (position.InCheck[colour]) score -= CheckPenalty;
    return score;
}

int Strength(const TPosition& position, int colour) {
    const TOpposing opposing = OpposingCodes(position, colour);
    int score = 0;
    bool hasVexor = false;
    position.Pieces[colour].ForEach([&](int cell) {
        const int code = position.At(cell);
        const int kind = KindOf(code);
        // A king is never treated as frozen here.
        const bool frozen = kind != KindKing && position.FrozenForOthers(cell, colour);
        score += KindValue[kind];
        if (kind == KindVexor) hasVexor = true;
        // A frozen piece gets no mobility term, only the value cut.
        if (frozen) {
            score -= KindValue[kind] / FrozenShare;
        } else if (MobilityWeight[kind] != 0) {
            score += MobilityWeight[kind] * Mobility(position, opposing, cell, kind);
        }
        if (kind == KindPawn) score += PawnAdvance(colour, CoordOf(cell));
    });
    // The stored Vexor moves count only while the colour still has a Vexor.
    if (hasVexor) score += VexorMoveValue * position.VexorMovesLeft[colour];
    return score + KingSafety(position, opposing, colour);
}

} // namespace

std::array<int, 4> ColourStrengths(const TPosition& position) {
    std::array<int, 4> strengths{};
    for (int colour = 0; colour < 4; ++colour)
        if (InPlay(position, colour)) strengths[colour] = Strength(position, colour);
    return strengths;
}

int EvaluateFor(const TPosition& position, int colour, const std::array<int, 4>& strengths) {
    int own = strengths[colour];
    if (position.Cooperative) own += strengths[AllyOf(colour)];
    int opposing = 0, opponents = 0;
    for (int other = 0; other < 4; ++other) {
        if (other == colour || (position.Cooperative && other == AllyOf(colour))) continue;
        if (!InPlay(position, other)) continue;
        opposing += strengths[other];
        ++opponents;
    }
    // Team play subtracts the full sum of the opponents still in play.
    if (position.Cooperative) return own - opposing; // two against two, or what is left of them
    // Otherwise the average opponent is subtracted: own 5000 against 4000, 4600 and 5200 gives
    // 5000 - 4600 = 400.
    return opponents == 0 ? own : own - opposing / opponents;
}

int Material(const TPosition& position, int colour) {
    int material = 0;
    bool hasVexor = false;
    position.Pieces[colour].ForEach([&](int cell) {
        const int kind = KindOf(position.At(cell));
        material += KindValue[kind];
        hasVexor = hasVexor || kind == KindVexor;
    });
    // Unlike Strength, there is no frozen, mobility, pawn or king-safety term.
    return material + (hasVexor ? VexorMoveValue * position.VexorMovesLeft[colour] : 0);
}

} // namespace cubrix::search

#include "Legality.h"

#include <algorithm>
#include <cstdlib>

#include "Geometry.h"
#include "Reach.h"

namespace cubrix::legality {

using geometry::Tables;
using reach::IsVexorCode;

namespace {
bool IsEnemy(int piece, int guardColour) {
    return piece != NoPiece && !IsVexorCode(piece) && ColourOf(piece) != guardColour;
}
// The pieces that reach the king along a line (kings, knights and pawns are found by their reach).
bool IsSlider(int piece) {
    return KindOf(piece) >= KindQueen && KindOf(piece) <= KindBishop;
}
// The change of the cell index for one step from `from` toward `to`, two cells on one line.
int StepToward(int from, int to) {
    const int dl = LevelOf(to) - LevelOf(from), dc = ColOf(to) - ColOf(from), dr = RowOf(to) - RowOf(from);
    const int n = std::max(std::abs(dl), std::max(std::abs(dc), std::abs(dr)));
    return CellIndex(dl / n, dc / n, dr / n);
}
} // namespace

TGuard::TGuard(const TPosition& position, int guardColour)
    : Board(const_cast<TPosition&>(position)), Colour(guardColour) {
    if (position.KingCount[guardColour] == 0) return;
    KingCell = position.KingCell[guardColour];
    UniqueKing = position.KingCount[guardColour] == 1;
    const int king = KingCell;
    reach::NearAttackers(position, king, guardColour, Checkers);
    // Along each line from the king: an enemy slider first is a checker; one own piece and then an
    // enemy slider that would reach the king is a pin.
    const auto& g = Tables();
    for (int d = 0; d < geometry::DirectionCount; ++d) {
        const int step = g.Directions[d].Step;
        int cell = king, own = -1;
        for (int n = 1; n <= g.LineLength[king][d]; ++n) {
            cell += step;
            const int piece = position.Piece[cell];
            if (piece == NoPiece) continue;
            if (own < 0) {
                if (ColourOf(piece) != guardColour) {
                    if (IsEnemy(piece, guardColour) && IsSlider(piece) &&
                        reach::Reaches(position, piece, cell, king))
                        Checkers.Add(static_cast<int16_t>(cell));
                    break;
                }
                own = cell;
                continue;
            }
            if (IsEnemy(piece, guardColour) && IsSlider(piece) &&
                geometry::SlidesAlong(KindOf(piece), g.Directions[d]) && reach::Admits(position, piece, king))
                Pins.Add({static_cast<int16_t>(own), static_cast<int8_t>(d), static_cast<int8_t>(n)});
            break;
        }
    }
    // Checks by sliders alone: a slider reaches the king over empty cells only, and a moving piece's
    // own cell is not among them, so the move must land on every checker's line (or take it).
    SliderChecksOnly = !Checkers.Empty();
    bool first = true;
    for (int16_t checker : Checkers) {
        if (!IsSlider(position.Piece[checker])) {
            SliderChecksOnly = false;
            break;
        }
        TCellSet line;
        line.Set(checker);
        const int step = StepToward(checker, king);
        for (int cell = checker + step; cell != king; cell += step) line.Set(cell);
        if (first) {
            Resolving = line;
            first = false;
        } else {
            for (int w = 0; w < 12; ++w) Resolving.Words[w] &= line.Words[w];
        }
    }
}

TGuard::TMover TGuard::Describe(int from) const {
    TMover m{from, Board.Piece[from], false, false, -1, 0};
    m.Fast = UniqueKing && m.Piece != NoPiece && ColourOf(m.Piece) == Colour && from != KingCell &&
             KindOf(m.Piece) != KindKing;
    if (!m.Fast) return m;
    for (const TPin& pin : Pins)
        if (pin.Cell == from) {
            m.PinDirection = pin.Direction;
            m.PinLength = pin.Length;
        }
    if (IsVexorCode(m.Piece)) {
        // A Vexor stops a knight's jump on its cell; once it leaves, the jump lands further on.
        const auto& g = Tables();
        const int l = LevelOf(from), c = ColOf(from), r = RowOf(from);
        for (int j = 0; j < geometry::KnightJumpCount && !m.Discovers; ++j) {
            const auto& o = g.JumpOffsets[j];
            const int nl = l - o[0], nc = c - o[1], nr = r - o[2];
            if (!InCube(nl) || !InCube(nc) || !InCube(nr)) continue;
            const int knightCell = CellIndex(nl, nc, nr);
            const int knight = Board.Piece[knightCell];
            if (!IsEnemy(knight, Colour) || KindOf(knight) != KindKnight) continue;
            if (g.KnightLanding[knightCell][j] == KingCell && reach::Admits(Board, knight, KingCell))
                m.Discovers = true;
        }
    }
    return m;
}

bool TGuard::LegalFor(const TMover& m, int to) const {
    if (!m.Fast)
        return UniqueKing && m.Piece != NoPiece && ColourOf(m.Piece) == Colour
                   ? TrialSafe(m.From, m.Piece, to)
                   : GenericSafe(m.From, m.Piece, to);
    if (m.Discovers) return false;
    if (m.PinDirection >= 0) {
        const auto& d = Tables().Directions[m.PinDirection];
        const int dl = LevelOf(to) - LevelOf(KingCell), dc = ColOf(to) - ColOf(KingCell),
                  dr = RowOf(to) - RowOf(KingCell);
        const int n = std::max(std::abs(dl), std::max(std::abs(dc), std::abs(dr)));
        if (n < 1 || n > m.PinLength || dl != n * d.DLevel || dc != n * d.DCol || dr != n * d.DRow)
            return false;
    }
    if (Checkers.Empty()) return true;
    if (SliderChecksOnly) return Resolving.Test(to);
    // In check: every checker must be taken or cut off by the move, tried on the board.
    Board.Piece[m.From] = NoPiece;
    const int8_t old = Board.Piece[to];
    Board.Piece[to] = static_cast<int8_t>(m.Piece);
    bool safe = true;
    for (int16_t checker : Checkers) {
        if (checker == to) continue;
        if (reach::Reaches(Board, Board.Piece[checker], checker, KingCell)) {
            safe = false;
            break;
        }
    }
    Board.Piece[to] = old;
    Board.Piece[m.From] = static_cast<int8_t>(m.Piece);
    return safe;
}

// The own king moving, tested on the trial board.
bool TGuard::TrialSafe(int from, int piece, int to) const {
    if (!SlidersFound) { // from the real board, before the trial hides a captured one
        reach::Sliders(Board, Colour, Sliders);
        SlidersFound = true;
    }
    Board.Piece[from] = NoPiece;
    const int8_t old = Board.Piece[to];
    Board.Piece[to] = static_cast<int8_t>(piece);
    const int king = from == KingCell ? to : KingCell;
    const bool safe = !reach::AttackedWithSliders(Board, king, Colour, to, Sliders);
    Board.Piece[to] = old;
    Board.Piece[from] = static_cast<int8_t>(piece);
    return safe;
}

// No king, several kings, or a piece of another colour tried for this side: the king is the first
// king cell in scan order as the trial board shows it (the target itself when there is none), and the
// moved piece attacks as well when it is an enemy.
bool TGuard::GenericSafe(int from, int piece, int to) const {
    const int kingCode = KingCode(Colour);
    int king = piece == kingCode ? to : CellCount;
    Board.Pieces[Colour].Any([&](int cell) {
        if (cell >= king) return true;
        if (cell != from && cell != to && Board.Piece[cell] == kingCode) {
            king = cell;
            return true;
        }
        return false;
    });
    if (king == CellCount) king = to;
    Board.Piece[from] = NoPiece;
    const int8_t old = Board.Piece[to];
    Board.Piece[to] = static_cast<int8_t>(piece);
    bool safe = !(IsEnemy(piece, Colour) && reach::Reaches(Board, piece, to, king));
    if (safe) {
        for (int colour = 0; colour < 4 && safe; ++colour) {
            if (colour == Colour) continue;
            safe = !Board.Pieces[colour].Any([&](int cell) {
                if (cell == from || cell == to) return false;
                const int p = Board.Piece[cell];
                return !IsVexorCode(p) && reach::Reaches(Board, p, cell, king);
            });
        }
    }
    Board.Piece[to] = old;
    Board.Piece[from] = static_cast<int8_t>(piece);
    return safe;
}

bool TGuard::Legal(int from, int to) const {
    return LegalFor(Describe(from), to);
}

bool TGuard::AnyLegal(int from) const {
    const TMover mover = Describe(from);
    if (mover.Fast && mover.Discovers) return false;
    struct TContext {
        const TGuard* Guard;
        const TMover* Mover;
        bool All;
    } const context{this, &mover, AllLegal(mover)};
    return reach::AnyTarget(
        Board, from,
        [](const void* c, int to) {
            const auto& x = *static_cast<const TContext*>(c);
            return x.All || x.Guard->LegalFor(*x.Mover, to);
        },
        &context);
}

} // namespace cubrix::legality

/*
 * Finds the cells of the last move in one of two ways: by reading the first two squares named in a
 * move text, or by comparing two piece grids that PieceGrid fills cell by cell. Either way the
 * result is a From and To pair, or none when the move cannot be told.
 */
#include "UnitLastMove.h"

#include "UnitGame.h"

#include <QRegularExpression>
#include <vector>

namespace cubrix {

namespace {
std::optional<TCoord> SquareFrom(const QString& level, QChar column, QChar digit) {
    for (int l = 0; l < CubeSize; ++l)
        if (level == QLatin1String(LevelNames[l]))
            return TCoord{l, column.toLatin1() - 'a', 9 - digit.digitValue()};
    return std::nullopt;
}
} // namespace

TPieceGrid PieceGrid(const TGame& game) {
    TPieceGrid grid{};
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r) grid[CellIndex(l, c, r)] = game.Cells[l][c][r].Piece;
    return grid;
}

std::optional<TLastMove> LastMoveFromText(const QString& moveText) {
    static const QRegularExpression square(
        QStringLiteral("\\b(IX|VIII|VII|VI|V|IV|III|II|I):([a-i])([1-9])\\b"));
    std::vector<TCoord> found;
    // Squares after the second are ignored.
    for (auto it = square.globalMatch(moveText); it.hasNext() && found.size() < 2;) {
        const QRegularExpressionMatch m = it.next();
        if (const auto c = SquareFrom(m.captured(1), m.captured(2).front(), m.captured(3).front()))
            found.push_back(*c);
    }
    if (found.size() < 2) return std::nullopt;
    return TLastMove{found[0], found[1]};
}

std::optional<TLastMove> LastMoveFromChange(const TPieceGrid& before, const TPieceGrid& after) {
    std::vector<int> left, arrived;
    for (int i = 0; i < int(before.size()); ++i) {
        // A captured piece's cell changes owner without becoming empty, so it counts as an
        // arrival.
        if (before[i] == after[i]) continue;
        if (after[i] == NoPiece)
            left.push_back(i);
        else
            arrived.push_back(i);
    }
    // A castling moves the king and a rook: the king's move is the one to show.
    if (arrived.size() == 2) std::erase_if(arrived, [&](int i) { return !TGame::IsKing(after[i]); });
    if (arrived.size() != 1) return std::nullopt;
    const int to = arrived.front();
    const int mover = after[to];
    std::optional<int> from;
    for (int i : left) {
        const bool same =
            before[i] == mover || (before[i] % 7 == KindPawn && ColourOf(before[i]) == ColourOf(mover));
        if (!same) continue;
        if (from) return std::nullopt; // two pieces of that kind left their cells
        from = i;
    }
    if (!from) return std::nullopt;
    return TLastMove{CoordOf(*from), CoordOf(to)};
}

} // namespace cubrix

// What a piece reaches on a position: the admission test of a target cell, the targets of each kind
// as the generators list them, and whether one piece reaches one cell.
#pragma once

#include "Position.h"

namespace cubrix::reach {

inline bool IsVexorCode(int code) {
    return code >= 0 && code % 7 == KindVexor;
}

// May `piece` stop on `cell`? The middle cross holds only Vexors and those who take them; with
// freezing enforced no piece enters a cell frozen by another colour; no piece takes its own side's
// pieces or, in a team game, its partner's.
inline bool Admits(const TPosition& p, int piece, int cell);
// The king's own test: empty cells, and pieces that are neither Vexors, nor own, nor allied.
inline bool KingAdmits(const TPosition& p, int king, int cell);

// The targets of the piece on `from` as the generator of its kind lists them (no legality).
void PseudoTargets(const TPosition& p, int from, TCellList& out);
// Whether accept(context, cell) holds for some target of the piece on `from`: the targets are tried in
// the generator's order and the search stops at the first accepted.
bool AnyTarget(const TPosition& p, int from, bool (*accept)(const void*, int), const void* context);
// Whether `target` is among PseudoTargets of `piece` standing on `from` (the cell itself may hold
// another code, as in a trial move).
bool Reaches(const TPosition& p, int piece, int from, int target);
// Whether a piece that is neither a Vexor nor of `guardColour`, other than the one on `skip`, reaches
// `cell`.
bool Attacked(const TPosition& p, int cell, int guardColour, int skip = -1);
// Every such piece that reaches `cell`, added to `out`.
void Attackers(const TPosition& p, int cell, int guardColour, TCellList& out);
// Only the kings, knights and pawns among them (the caller walks the lines itself).
void NearAttackers(const TPosition& p, int cell, int guardColour, TCellList& out);
// The cells of the queens, rooks and bishops not of `guardColour`: found once, they answer Attacked
// for many cells of the same board (or of a trial board that differs in the moved piece only).
void Sliders(const TPosition& p, int guardColour, TCellSet& out);
bool AttackedWithSliders(const TPosition& p, int cell, int guardColour, int skip, const TCellSet& sliders);

// The cells where a pawn of side `side` (2..5) promotes.
inline bool IsPromotionCell(int side, int level, int row) {
    switch (side) {
    case 2:
        return (level == 0 && row == 0) || level == 8;
    case 3:
        return (level == 0 && row == 8) || level == 8;
    case 4:
        return (level == 8 && row == 0) || level == 0;
    case 5:
        return (level == 8 && row == 8) || level == 0;
    default:
        return false;
    }
}

// --- inline ------------------------------------------------------------------------------------------

inline constexpr std::array<bool, CellCount> MiddleCells = [] {
    std::array<bool, CellCount> table{};
    for (int cell = 0; cell < CellCount; ++cell)
        table[cell] = IsMiddleCross(LevelOf(cell), ColOf(cell), RowOf(cell));
    return table;
}();
inline bool IsMiddleCell(int cell) {
    return MiddleCells[cell];
}

inline bool Admits(const TPosition& p, int piece, int cell) {
    const int target = p.Piece[cell];
    if (IsMiddleCell(cell) && !IsVexorCode(piece) && !IsVexorCode(target)) return false;
    const int colour = ColourOf(piece);
    if (!p.MoveToFrozen && p.FrozenForOthers(cell, colour)) return false;
    if (target != NoPiece) {
        if (ColourOf(target) == colour) return false;
        if (p.Cooperative && ColourOf(target) == AllyOf(colour)) return false;
    }
    return true;
}

inline bool KingAdmits(const TPosition& p, int king, int cell) {
    const int target = p.Piece[cell];
    if (target == NoPiece) return true;
    if (IsVexorCode(target) || ColourOf(target) == ColourOf(king)) return false;
    return !(p.Cooperative && ColourOf(target) == AllyOf(ColourOf(king)));
}

} // namespace cubrix::reach

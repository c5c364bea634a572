// The legal moves of the side to move, as the boards allow lifting and marking them.
#include "Legality.h"
#include "Reach.h"
#include "Rules.h"

#include <algorithm>

namespace cubrix {

namespace {

// Returns false as soon as one of the listed columns on the given level and row is attacked for
// guardColour.
bool CastlingPathSafe(const TPosition& p, int guardColour, int level, int row,
                      std::initializer_list<int> cols) {
    for (int col : cols)
        if (reach::Attacked(p, CellIndex(level, col, row), guardColour)) return false;
    return true;
}

// May the boards lift this piece for a move at all?
bool Liftable(const TPosition& p, int cell) {
    const int piece = p.Piece[cell];
    if (piece == NoPiece || p.FrozenForOthers(cell, ColourOf(piece))) return false;
    // A Vexor whose colour has no Vexor moves left cannot be lifted, even when empty cross cells
    // surround it.
    return !(reach::IsVexorCode(piece) && p.VexorMovesLeft[ColourOf(piece)] == 0);
}

} // namespace

// True for a pawn whose target is not a Vexor and lies on a promotion cell. Whether a cell
// promotes depends only on the game status and the target's level and row.
bool PromotesOn(const TPosition& p, int from, int to) {
    const int piece = p.Piece[from];
    return piece != NoPiece && KindOf(piece) == KindPawn && !reach::IsVexorCode(p.Piece[to]) &&
           reach::IsPromotionCell(p.Status, LevelOf(to), RowOf(to));
}

// Filters the piece's pseudo targets with a guard of guardColour, which need not be the piece's
// own colour. Castling targets are not included. The list is empty for a colour outside 0..3 or an
// empty cell.
void LegalTargets(const TPosition& position, int cell, int guardColour, TCellList& targets) {
    targets.Clear();
    if (guardColour < 0 || guardColour > 3 || position.Piece[cell] == NoPiece) return;
    const legality::TGuard guard(position, guardColour);
    TCellList pseudo;
    reach::PseudoTargets(position, cell, pseudo);
    const auto mover = guard.Describe(cell);
    const bool all = guard.AllLegal(mover);
    for (int16_t to : pseudo)
        if (all || guard.LegalFor(mover, to)) targets.Add(to);
}

// A king's castling targets are its rooks' cells. White and Black castle on level 0 and Yellow and
// Brown on level 8. The back row is 8 for White and Yellow and 0 for Black and Brown.
void CastlingTargets(const TPosition& p, int cell, int guardColour, TCellList& targets) {
    targets.Clear();
    const int king = p.Piece[cell];
    if (king == NoPiece || KindOf(king) != KindKing) return;
    const int x = ColourOf(king);
    const int castlingLevel = (x == White || x == Black) ? 0 : 8;
    const int backRow = (x == White || x == Yellow) ? 8 : 0;
    if (LevelOf(cell) != castlingLevel || p.SideState[x] == StateNoCastling) return;
    const int rook = CodeOf(x, KindRook);
    auto at = [&](int c) { return p.Piece[CellIndex(castlingLevel, c, backRow)]; };
    // The wing toward column 0 needs columns 1 to 3 empty and unattacked and is barred by
    // StateShortOnly. The wing toward column 8 needs columns 6 and 7 and is barred by
    // StateLongOnly.
    if (p.SideState[x] != StateShortOnly && at(0) == rook && at(1) == NoPiece && at(2) == NoPiece &&
        at(3) == NoPiece && CastlingPathSafe(p, guardColour, castlingLevel, backRow, {1, 2, 3}))
        targets.Add(static_cast<int16_t>(CellIndex(castlingLevel, 0, backRow)));
    if (p.SideState[x] != StateLongOnly && at(8) == rook && at(6) == NoPiece && at(7) == NoPiece &&
        CastlingPathSafe(p, guardColour, castlingLevel, backRow, {7, 6}))
        targets.Add(static_cast<int16_t>(CellIndex(castlingLevel, 8, backRow)));
}

namespace detail {
// Calls sink once for each liftable piece of the side to move that has a legal target, in the
// order Pieces yields them. Nothing is called when no colour is to move.
void CollectLegalTargets(const TPosition& position, void (*sink)(void*, int, const int16_t*, int),
                         void* context, const TTargetFilter* filter) {
    const int colour = position.ColourToMove();
    if (colour < 0) return;
    const legality::TGuard guard(position, colour);
    TCellList pseudo, castling;
    // Moves the kept cells to the front of the buffer in place and returns how many remain.
    auto kept = [&](int from, int16_t* cells, int count) {
        int write = 0;
        for (int i = 0; i < count; ++i)
            if (filter->Keep(filter->Context, position, from, cells[i])) cells[write++] = cells[i];
        return write;
    };
    position.Pieces[colour].ForEach([&](int from) {
        if (!Liftable(position, from)) return;
        if (filter && filter->SkipVexors && reach::IsVexorCode(position.Piece[from])) return;
        pseudo.Clear();
        reach::PseudoTargets(position, from, pseudo);
        const bool king = KindOf(position.Piece[from]) == KindKing;
        // A king's targets are filtered after the test: whether it lifts at all decides its castling.
        if (filter && !king) {
            pseudo.Truncate(kept(from, pseudo.begin(), pseudo.Size()));
            if (pseudo.Empty()) return;
        }
        // The buffer has room for every cell of the cube plus the two castling cells a king may
        // add.
        int16_t legal[CellCount + 2];
        int count = 0;
        const auto mover = guard.Describe(from);
        // When a piece's leaving lets a knight jump onto the king, none of its targets can be
        // legal, so they are not tried.
        if (mover.Fast && mover.Discovers) return;
        const bool all = guard.AllLegal(mover);
        for (int16_t to : pseudo)
            if (all || guard.LegalFor(mover, to)) legal[count++] = to;
        if (count == 0) return; // nothing marked: the piece does not lift, so no castling either
        if (king) {
            CastlingTargets(position, from, colour, castling);
            for (int16_t to : castling) legal[count++] = to;
            if (filter && (count = kept(from, legal, count)) == 0) return;
        }
        // Targets are sorted by cell index, except a Vexor's, which keep the order PseudoTargets
        // gave them.
        if (!reach::IsVexorCode(position.Piece[from])) std::sort(legal, legal + count);
        sink(context, from, legal, count);
    });
}
} // namespace detail

namespace {

// Returns false when the list overflowed, so the caller knows moves are missing. A promoting pawn
// move becomes one ply per kind from KindQueen to KindPawn, five in all.
bool ListPlies(const TPosition& position, TPlyList& list, const TTargetFilter* filter) {
    list.Clear();
    bool complete = true;
    auto add = [&](int from, const int16_t* to, int count) {
        // Only pawns promote: every other piece's targets go in as they are.
        const bool pawn = KindOf(position.Piece[from]) == KindPawn;
        for (int i = 0; i < count; ++i) {
            if (pawn && PromotesOn(position, from, to[i])) {
                for (int kind = KindQueen; kind <= KindPawn; ++kind)
                    complete &= list.Add(TPly::Move(from, to[i], kind));
            } else {
                complete &= list.Add(TPly::Move(from, to[i]));
            }
        }
    };
    detail::CollectLegalTargets(
        position,
        [](void* context, int from, const int16_t* to, int count) {
            (*static_cast<decltype(add)*>(context))(from, to, count);
        },
        &add, filter);
    return complete;
}

bool TakesOrPromotes(const void*, const TPosition& position, int from, int to) {
    const int target = position.Piece[to];
    // A target holding a piece of the mover's own colour happens only when a king castles onto its
    // rook, and that is not a capture.
    if (target != NoPiece) return ColourOf(target) != ColourOf(position.Piece[from]); // not castling
    return KindOf(position.Piece[from]) == KindPawn && PromotesOn(position, from, to);
}

} // namespace

bool ListLegalPlies(const TPosition& position, TPlyList& list) {
    return ListPlies(position, list, nullptr);
}

bool ListLegalPlies(const TPosition& position, TPlyList& list, const TTargetFilter& filter) {
    return ListPlies(position, list, &filter);
}

bool ListLegalCaptures(const TPosition& position, TPlyList& list) {
    // A Vexor only ever moves to an empty cell of the middle cross: it neither takes nor promotes.
    const TTargetFilter captures{&TakesOrPromotes, nullptr, true};
    return ListPlies(position, list, &captures);
}

bool IsLegalPly(const TPosition& position, const TPly& ply) {
    const int colour = position.ColourToMove();
    if (colour < 0) return false;
    // Resigning and offering a draw pass whenever some colour is to move.
    if (ply.Kind != PlyKind::Move) return true;
    if (ply.From < 0 || ply.From >= CellCount || ply.To < 0 || ply.To >= CellCount) return false;
    const int piece = position.Piece[ply.From];
    if (piece == NoPiece || ColourOf(piece) != colour || !Liftable(position, ply.From)) return false;
    TCellList targets;
    LegalTargets(position, ply.From, colour, targets);
    // When the piece has no ordinary target it does not lift, so castling is not tried either.
    if (targets.Empty()) return false;
    bool found = std::find(targets.begin(), targets.end(), ply.To) != targets.end();
    if (!found && KindOf(piece) == KindKing) {
        CastlingTargets(position, ply.From, colour, targets);
        found = std::find(targets.begin(), targets.end(), ply.To) != targets.end();
    }
    if (!found) return false;
    const bool promotes = PromotesOn(position, ply.From, ply.To);
    // A move that does not promote must carry -1. A promoting move may leave the kind at -1 or
    // name any kind from KindQueen to KindPawn.
    if (!promotes) return ply.Promotion == -1;
    return ply.Promotion == -1 || (ply.Promotion >= KindQueen && ply.Promotion <= KindPawn);
}

} // namespace cubrix

namespace cubrix {

// Returns false when the colour is outside 0..3 or has no king. Otherwise it reports whether the
// recorded king cell is attacked.
bool KingAttacked(const TPosition& position, int colour) {
    if (colour < 0 || colour > 3 || position.KingCount[colour] == 0) return false;
    return reach::Attacked(position, position.KingCell[colour], colour);
}

} // namespace cubrix

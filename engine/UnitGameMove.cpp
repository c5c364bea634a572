// Making a move: lifting rules, ExecuteMove with its steps, and the freezing of cells.
#include "UnitGame.h"
#include "core/Reach.h"

namespace cubrix {

// A piece on a cell frozen only by its own colour may still be lifted. A Vexor whose side has no
// Vexor moves left cannot be lifted.
bool TGame::CanLift(int level, int col, int row) const {
    if (Status == StatusNoGame || Status == StatusOver) return false;
    const int p = PieceAt(level, col, row);
    if (p == NoPiece) return false;
    for (int colour = 0; colour < 4; ++colour)
        if (IsFrozenBy(colour, level, col, row) && ColourOf(p) != colour) return false;
    return !(IsVexor(p) && VexorMovesLeft[ColourOf(p)] == 0);
}

void TGame::ExecuteMove(int level, int col, int row) {
    // With the fast rules and a valid lifted code, the whole move runs on the rules core. The
    // board code below is the reference path.
    if (!ReferenceRules && ValidCode(Lifted.Piece)) {
        ExecuteMoveOnCore(level, col, row);
        return;
    }
    const int m = Lifted.Piece;
    const int l0 = Lifted.Level, c0 = Lifted.Col, r0 = Lifted.Row;
    PromotionBlocked = false;

    // Runs before any cell changes, so the en passant marker is set from the lifted pawn's start
    // cell.
    UpdateEnPassant(row, true);
    int target = PieceAt(level, col, row);
    MoveText += " - " + SquareText(level, col, row);

    // Castling is recognised because the target is the same colour's rook. `m + (KindRook -
    // KindKing)` turns the king's code into that rook's code.
    if (IsKing(m) && target == m + (KindRook - KindKing)) {
        // Castling: the king was moved onto its own rook.
        if (col == 0) {
            SetPiece(level, 2, r0, m);
            SetPiece(level, 3, r0, target);
            SetPiece(level, 0, r0, NoPiece);
            MoveText = "0-0-0 " + MoveText;
        } else {
            SetPiece(level, 7, r0, m);
            SetPiece(level, 6, r0, target);
            SetPiece(level, 8, r0, NoPiece);
            MoveText = "0-0 " + MoveText;
        }
        // The rook was moved, not taken, so clearing the target keeps the "x " prefix off the
        // castling text.
        target = NoPiece;
    } else {
        // En passant: only a diagonal step on the pawn's own level onto an empty cell takes a pawn.
        if (KindOf(m) == KindPawn && level == l0 && col != c0 && target == NoPiece) {
            const bool lightPawn = IsWhite(m) || IsYellow(m);
            bool removed = false;
            // A light pawn leaving row 3 takes a dark pawn on the cell at row + 1 of the target
            // column. For example, a target row of 2 checks row 3. Nothing is removed unless that
            // cell holds a Black or Brown pawn.
            if (lightPawn && r0 == 3 && InCube(row + 1)) {
                const int passed = PieceAt(level, col, row + 1);
                if (passed == CodeOf(Black, KindPawn) || passed == CodeOf(Brown, KindPawn)) {
                    SetPiece(level, col, row + 1, NoPiece);
                    removed = true;
                }
            } else if (!lightPawn && r0 == 5 && InCube(row - 1)) {
                const int passed = PieceAt(level, col, row - 1);
                if (passed == CodeOf(White, KindPawn) || passed == CodeOf(Yellow, KindPawn)) {
                    SetPiece(level, col, row - 1, NoPiece);
                    removed = true;
                }
            }
            if (removed) MoveText = "x " + MoveText;
        }
        // Landing: a piece that takes a Vexor leaves the game with it.
        if (IsVexor(target)) {
            SetPiece(level, col, row, NoPiece);
            PromotionBlocked = true;
        } else {
            SetPiece(level, col, row, m);
        }
        if (IsVexor(m)) --VexorMovesLeft[ColourOf(m)];
        if (target != NoPiece) MoveText = "x " + MoveText;
    }
    // The start cell is emptied last, after landing. For castling, this clears the king's original
    // cell.
    SetPiece(l0, c0, r0, NoPiece);
    CheckPromotion(level, col, row);
    UpdateCastlingRights();
    // The second call clears the partner side's marker, chosen by Status, after the move.
    UpdateEnPassant(row, false);
    GetHost().PlayMoveSound();
}

// The move on the rules core: the promotion choice is asked first and becomes part of the move.
void TGame::ExecuteMoveOnCore(int level, int col, int row) {
    const int from = CellIndex(Lifted.Cell()), to = CellIndex(level, col, row);
    TPosition position = ToPosition();
    // The lifted piece is written into the core position when the cell there does not already hold
    // it.
    if (position.Piece[from] != Lifted.Piece) position.Put(from, Lifted.Piece);
    int promotion = -1;
    // The promotion is asked before the ply is played, so it travels inside the move. A value of
    // -1 means no promotion.
    if (WouldPromote(level, col, row) && IsSideNumber(Status)) {
        const int base = (Status - 2) * 7;
        int code = GetHost().ChoosePromotion(Status);
        if (code < base + KindQueen || code > base + KindPawn) code = base + KindQueen;
        promotion = code - base;
    }
    const TPly ply = TPly::Move(from, to, promotion);
    // A copy of the position before the move is kept so MoveTextOf can compare it with the
    // position after.
    const TPosition before = position;
    TPlayOutcome outcome;
    ExecutePly(position, ply, &outcome);
    // Frozen flags are not taken back here; they are recomputed when the turn changes.
    TakeCells(position, false);
    TakeSideFields(position);
    PromotionBlocked = outcome.VexorTaken;
    MoveText = MoveTextOf(before, ply, outcome);
    GetHost().PlayMoveSound();
}

bool TGame::IsPromotionCell(int side, int level, int row) const {
    return reach::IsPromotionCell(side, level, row);
}

bool TGame::WouldPromote(int level, int col, int row) const {
    // A pawn that takes a Vexor leaves the game with it, so that target never promotes.
    return ValidCode(Lifted.Piece) && KindOf(Lifted.Piece) == KindPawn &&
           !IsVexor(PieceAt(level, col, row)) && IsPromotionCell(Status, level, row);
}

bool TGame::CheckPromotion(int level, int col, int row) {
    if (!ValidCode(Lifted.Piece) || KindOf(Lifted.Piece) != KindPawn || PromotionBlocked) return false;
    if (!IsPromotionCell(Status, level, row)) return false;
    // The side's codes start at (Status - 2) * 7. With Status 3, base is 7. Any answer outside
    // base + KindQueen to base + KindPawn falls back to the queen.
    const int base = (Status - 2) * 7;
    int code = GetHost().ChoosePromotion(Status);
    if (code < base + KindQueen || code > base + KindPawn) code = base + KindQueen;
    SetPiece(level, col, row, code);
    MoveText += " " + ShortName(code);
    return true;
}

void TGame::UpdateCastlingRights() {
    const int m = Lifted.Piece;
    // A king move removes castling for the side in Status, whatever the piece's colour.
    if (IsKing(m)) {
        if (IsSideNumber(Status)) SideState[ColourOfSide(Status)] = StateNoCastling;
        return;
    }
    if (!ValidCode(m) || KindOf(m) != KindRook) return;
    const int colour = ColourOf(m);
    // Only a rook leaving its home level affects castling. A rook from column 0 keeps the short
    // wing, one from column 8 keeps the long wing, and losing the second wing leaves none.
    const int startLevel = (colour == White || colour == Black) ? 0 : 8;
    if (Lifted.Level != startLevel) return;
    int& s = SideState[colour];
    const int c0 = Lifted.Col;
    if (s == StateNoCastling) return;
    if ((s == StateShortOnly && c0 == 8) || (s == StateLongOnly && c0 == 0))
        s = StateNoCastling;
    else if (c0 == 0)
        s = StateShortOnly;
    else if (c0 == 8)
        s = StateLongOnly;
}

void TGame::UpdateEnPassant(int targetRow, bool beforeMove) {
    const int m = Lifted.Piece;
    const int l0 = Lifted.Level, c0 = Lifted.Col, r0 = Lifted.Row;
    // The marker depends on the level. A White pawn from column 4 on level 0 stores 13 (c0 + 9),
    // and one on level 1 stores 4.
    if (ValidCode(m) && KindOf(m) == KindPawn && (l0 == 0 || l0 == 1 || l0 == 7 || l0 == 8)) {
        switch (GuardSide) {
        case 2:
            if (r0 == 7 && targetRow == 5) EnPassant[White] = l0 == 0 ? c0 + 9 : c0;
            break;
        case 3:
            if (r0 == 1 && targetRow == 3) EnPassant[Black] = l0 == 0 ? c0 + 9 : c0;
            break;
        case 4:
            if (r0 == 7 && targetRow == 5) EnPassant[Yellow] = l0 == 7 ? c0 + 9 : c0;
            break;
        case 5:
            if (r0 == 1 && targetRow == 3) EnPassant[Brown] = l0 == 7 ? c0 + 9 : c0;
            break;
        default:
            break;
        }
    }
    if (beforeMove) return;
    // A marker lives until the partner side has made one move.
    switch (Status) {
    case 2:
        EnPassant[Black] = -1;
        break;
    case 3:
        EnPassant[White] = -1;
        break;
    case 4:
        EnPassant[Brown] = -1;
        break;
    case 5:
        EnPassant[Yellow] = -1;
        break;
    default:
        break;
    }
}

// Every cell's frozen flags are rebuilt from the Vexors now on the cube.
void TGame::ComputeFrozen() {
    ClearFrozen();
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r) {
                const int vexor = Cells[l][c][r].Piece;
                if (!IsVexor(vexor)) continue;
                const int colour = ColourOf(vexor);
                auto freeze = [&](int fl, int fc, int fr) {
                    // Home-zone cells, the Vexor's own pieces (including its own cell) and, in
                    // cooperative games, the ally's pieces are never frozen.
                    if (IsHomeZone(fl, fc, fr)) return;
                    const int p = Cells[fl][fc][fr].Piece;
                    if (Cooperative && p != NoPiece && ColourOf(p) == AllyOf(colour)) return;
                    if (p != NoPiece && ColourOf(p) == colour) return;
                    SetFrozenBy(colour, fl, fc, fr, true);
                };
                for (int i = 0; i < CubeSize; ++i) {
                    if (i == Middle) continue;
                    // Each line through the Vexor skips index Middle. A line is used only when the
                    // Vexor's two fixed coordinates are both off Middle.
                    if (l != Middle && r != Middle) freeze(l, i, r);
                    if (l != Middle && c != Middle) freeze(l, c, i);
                    if (c != Middle && r != Middle) freeze(i, c, r);
                }
            }
}

} // namespace cubrix

// The click protocol of the level boards: the filter a click passes and CellAction, which lifts a
// piece, drops the selection or makes the move. Every source of moves goes through here.
#include "UnitGame.h"

namespace cubrix {

bool TGame::ClickCell(int level, int col, int row) {
    if (Status == StatusNoGame || Status == StatusOver) return false;
    if (!InCube(level) || !InCube(col) || !InCube(row)) return false;
    const int p = PieceAt(level, col, row);
    if (GetMark(level, col, row) != 2) {
        for (int colour = 0; colour < 4; ++colour)
            if (IsFrozenBy(colour, level, col, row) && !(p != NoPiece && ColourOf(p) == colour)) return false;
        if (p != NoPiece) {
            GuardSide = SideOfColour(ColourOf(p));
            if (PieceLifted) NextTurn(false);
        }
    }
    CellAction(level, col, row);
    return true;
}

void TGame::CellAction(int level, int col, int row) {
    const TCell cell = GetCell(level, col, row);
    if (PieceLifted) {
        if (cell.Mark != 2) {
            NextTurn(false);
        } else if (Status == GuardSide && (Mode != ModeServer || Status == MySide)) {
            const int moved = Lifted.Piece; // the evaluation of the sides overwrites Lifted
            ExecuteMove(level, col, row);
            FinishMove(true, true);
            GetHost().ShowCellHint(level, col, row, moved, false);
        }
    } else if (Status != StatusOver && cell.Piece != NoPiece) {
        Lifted = {cell.Piece, level, col, row};
        if (IsVexor(cell.Piece) && VexorMovesLeft[ColourOf(cell.Piece)] == 0) return;
        // The fast rules convert the game once for the targets and the castling marks.
        std::optional<TPosition> position;
        if (!ReferenceRules) position = ToPosition();
        if (MarkLegalTargets(position ? &*position : nullptr)) {
            SetMark(level, col, row, 1);
            PieceLifted = true;
            LastMover = Status;
            MoveText = ShortName(cell.Piece) + " " + SquareText(level, col, row);
            GetHost().ShowCellHint(level, col, row, cell.Piece, true);
        }
        MarkCastling(level, col, row, position ? &*position : nullptr);
    }
    GetHost().RefreshView();
}

} // namespace cubrix

namespace cubrix {

bool TGame::MarkLegalTargets(const TPosition* current) {
    if (ReferenceRules) return FilterLegal(GenerateMoves(Lifted), true);
    if (!IsSideNumber(GuardSide) || !ValidCode(Lifted.Piece)) return false;
    const int from = CellIndex(Lifted.Cell());
    std::optional<TPosition> changed;
    if (!current || current->Piece[from] != Lifted.Piece) {
        changed = current ? *current : ToPosition();
        if (changed->Piece[from] != Lifted.Piece) changed->Put(from, Lifted.Piece);
    }
    TCellList targets;
    LegalTargets(changed ? *changed : *current, from, ColourOfSide(GuardSide), targets);
    for (int16_t cell : targets) SetMark(LevelOf(cell), ColOf(cell), RowOf(cell), 2);
    return !targets.Empty();
}

} // namespace cubrix

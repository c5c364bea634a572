/*
 * Holds the admission rules shared by the piece generators, and the TMove helpers that apply them.
 * AddTarget passes each candidate through Admits before appending it to Moves. AddRay walks one
 * direction, calling AddTarget until the cube ends or a piece blocks. The king uses the separate
 * KingAdmits.
 */
#include "UnitMove.h"

#include "UnitGame.h"

namespace cubrix {

bool Admits(const TGame& game, int piece, const TCoord& cell) {
    const int target = game.PieceAt(cell);
    // Ordinary pieces stop on the middle cross only to take a Vexor.
    if (IsMiddleCross(cell) && !TGame::IsVexor(piece) && !TGame::IsVexor(target)) return false;
    // Unless MoveToFrozen is set, a frozen cell blocks every piece whose colour is not among those
    // that froze it; a cell frozen only by the piece's own colour stays open.
    if (!game.MoveToFrozen) {
        const TCell& c = game.Cells[cell.Level][cell.Col][cell.Row];
        for (int colour = 0; colour < 4; ++colour)
            if (c.FrozenBy[colour] && ColourOf(piece) != colour) return false;
    }
    if (target != NoPiece) {
        if (ColourOf(target) == ColourOf(piece)) return false;
        // In a cooperative game the ally's pieces are never taken either.
        if (game.Cooperative && ColourOf(target) == AllyOf(ColourOf(piece))) return false;
    }
    return true;
}

// Unlike Admits, this applies no middle-cross or frozen test, and a Vexor is never a target for
// the king.
bool KingAdmits(const TGame& game, int king, const TCoord& cell) {
    const int target = game.PieceAt(cell);
    if (target == NoPiece) return true;
    if (TGame::IsVexor(target) || ColourOf(target) == ColourOf(king)) return false;
    return !(game.Cooperative && ColourOf(target) == AllyOf(ColourOf(king)));
}

TMove::TMove(const TGame& game, const TPiecePlace& place)
    : Piece(place.Piece), Level(place.Level), Col(place.Col), Row(place.Row), Game(game) {}

void TMove::AddTarget(const TCoord& cell) {
    if (Admits(Game, Piece, cell)) Moves.push_back(cell);
}

void TMove::AddRay(int dLevel, int dCol, int dRow) {
    TCoord c{Level + dLevel, Col + dCol, Row + dRow};
    while (InCube(c)) {
        AddTarget(c);
        // The occupied cell is offered before the ray stops, so a capture ends the ray; Admits
        // refuses the cell when the piece there is own or allied.
        if (Game.PieceAt(c) != NoPiece) break;
        c.Level += dLevel;
        c.Col += dCol;
        c.Row += dRow;
    }
}

} // namespace cubrix

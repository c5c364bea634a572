#include "UnitCellFacts.h"
#include "UnitGame.h"

#include <memory>
#include <stdexcept>

namespace cubrix {

namespace {
std::unique_ptr<TGame> FourSideGame() {
    auto game = std::make_unique<TGame>();
    game->NewGame(TGameOptions{});
    return game;
}

TCoord Find(const TGame& game, int code) {
    TCoord at{-1, -1, -1};
    if (!game.FindPiece(code, at)) throw std::runtime_error("castling: a piece vanished");
    return at;
}

// Makes one castling on an otherwise untouched start position and notes the four cells it uses.
void GatherCastling(TCubeFacts& facts, int colour, bool isLong) {
    auto game = FourSideGame();
    const int king = KingCode(colour);
    const int rook = CodeOf(colour, KindRook);
    const TCoord kingFrom = Find(*game, king);
    const TCoord rookFrom{kingFrom.Level, isLong ? 0 : 8, kingFrom.Row};
    if (game->PieceAt(rookFrom) != rook) throw std::runtime_error("castling: no rook in the corner");
    for (int col : isLong ? std::vector<int>{1, 2, 3} : std::vector<int>{6, 7})
        game->SetPiece(kingFrom.Level, col, kingFrom.Row, NoPiece);
    game->Status = SideOfColour(colour);
    game->ClickCell(kingFrom.Level, kingFrom.Col, kingFrom.Row);
    if (game->GetMark(rookFrom.Level, rookFrom.Col, rookFrom.Row) != 2)
        throw std::runtime_error("castling: the engine does not offer the rook");
    game->ClickCell(rookFrom.Level, rookFrom.Col, rookFrom.Row);
    const TCoord kingTo = Find(*game, king);
    // The moved rook stands where no rook stood before (the other corner keeps its own).
    TCoord rookTo{-1, -1, -1};
    for (int col = 0; col < CubeSize; ++col)
        if (game->PieceAt(kingFrom.Level, col, kingFrom.Row) == rook && col != 0 && col != 8)
            rookTo = {kingFrom.Level, col, kingFrom.Row};
    if (kingTo == kingFrom || !InCube(rookTo)) throw std::runtime_error("castling: the move was not made");
    auto note = [&](const TCoord& c, TCastlingRole role) {
        facts[c.Level][c.Col][c.Row].Castling.push_back({colour, isLong, role});
    };
    if (isLong) note(kingFrom, TCastlingRole::KingStart); // once per king
    note(rookFrom, TCastlingRole::RookStart);
    note(kingTo, TCastlingRole::KingLands);
    note(rookTo, TCastlingRole::RookLands);
}
} // namespace

void GatherCellFacts(TCubeFacts& facts) {
    const auto start = FourSideGame();
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r) {
                TCellFacts& f = facts[l][c][r];
                f.MiddleCross = IsMiddleCross(l, c, r);
                f.StartPiece = start->PieceAt(l, c, r);
                // Each side's start position fills exactly its home zone.
                if (IsHomeZone(l, c, r) && f.StartPiece != NoPiece) f.HomeOf = ColourOf(f.StartPiece);
            }

    for (int colour = 0; colour < 4; ++colour)
        for (bool isLong : {true, false}) GatherCastling(facts, colour, isLong);

    // Promotion: would a pawn of each side moving onto the cell ask for the promotion choice? A pawn
    // reaches a middle-cross cell only by taking a Vexor there, so one stands on such a cell.
    TGame empty;
    empty.NewGame(TGameOptions{});
    empty.ClearPieces();
    for (int colour = 0; colour < 4; ++colour) {
        empty.Status = SideOfColour(colour);
        empty.Lifted = {CodeOf(colour, KindPawn), 0, 0, 0};
        const int opposingVexor = CodeOf((colour + 1) % 4, KindVexor);
        for (int l = 0; l < CubeSize; ++l)
            for (int c = 0; c < CubeSize; ++c)
                for (int r = 0; r < CubeSize; ++r) {
                    if (IsMiddleCross(l, c, r)) empty.SetPiece(l, c, r, opposingVexor);
                    facts[l][c][r].PromotesFor[colour] = empty.WouldPromote(l, c, r);
                    empty.SetPiece(l, c, r, NoPiece);
                }
    }

    // Freezing: a lone Vexor on each middle-cross cell in turn, and the cells it freezes.
    empty.Lifted = {NoPiece, 0, 0, 0};
    const int vexor = CodeOf(White, KindVexor);
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r) {
                if (!IsMiddleCross(l, c, r)) continue;
                empty.SetPiece(l, c, r, vexor);
                empty.ComputeFrozen();
                for (int fl = 0; fl < CubeSize; ++fl)
                    for (int fc = 0; fc < CubeSize; ++fc)
                        for (int fr = 0; fr < CubeSize; ++fr)
                            if (empty.IsFrozenBy(White, fl, fc, fr))
                                facts[fl][fc][fr].FrozenFrom.push_back({l, c, r});
                empty.SetPiece(l, c, r, NoPiece);
            }
}

} // namespace cubrix

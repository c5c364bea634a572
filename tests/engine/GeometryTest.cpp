// Codes, notation, the game object and the start position.
#include "GameFixture.h"

namespace cubrix::test {

// Walks all 729 cells of the 9 × 9 × 9 cube; the home-zone total of 4 × 36 equals the 144 pieces
// the start position puts down, one block of 36 per side.
TEST(Geometry, MiddleCrossAndHomeZones) {
    EXPECT_TRUE(IsMiddleCross(4, 0, 0));
    EXPECT_FALSE(IsMiddleCross(3, 3, 3));
    EXPECT_TRUE(IsMiddleCross(0, 4, 7) && IsHomeZone(0, 4, 7)); // a White Vexor's start cell
    int middle = 0, home = 0;
    for (int l = 0; l < 9; ++l)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) {
                middle += IsMiddleCross(l, c, r);
                home += IsHomeZone(l, c, r);
            }
    EXPECT_EQ(middle, 217);
    EXPECT_EQ(home, 4 * 36);
}

// A square text is level, colon, column and rank: the level as a Roman numeral, the column as a
// letter and the rank as 9 − row, so (3, 4, 4) gives IV, e and 9 − 4 = 5.
TEST(Geometry, SquareTexts) {
    EXPECT_EQ(SquareText(8, 8, 0), "IX:i9");
    EXPECT_EQ(SquareText(0, 0, 8), "I:a1");
    EXPECT_EQ(SquareText(0, 5, 8), "I:f1");
    EXPECT_EQ(SquareText(3, 4, 4), "IV:e5");
    // Each text is refused for one reason: nothing at all, no square, level X, column j, rank 0 or
    // 10, a hyphen for the colon, or a lower-case numeral.
    for (const char* bad : {"", "I:", "X:a1", "I:j1", "I:a0", "I:a10", "IV-e5", "i:a1"}) {
        TCoord c;
        EXPECT_FALSE(ParseSquare(bad, c)) << bad;
    }
    TCoord c;
    // Reading inverts the same mapping: VIII gives level 7, c gives column 2 and rank 7 gives row
    // 9 − 7 = 2.
    ASSERT_TRUE(ParseSquare("VIII:c7", c));
    EXPECT_EQ(c, (TCoord{7, 2, 2}));
}

// Codes 0 ... 27 fall into four blocks of seven, one per side, and OfSide takes the side number
// code / 7 + 2 (code 22 gives side 5); within a block remainder 0 is the Vexor and 1 the King.
// Code -1, an empty cell, belongs to no side.
TEST(Geometry, CodePredicates) {
    EXPECT_FALSE(TGame::OfSide(2, -1));
    EXPECT_FALSE(TGame::IsWhite(-1));
    EXPECT_TRUE(TGame::IsWhite(0));
    EXPECT_FALSE(TGame::OfSide(6, 22));
    for (int code = 0; code < 28; ++code) {
        const int predicates =
            TGame::IsWhite(code) + TGame::IsBlack(code) + TGame::IsYellow(code) + TGame::IsBrown(code);
        EXPECT_EQ(predicates, 1) << code;
        EXPECT_TRUE(TGame::OfSide(code / 7 + 2, code));
        EXPECT_EQ(TGame::IsVexor(code), code % 7 == 0);
        EXPECT_EQ(TGame::IsKing(code), code % 7 == 1);
    }
    for (auto pred :
         {TGame::IsVexor, TGame::IsKing, TGame::IsWhite, TGame::IsBlack, TGame::IsYellow, TGame::IsBrown})
        EXPECT_FALSE(pred(-1));
    // Codes 22 and 27 share the last block, so their names end in the same letter.
    EXPECT_EQ(ShortName(0), "Vw");
    EXPECT_EQ(ShortName(27), "Pr");
    EXPECT_EQ(ShortName(22), "Kr");
}

// The flag selects the Russian texts; status 0 falls back to the same text as status 6.
TEST(Geometry, StatusTexts) {
    EXPECT_EQ(TGame::StatusText(1, false), "Create game");
    EXPECT_EQ(TGame::StatusText(5, true), "Коричневые ходят");
    EXPECT_EQ(TGame::StatusText(6, false), "Game finish");
    EXPECT_EQ(TGame::StatusText(0, false), "Game finish");
}

// A fresh game is at status 1 with an empty cube; Instance() gives one shared object on repeated
// calls, distinct from games built directly.
TEST(GameObject, StartValuesAndInstance) {
    TGame game;
    EXPECT_EQ(game.Status, 1);
    EXPECT_EQ(game.Mode, 0);
    EXPECT_EQ(game.MySide, 2);
    EXPECT_EQ(game.SideState, (std::array<int, 4>{2, 2, 2, 2}));
    EXPECT_EQ(game.GetCell(4, 4, 4), TCell{});
    EXPECT_EQ(&TGame::Instance(), &TGame::Instance());
    EXPECT_NE(&TGame::Instance(), &game);
}

// SetupPosition on a game that NewGame never started clears the cube, so the piece put at (3, 3,
// 3) is gone; a failed FindPiece leaves its out-parameter as it was.
TEST(GameObject, SetupWithNoGameLeavesTheCubeEmpty) {
    TGame game;
    game.SetPiece(3, 3, 3, 5);
    game.SetupPosition();
    TCoord found{9, 9, 9};
    EXPECT_FALSE(game.FindPiece(5, found));
    EXPECT_EQ(found, (TCoord{9, 9, 9})); // left unchanged
}

int CountPieces(const TGame& game) {
    int n = 0;
    for (int l = 0; l < 9; ++l)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) n += game.GetCell(l, c, r).Piece != NoPiece;
    return n;
}

// With default options every piece sits on a home-zone cell and every home-zone cell holds a
// piece.
TEST(GameObject, StartPositionFillsTheHomeZonesExactly) {
    TGame game;
    game.NewGame({});
    EXPECT_EQ(CountPieces(game), 144);
    for (int l = 0; l < 9; ++l)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) {
                const int p = game.GetCell(l, c, r).Piece;
                EXPECT_EQ(p != NoPiece, IsHomeZone(l, c, r)) << SquareText(l, c, r);
                for (bool f : game.GetCell(l, c, r).FrozenBy) EXPECT_FALSE(f); // nothing frozen at the start
            }
    Position p; // square checks on the real start position
    p.game = game;
    EXPECT_EQ(p.At("I:d1"), 2);   // White Queen
    EXPECT_EQ(p.At("I:e1"), 0);   // back-rank Vexor between Queen and King
    EXPECT_EQ(p.At("I:f1"), 1);   // White King
    EXPECT_EQ(p.At("II:e1"), 0);  // Vexors in Col 4 of the pawn rows
    EXPECT_EQ(p.At("I:f9"), 8);   // Black King
    EXPECT_EQ(p.At("IX:f1"), 15); // Yellow King
    EXPECT_EQ(p.At("IX:a9"), 24); // Brown Rook
    EXPECT_EQ(p.At("VIII:h8"), 27);
    EXPECT_EQ(game.MoveText, "Start");
    EXPECT_EQ(game.EnPassant, (std::array<int, 4>{-1, -1, -1, -1}));
}

// An absent side gets state 1 and no pieces, a present one state 2; the Vexor move allowance is
// still set for all four sides.
TEST(GameObject, AbsentSidesAreNotPlaced) {
    TGame game;
    TGameOptions options;
    options.Sides = {true, false, true, false};
    options.VexorMoves = 5;
    game.NewGame(options);
    EXPECT_EQ(CountPieces(game), 72);
    EXPECT_EQ(game.SideState, (std::array<int, 4>{2, 1, 2, 1}));
    EXPECT_EQ(game.VexorMovesLeft, (std::array<int, 4>{5, 5, 5, 5}));

    options.Sides = {false, false, false, false}; // White always plays
    game.NewGame(options);
    EXPECT_EQ(CountPieces(game), 36);
    options.Cooperative = true; // all four sides
    game.NewGame(options);
    EXPECT_EQ(CountPieces(game), 144);
}

// III:c3 is cell (2, 2, 6), so a freeze on the Black King's own cell is ignored, while the empty
// neighbour (2, 3, 6) takes it.
TEST(GameObject, KingsAreNeverFrozen) {
    Position p;
    p.Put("III:c3", 8);
    p.game.SetFrozenBy(White, 2, 2, 6, true);
    EXPECT_FALSE(p.game.IsFrozenBy(White, 2, 2, 6));
    p.game.SetFrozenBy(White, 2, 3, 6, true);
    EXPECT_TRUE(p.game.IsFrozenBy(White, 2, 3, 6));
}

// I:e2 has click targets only in the game that was started.
TEST(GameObject, IndependentGamesShareNothing) {
    TGame a, b;
    a.NewGame({});
    EXPECT_EQ(b.Status, 1);
    EXPECT_EQ(b.GetCell(0, 5, 8).Piece, NoPiece);
    EXPECT_TRUE(ClickTargets(b, "I:e2").empty());
    EXPECT_FALSE(ClickTargets(a, "I:e2").empty());
}

} // namespace cubrix::test

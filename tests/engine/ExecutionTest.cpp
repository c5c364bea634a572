// Making moves: castling, en passant, Vexor captures, promotion, castling rights, markers and freezing.
#include "GameFixture.h"

namespace cubrix::test {

namespace {
// Piece codes are the colour index times seven plus the kind, with Vexor 0, king 1, queen 2, rook
// 3 and pawn 6: the Black king is 7 + 1 = 8, and the raw values used below are 16 = 14 + 2 for a
// Yellow queen and 27 = 21 + 6 for a Brown pawn.
constexpr int Vw = 0, Kw = 1, Qw = 2, Rw = 3, Pw = 6;
constexpr int Vb = 7, Kb = 8, Rb = 10, Nb = 12, Pb = 13;
constexpr int Vy = 14, Ky = 15, Ry = 17, Py = 20;
constexpr int Kr = 22, Rr = 24, Pr = 27;
} // namespace

// One castling per row: the mover's side number, where king and rook start and land, the cell that
// must be empty afterwards and the expected move text.
struct CastlingMove {
    const char* move;
    int side;
    const char* king;
    const char* rook;
    const char* kingAfter;
    const char* rookAfter;
    const char* emptied;
    const char* text;
};

class CastlingMoves : public ::testing::TestWithParam<CastlingMove> {};

TEST_P(CastlingMoves, KingAndRookLandAndRightsEnd) {
    const CastlingMove& tc = GetParam();
    Position p({White, Black, Yellow, Brown}, tc.side, StateBothWings);
    // Side numbers run two above colour indices, so side 2 moves White (colour 0) and side 5 moves
    // Brown (colour 3).
    const int colour = tc.side - 2;
    p.Put(tc.king, KingCode(colour)).Put(tc.rook, CodeOf(colour, KindRook));
    // Each other colour gets its king on a corner of level III or VII, away from the back ranks
    // castled on here, so all four sides keep a king while only the mover has a rook.
    for (int c = 0; c < 4; ++c)
        if (c != colour)
            p.Put(c == White    ? "III:a1"
                  : c == Black  ? "III:i9"
                  : c == Yellow ? "VII:a1"
                                : "VII:i9",
                  KingCode(c));
    // The mover's Vexor goes on column e of its own back rank, between the king on f and the
    // a-side rook, so in long castling the king's path from f to c crosses it.
    p.Put(colour <= Black ? (colour == White ? "I:e1" : "I:e9") : (colour == Yellow ? "IX:e1" : "IX:e9"),
          CodeOf(colour, 0));
    p.Ready();
    Play(p.game, tc.move);
    EXPECT_EQ(p.At(tc.kingAfter), KingCode(colour));
    EXPECT_EQ(p.At(tc.rookAfter), CodeOf(colour, KindRook));
    EXPECT_EQ(p.At(tc.emptied), NoPiece);
    EXPECT_EQ(p.game.MoveText, tc.text);
    // Castling ends both rights at once and leaves the Vexor count at 7.
    EXPECT_EQ(p.game.SideState[colour], StateNoCastling);
    EXPECT_EQ(p.game.VexorMovesLeft[colour], 7);
}

// The move is written from the king's cell to the rook's cell: from f to a puts the king on c and
// the rook on d under 0-0-0, and from f to i puts the king on h and the rook on g under 0-0.
INSTANTIATE_TEST_SUITE_P(
    BothWingsBothEnds, CastlingMoves,
    ::testing::Values(
        CastlingMove{"I:f1-I:a1", 2, "I:f1", "I:a1", "I:c1", "I:d1", "I:a1", "0-0-0 Kw I:f1 - I:a1"},
        CastlingMove{"I:f1-I:i1", 2, "I:f1", "I:i1", "I:h1", "I:g1", "I:i1", "0-0 Kw I:f1 - I:i1"},
        CastlingMove{"I:f9-I:a9", 3, "I:f9", "I:a9", "I:c9", "I:d9", "I:a9", "0-0-0 Kb I:f9 - I:a9"},
        CastlingMove{"IX:f1-IX:i1", 4, "IX:f1", "IX:i1", "IX:h1", "IX:g1", "IX:i1", "0-0 Ky IX:f1 - IX:i1"},
        CastlingMove{"IX:f9-IX:a9", 5, "IX:f9", "IX:a9", "IX:c9", "IX:d9", "IX:a9",
                     "0-0-0 Kr IX:f9 - IX:a9"}));

// The king lands on c1 and the rook on d1, so the Vexor on e1 is passed over, not taken: it keeps
// its cell and the text carries no "x " capture mark.
TEST(Castling, TheBackRankVexorStaysAndNothingIsTaken) {
    Position p({White, Black}, 2, StateBothWings);
    p.Put("I:a1", Rw).Put("I:e1", Vw).Put("I:f1", Kw).Put("IX:f9", Kb).Ready();
    Play(p.game, "I:f1-I:a1");
    EXPECT_EQ(p.At("I:e1"), Vw);
    EXPECT_EQ(p.game.MoveText.find("x "), std::string::npos);
}

// The state before, the move as from and to cells, and the expected state after.
struct RightsCase {
    int state;
    const char* from;
    const char* to;
    int after;
};

class CastlingRights : public ::testing::TestWithParam<RightsCase> {};

TEST_P(CastlingRights, FollowTheRookThatMoved) {
    const RightsCase& tc = GetParam();
    Position p({White, Black}, 2, tc.state);
    p.Put("I:a1", Rw)
        .Put("I:i1", Rw)
        .Put("I:e1", Vw)
        .Put("I:f1", Kw)
        .Put("IX:f9", Kb)
        .Put("III:a1", Rw)
        .Ready();
    Play(p.game, std::string(tc.from) + "-" + tc.to);
    EXPECT_EQ(p.game.SideState[White], tc.after) << tc.from;
}

// The states read as 2 with both rights, 3 with the a-side right gone, 4 with the i-side right
// gone and 5 with none, the value a king move gives. Rights drop one wing at a time: from 3 an
// i-rook move gives 5, an a-rook move stays 3, and a rook on level III changes nothing.
INSTANTIATE_TEST_SUITE_P(Rooks, CastlingRights,
                         ::testing::Values(RightsCase{2, "I:a1", "I:b1", 3}, RightsCase{2, "I:i1", "I:h1", 4},
                                           RightsCase{4, "I:a1", "I:b1", 5}, RightsCase{3, "I:i1", "I:g1", 5},
                                           RightsCase{3, "I:a1", "I:c1", 3},
                                           RightsCase{2, "III:a1", "III:b1", 2},
                                           RightsCase{2, "I:f1", "I:g1", 5}));

// The capture is Black's move, so White's state still reads StateBothWings, yet the king's targets
// drop a1, where the knight now stands, and keep i1.
TEST(Castling, ATakenRookLeavesTheRightsButNotTheMark) {
    Position p({White, Black}, 3, StateBothWings);
    p.Put("I:a1", Rw)
        .Put("I:e1", Vw)
        .Put("I:f1", Kw)
        .Put("I:i1", Rw)
        .Put("II:a3", Nb)
        .Put("IX:f9", Kb)
        .Ready();
    Play(p.game, "II:a3-I:a1"); // the Black knight takes the rook on a1
    EXPECT_EQ(p.game.SideState[White], StateBothWings);
    const auto targets = ClickTargets(p.game, "I:f1");
    EXPECT_FALSE(Has(targets, "I:a1"));
    EXPECT_TRUE(Has(targets, "I:i1"));
}

TEST(EnPassant, LevelsOneAndTwoMarkerAndCapture) {
    Position p({White, Black}, 3);
    p.Put("II:g8", Pb).Put("II:f6", Pw).Put("I:f1", Kw).Put("IX:f9", Kb).Ready();
    Play(p.game, "II:g8-II:g6"); // double step on level II: marker = column
    // Column g is index 6; the cell passed over, II:g7, becomes a capture target for the White
    // pawn on f6.
    EXPECT_EQ(p.game.EnPassant[Black], 6);
    EXPECT_TRUE(Has(ClickTargets(p.game, "II:f6"), "II:g7"));
    Play(p.game, "II:f6-II:g7");
    EXPECT_EQ(p.At("II:g6"), NoPiece);
    EXPECT_EQ(p.At("II:g7"), Pw);
    // The pawn lands on the passed cell g7, the double-stepped pawn on g6 is removed and the
    // marker is cleared to -1.
    EXPECT_EQ(p.game.MoveText, "x Pw II:f6 - II:g7");
    EXPECT_EQ(p.game.EnPassant[Black], -1);
}

TEST(EnPassant, LevelsEightAndNineOverTheMiddleColumn) {
    Position p({Yellow, Brown}, 5);
    p.Put("VIII:f8", Pr).Put("VIII:d6", Py).Put("IX:f1", Ky).Put("I:f9", Kr).Ready();
    Play(p.game, "VIII:f8-VIII:f6"); // Brown on the lower level of its pair: marker = column + 9
    // Column f is index 5, so the marker reads 5 + 9 = 14.
    EXPECT_EQ(p.game.EnPassant[Brown], 5 + 9);
    // Columns d and f are neighbours once the middle column is skipped.
    Play(p.game, "VIII:d6-VIII:f7");
    EXPECT_EQ(p.At("VIII:f6"), NoPiece);
    EXPECT_EQ(p.game.MoveText, "x Py VIII:d6 - VIII:f7");
}

// Black's marker survives Yellow's move in between and is cleared only once White, whose pawn
// could take it, has moved.
TEST(EnPassant, TheMarkerLivesForOneMoveOfThePartner) {
    Position p({White, Black, Yellow}, 3);
    p.Put("II:g8", Pb)
        .Put("II:f6", Pw)
        .Put("I:f1", Kw)
        .Put("IX:f9", Kb)
        .Put("IX:f1", Ky)
        .Put("VII:a1", Py)
        .Ready();
    Play(p.game, "II:g8-II:g6");
    Play(p.game, "VII:a1-VI:a1"); // Yellow moves in between: the marker is still there
    EXPECT_EQ(p.game.EnPassant[Black], 6);
    Play(p.game, "I:f1-I:g1"); // White lets it pass
    EXPECT_EQ(p.game.EnPassant[Black], -1);
}

TEST(EnPassant, AnOrdinaryCaptureTakesNoBystanderPawn) {
    Position p({White, Black}, 2);
    // A White pawn on row 6 (index 3) takes a knight diagonally; a Black pawn stands behind the target.
    p.Put("III:d6", Pw).Put("III:c7", Nb).Put("III:c6", Pb).Put("I:f1", Kw).Put("IX:f9", Kb).Ready();
    Play(p.game, "III:d6-III:c7");
    // There was no double step and c7 is not a passed cell, so the Black pawn behind the target
    // stays.
    EXPECT_EQ(p.At("III:c6"), Pb);
    EXPECT_EQ(p.game.MoveText, "x Pw III:d6 - III:c7");
}

TEST(Capture, AQueenThatTakesAVexorLeavesWithIt) {
    Position p({White, Black}, 2);
    p.Put("III:d7", Qw).Put("III:e8", Vb).Put("I:f1", Kw).Put("IX:f9", Kb).Ready();
    ASSERT_FALSE(p.game.IsFrozenBy(Black, 2, 3, 2)); // the Vexor on two middle planes? no: column e only
    Play(p.game, "III:d7-III:e8");
    // Both the taken Vexor and the queen that took it leave the board, so d7 and e8 are both
    // empty.
    EXPECT_EQ(p.At("III:e8"), NoPiece);
    EXPECT_EQ(p.At("III:d7"), NoPiece);
    EXPECT_EQ(p.game.MoveText, "x Qw III:d7 - III:e8");
    // No Vexor moved, so every side's count stays at 7.
    EXPECT_EQ(p.game.VexorMovesLeft, (std::array<int, 4>{7, 7, 7, 7}));
}

TEST(Vexor, MovesCountDownAndStopAtZero) {
    Position p({White, Black}, 2);
    p.Put("I:e2", Vw).Put("I:f1", Kw).Put("IX:f9", Kb).Put("IX:a9", Pb).Ready();
    // With one move left, the Vexor's step to V:a1 spends it.
    p.game.VexorMovesLeft[White] = 1;
    Play(p.game, "I:e2-V:a1");
    EXPECT_EQ(p.game.VexorMovesLeft[White], 0);
    // Black's pawn step hands the turn back to White, whose Vexor now has no moves left.
    Play(p.game, "IX:a9-IX:a8");
    bool lifted = true;
    EXPECT_TRUE(ClickTargets(p.game, "V:a1", &lifted).empty());
    EXPECT_FALSE(lifted);
    // V:a1 is level index 4, column 0 and row index 9 - 1 = 8, since rows count down from row 9.
    EXPECT_FALSE(p.game.CanLift(4, 0, 8));
}

struct PromotionCase {
    const char* name;
    int side;
    const char* from;
    const char* to;
    bool promotes;
};

class Promotion : public ::testing::TestWithParam<PromotionCase> {};

TEST_P(Promotion, OnTheOpponentsBackRowOrTheFarLevel) {
    const PromotionCase& tc = GetParam();
    Position p({White, Black, Yellow, Brown}, tc.side);
    p.Put("V:a1", NoPiece).Put("III:a1", Kw).Put("III:i9", Kb).Put("VII:a1", Ky).Put("VII:i9", Kr);
    const int colour = tc.side - 2;
    p.Put(tc.from, CodeOf(colour, KindPawn)).Ready();
    const auto moves = MoveTexts(p.game);
    const std::string plain = std::string(tc.from) + "-" + tc.to;
    // A promoting step is listed only with its =N choice and never bare; a plain step is listed
    // only bare.
    EXPECT_EQ(Has(moves, plain + "=N"), tc.promotes) << tc.name;
    EXPECT_EQ(Has(moves, plain), !tc.promotes) << tc.name;
    Play(p.game, tc.promotes ? plain + "=N" : plain);
    EXPECT_EQ(p.At(tc.to), CodeOf(colour, tc.promotes ? KindKnight : KindPawn)) << tc.name;
    if (tc.promotes) {
        // "wbyr"[colour] picks the colour letter, so a White knight ends the text with " Nw".
        const std::string suffix = std::string(" N") + "wbyr"[colour];
        EXPECT_EQ(p.game.MoveText.substr(p.game.MoveText.size() - 3), suffix);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Promotion,
    ::testing::Values(PromotionCase{"white back row of level I", 2, "I:c8", "I:c9", true},
                      PromotionCase{"white row 9 of level II is no promotion", 2, "II:c8", "II:c9", false},
                      PromotionCase{"white reaches level IX", 2, "VIII:c3", "IX:c3", true},
                      PromotionCase{"black back row", 3, "I:c2", "I:c1", true},
                      PromotionCase{"black reaches level IX", 3, "VIII:c7", "IX:c7", true},
                      PromotionCase{"yellow back row of level IX", 4, "IX:c8", "IX:c9", true},
                      PromotionCase{"yellow reaches level I", 4, "II:c3", "I:c3", true},
                      PromotionCase{"brown back row of level IX", 5, "IX:c2", "IX:c1", true},
                      PromotionCase{"brown reaches level I", 5, "II:c7", "I:c7", true}));

TEST(Promotion, APawnThatTakesAVexorLeavesWithoutPromoting) {
    Position p({White, Black}, 2);
    p.Put("VIII:d4", Pw).Put("IX:e5", Vb).Put("I:f1", Kw).Put("I:f9", Kb).Ready();
    const auto moves = MoveTexts(p.game);
    EXPECT_TRUE(Has(moves, "VIII:d4-IX:e5"));
    // Taking a Vexor offers no promotion choice even on level IX: pawn and Vexor both leave, as
    // the queen did above.
    EXPECT_FALSE(Has(moves, "VIII:d4-IX:e5=Q"));
    Play(p.game, "VIII:d4-IX:e5");
    EXPECT_EQ(p.At("IX:e5"), NoPiece);
    EXPECT_EQ(p.game.MoveText, "x Pw VIII:d4 - IX:e5");
}

TEST(Freezing, AVexorOnOnePlaneFreezesItsLine) {
    Position p({White, Black, Yellow});
    p.Put("III:e7", Vb)
        .Put("III:a7", Pw)
        .Put("III:c7", Kw)
        .Put("III:d7", Pb)
        .Put("III:g7", 16)
        .Put("IX:f9", Kb);
    p.Ready();
    // The Vexor on III:e7 stands on the middle column e but not on the middle row, so it freezes
    // row 7 of level III, row index 2, checked cell by cell below.
    EXPECT_TRUE(p.game.IsFrozenBy(Black, 2, 0, 2));  // a White pawn
    EXPECT_FALSE(p.game.IsFrozenBy(Black, 2, 2, 2)); // a king never
    EXPECT_FALSE(p.game.IsFrozenBy(Black, 2, 3, 2)); // its own piece
    EXPECT_TRUE(p.game.IsFrozenBy(Black, 2, 6, 2));  // a Yellow queen
    EXPECT_TRUE(p.game.IsFrozenBy(Black, 2, 8, 2));  // an empty cell
    EXPECT_FALSE(p.game.IsFrozenBy(Black, 2, 4, 2)); // its own middle cell
    EXPECT_FALSE(p.game.IsFrozenBy(Black, 2, 0, 3)); // other lines stay free
    // The frozen pawn can't be lifted and offers no targets.
    EXPECT_FALSE(p.game.CanLift(2, 0, 2));
    EXPECT_TRUE(ClickTargets(p.game, "III:a7").empty());
}

TEST(Freezing, HomeZonesCrossingsAndAllies) {
    TGame start;
    start.NewGame({});
    // In a new game no cell of any level, column or row is frozen for any of the four colours.
    for (int l = 0; l < 9; ++l)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r)
                for (int colour = 0; colour < 4; ++colour) EXPECT_FALSE(start.IsFrozenBy(colour, l, c, r));

    Position crossing;
    crossing.Put("III:e5", Vb).Ready(); // on two middle planes: freezes nothing
    for (int l = 0; l < 9; ++l)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) EXPECT_FALSE(crossing.game.IsFrozenBy(Black, l, c, r));

    Position coop({White, Black, Yellow, Brown});
    coop.game.Cooperative = true;
    // The Brown pawn 27 on a7 and the Yellow pawn on b7 both lie on the Black Vexor's frozen row.
    coop.Put("III:e7", Vb).Put("III:a7", 27).Put("III:b7", Py).Ready();
    EXPECT_FALSE(coop.game.IsFrozenBy(Black, 2, 0, 2)); // Brown is Black's ally
    EXPECT_TRUE(coop.game.IsFrozenBy(Black, 2, 1, 2));
    coop.game.Cooperative = false;
    // Ready runs again after Cooperative is switched off, and then Brown, no longer Black's ally,
    // has its pawn on a7 frozen.
    coop.Ready();
    EXPECT_TRUE(coop.game.IsFrozenBy(Black, 2, 0, 2));
}

TEST(Freezing, FlagsDescribeTheStartOfTheTurn) {
    Position p({White, Black}, 3);
    p.Put("III:e3", Vb).Put("III:a7", Pw).Put("I:f1", Kw).Put("IX:f9", Kb).Ready();
    // With the Vexor on e3 the frozen row is row index 6, so a7 at index 2 is still free.
    EXPECT_FALSE(p.game.IsFrozenBy(Black, 2, 0, 2));
    Play(p.game, "III:e3-III:e7"); // the end of the move recomputes them for White's turn
    EXPECT_TRUE(p.game.IsFrozenBy(Black, 2, 0, 2));
    // Row 3, index 6, which the Vexor has left, is free again.
    EXPECT_FALSE(p.game.IsFrozenBy(Black, 2, 0, 6));
}

} // namespace cubrix::test

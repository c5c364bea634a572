// The store check against the rules engine, without a server: every legal action of a position is
// accepted with the engine's text and mover, on positions that reach castling, promotion, en passant,
// Vexor moves and four sides; changed records are refused.
#include "UnitGame.h"
#include "UnitMoveCheck.h"
#include "UnitMoveList.h"

#include <gtest/gtest.h>

#include <random>

using namespace cubrix;
using cubrix::server::CheckStore;
using cubrix::server::RecordOf;
using cubrix::server::TGameSetup;
using cubrix::server::TStoredRecord;

namespace {

struct TSetupGame {
    TGameSetup Setup;
    TGame Game;
};

TSetupGame NewGame(bool fourSides) {
    TSetupGame g;
    g.Setup.Sides = {true, true, fourSides, fourSides};
    g.Setup.VexorMoves = 7;
    g.Setup.Param = 192;
    TGameOptions options;
    options.Sides = g.Setup.Sides;
    g.Game.Mode = 2;
    g.Game.NewGame(options);
    return g;
}

// Every legal move of the side to move, a resignation, and an offer made before a move.
void ExpectEveryActionAccepted(const TSetupGame& g, const char* what) {
    const auto previous = RecordOf(g.Game).Position;
    const auto moves = ListBoardMoves(g.Game);
    ASSERT_FALSE(moves.empty()) << what;
    for (const TBoardMove& m : moves) {
        TGame after = g.Game;
        ASSERT_FALSE(PlayBoardMove(after, m));
        EXPECT_EQ(CheckStore(previous, g.Setup, RecordOf(after)), std::nullopt)
            << what << " " << MoveToText(m);
    }
    TGame resigned = g.Game;
    resigned.Resign();
    EXPECT_EQ(CheckStore(previous, g.Setup, RecordOf(resigned)), std::nullopt) << what << " resignation";
    TGame offered = g.Game;
    offered.OfferDraw();
    ASSERT_FALSE(PlayBoardMove(offered, moves.back()));
    EXPECT_EQ(CheckStore(previous, g.Setup, RecordOf(offered)), std::nullopt) << what << " offer and move";
}

TEST(MoveCheck, EveryLegalActionIsAccepted) {
    ExpectEveryActionAccepted(NewGame(false), "two-side start");
    // A White pawn waits on II:f6; Black's g-pawn steps twice past it: en passant is among White's moves.
    TSetupGame passing = NewGame(false);
    TCoord f6{};
    ASSERT_TRUE(ParseSquare("II:f6", f6));
    passing.Game.SetPiece(f6.Level, f6.Col, f6.Row, CodeOf(White, KindPawn));
    passing.Game.Status = 3;
    TBoardMove step{};
    ASSERT_FALSE(MoveFromText("II:g8-II:g6", step));
    ASSERT_FALSE(PlayBoardMove(passing.Game, step));
    bool enPassant = false;
    for (const TBoardMove& m : ListBoardMoves(passing.Game)) enPassant |= MoveToText(m) == "II:f6-II:g7";
    EXPECT_TRUE(enPassant);
    ExpectEveryActionAccepted(passing, "en passant");
    TSetupGame middle = NewGame(true);
    std::mt19937 random(11);
    for (int ply = 0; ply < 60 && IsSideNumber(middle.Game.Status); ++ply) {
        const auto moves = ListBoardMoves(middle.Game);
        ASSERT_FALSE(moves.empty());
        PlayBoardMove(middle.Game, moves[random() % moves.size()]);
    }
    ASSERT_TRUE(IsSideNumber(middle.Game.Status));
    ExpectEveryActionAccepted(middle, "four-side middle game");
}

TEST(MoveCheck, CastlingAndPromotionChoices) {
    TSetupGame g = NewGame(false);
    // White's king-side is cleared for castling; a White pawn waits on Black's pawn row with the cell in
    // front of it emptied.
    for (const char* square : {"I:g1", "I:h1", "I:a9", "I:a8"}) {
        TCoord c{};
        ASSERT_TRUE(ParseSquare(square, c));
        g.Game.SetPiece(c.Level, c.Col, c.Row, NoPiece);
    }
    TCoord pawn{};
    ParseSquare("I:a8", pawn);
    g.Game.SetPiece(pawn.Level, pawn.Col, pawn.Row, CodeOf(White, KindPawn));
    g.Game.ComputeFrozen();
    const auto previous = RecordOf(g.Game).Position;
    int castlings = 0, promotions = 0;
    TStoredRecord queen;
    for (const TBoardMove& m : ListBoardMoves(g.Game)) {
        TGame after = g.Game;
        ASSERT_FALSE(PlayBoardMove(after, m));
        castlings += after.MoveText.rfind("0-0", 0) == 0;
        if (m.Promotion >= 0) {
            ++promotions;
            if (m.Promotion == KindQueen && m.To == TCoord{0, 0, 0}) queen = RecordOf(after);
        }
        EXPECT_EQ(CheckStore(previous, g.Setup, RecordOf(after)), std::nullopt) << MoveToText(m);
    }
    EXPECT_GE(castlings, 1);
    EXPECT_GE(promotions, 5);
    ASSERT_EQ(queen.MoveText, "Pw I:a8 - I:a9 Qw");
    // The same promotion with another choice's text, or another piece on the cell, is refused.
    TStoredRecord wrongText = queen;
    wrongText.MoveText = "Pw I:a8 - I:a9 Rw";
    EXPECT_NE(CheckStore(previous, g.Setup, wrongText), std::nullopt);
    TStoredRecord wrongPiece = queen;
    wrongPiece.Position.Levels[0].replace(0, 1, "3"); // a Rook on I:a9 with the Queen's text
    EXPECT_NE(CheckStore(previous, g.Setup, wrongPiece), std::nullopt);
}

TEST(MoveCheck, TheStartRecordIsTheEnginesForTheOptions) {
    TSetupGame g = NewGame(true);
    TStoredRecord start = RecordOf(g.Game);
    start.LastMover = 1;
    start.MoveText.clear();
    EXPECT_EQ(cubrix::server::CheckStart(g.Setup, start), std::nullopt);
    EXPECT_EQ(cubrix::server::StartRecord(g.Setup).Position.Levels, start.Position.Levels);
    TGameSetup fewerVexorMoves = g.Setup;
    fewerVexorMoves.VexorMoves = 5;
    EXPECT_NE(cubrix::server::CheckStart(fewerVexorMoves, start), std::nullopt);
    TGameSetup twoSides = g.Setup;
    twoSides.Sides = {true, true, false, false};
    EXPECT_NE(cubrix::server::CheckStart(twoSides, start), std::nullopt);
    TStoredRecord text = start;
    text.MoveText = "Start";
    EXPECT_NE(cubrix::server::CheckStart(g.Setup, text), std::nullopt);
}

} // namespace

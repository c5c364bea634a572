// The computer opponent's search: mates in one in two-side, team and four-side games, only legal
// answers along random games, the time budget and the stop flag.
#include "Search.h"
#include "Evaluate.h"
#include "Levels.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace cubrix;
using namespace cubrix::search;

namespace {

enum class TGameKind { TwoSides, Team, FourSides };

struct TMateCase {
    const char* Name;
    TGameKind Kind;
    int Mover;  // the knight's colour
    int Victim; // the boxed-in king's colour
    TMultiAlgorithm Algorithm;
};

int Cell(bool mirror, int level, int col, int row) {
    return CellIndex(mirror ? 8 - level : level, col, row);
}

// The victim's king in the corner of its own level, boxed in by its own pawns on all seven
// neighbours; none of those pawns reaches the cell the mover's knight jumps to, so the jump mates.
// Black and Brown pawns differ only in their level direction, hence the mirror for Brown.
TPosition BoxedKing(const TMateCase& c) {
    TPosition position;
    const bool mirror = c.Victim == Brown;
    std::array<bool, 4> sides{};
    sides[c.Mover] = sides[c.Victim] = true;
    if (c.Kind != TGameKind::TwoSides) sides = {true, true, true, true};
    for (int colour = 0; colour < 4; ++colour)
        position.SideState[colour] = sides[colour] ? StateNoCastling : StateAbsent;
    position.VexorMovesLeft = {7, 7, 7, 7};
    position.MoveToFrozen = true;
    position.ShowVexorMoves = true;
    position.Cooperative = c.Kind == TGameKind::Team;
    position.Put(Cell(mirror, 0, 0, 0), KingCode(c.Victim));
    for (int l = 0; l <= 1; ++l)
        for (int col = 0; col <= 1; ++col)
            for (int r = 0; r <= 1; ++r)
                if (l + col + r > 0) position.Put(Cell(mirror, l, col, r), CodeOf(c.Victim, KindPawn));
    position.Put(Cell(mirror, 2, 3, 1), CodeOf(c.Mover, KindKnight));
    // The other kings stand far apart, out of every line of play.
    const int farCells[4] = {CellIndex(3, 8, 8), CellIndex(6, 8, 6), CellIndex(5, 6, 8), CellIndex(3, 6, 6)};
    for (int colour = 0; colour < 4; ++colour)
        if (sides[colour] && colour != c.Victim) position.Put(farCells[colour], KingCode(colour));
    position.Status = static_cast<int8_t>(SideOfColour(c.Mover));
    position.ComputeFrozen();
    return position;
}

class MateInOne : public testing::TestWithParam<TMateCase> {};

TEST_P(MateInOne, TheSearchPlaysTheMate) {
    const TPosition position = BoxedKing(GetParam());
    TSearchLimits limits;
    limits.MaxDepth = 2;
    limits.TimeMs = 20000;
    limits.Multi = GetParam().Algorithm;
    TSearcher searcher(16);
    const TSearchResult result = searcher.Search(position, limits);
    ASSERT_TRUE(result.HasMove);
    ASSERT_TRUE(IsLegalPly(position, result.Best)) << PlyToText(result.Best);
    TPosition after = position;
    MakePly(after, result.Best);
    EXPECT_EQ(after.SideState[GetParam().Victim], StateMated) << PlyToText(result.Best);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, MateInOne,
    testing::Values(
        TMateCase{"WhiteMatesBlack", TGameKind::TwoSides, White, Black, TMultiAlgorithm::BestReply},
        TMateCase{"YellowMatesBrown", TGameKind::TwoSides, Yellow, Brown, TMultiAlgorithm::BestReply},
        TMateCase{"LightAgainstDarkWhite", TGameKind::Team, White, Black, TMultiAlgorithm::BestReply},
        TMateCase{"LightAgainstDarkYellow", TGameKind::Team, Yellow, Brown, TMultiAlgorithm::BestReply},
        TMateCase{"FourSidesBestReply", TGameKind::FourSides, White, Black, TMultiAlgorithm::BestReply},
        TMateCase{"FourSidesParanoid", TGameKind::FourSides, Yellow, Brown, TMultiAlgorithm::Paranoid},
        TMateCase{"FourSidesMaxN", TGameKind::FourSides, White, Black, TMultiAlgorithm::MaxN}),
    [](const testing::TestParamInfo<TMateCase>& info) { return std::string(info.param.Name); });

TEST(MateInOne, TheMatedSideHasNoMoveLeft) {
    // The fixture itself: after the knight's jump the boxed king is mated, before it is not.
    const TMateCase c{"", TGameKind::TwoSides, White, Black, TMultiAlgorithm::BestReply};
    TPosition position = BoxedKing(c);
    // Before the jump the boxed side has moves of its pawns.
    TPosition blackToMove = position;
    blackToMove.Status = static_cast<int8_t>(SideOfColour(Black));
    auto list = std::make_unique<TPlyList>();
    ListLegalPlies(blackToMove, *list);
    EXPECT_FALSE(list->Empty());
    ASSERT_FALSE(PlayPly(position, TPly::Move(CellIndex(2, 3, 1), CellIndex(2, 1, 0))));
    EXPECT_EQ(position.SideState[Black], StateMated);
    EXPECT_EQ(position.Status, StatusOver);
}

struct TRandomGameCase {
    const char* Name;
    std::array<bool, 4> Sides;
    bool Cooperative;
    TMultiAlgorithm Algorithm;
};

class LegalAnswers : public testing::TestWithParam<TRandomGameCase> {};

// Along seeded random games every answer of the search is a legal move of the side to move.
TEST_P(LegalAnswers, AlongRandomGames) {
    const TRandomGameCase& c = GetParam();
    TSearcher searcher(16);
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        std::mt19937_64 random(seed);
        TPosition position = TPosition::Start(c.Sides, 7, true, true, c.Cooperative);
        for (int ply = 0; ply < 60 && position.Status != StatusOver; ++ply) {
            if (ply % 12 == 11) {
                TSearchLimits limits;
                limits.MaxDepth = 2;
                limits.TimeMs = 150;
                limits.Noise = ply % 24 == 11 ? 50 : 0;
                limits.Seed = seed;
                limits.Multi = c.Algorithm;
                const TSearchResult result = searcher.Search(position, limits);
                if (result.HasMove) {
                    EXPECT_TRUE(IsLegalPly(position, result.Best))
                        << "seed " << seed << " ply " << ply << ": " << PlyToText(result.Best);
                } else {
                    auto list = std::make_unique<TPlyList>();
                    ListLegalPlies(position, *list);
                    EXPECT_TRUE(list->Empty()) << "no answer although moves exist";
                }
            }
            TPly ply_;
            if (!RandomPly(position, random, ply_)) ply_ = TPly::Resign();
            ASSERT_FALSE(PlayPly(position, ply_));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, LegalAnswers,
    testing::Values(
        TRandomGameCase{"TwoSides", {true, true, false, false}, false, TMultiAlgorithm::BestReply},
        TRandomGameCase{"LightAgainstDark", {true, true, true, true}, true, TMultiAlgorithm::BestReply},
        TRandomGameCase{"ThreeSides", {true, true, true, false}, false, TMultiAlgorithm::BestReply},
        TRandomGameCase{"FourSidesParanoid", {true, true, true, true}, false, TMultiAlgorithm::Paranoid},
        TRandomGameCase{"FourSidesMaxN", {true, true, true, true}, false, TMultiAlgorithm::MaxN}),
    [](const testing::TestParamInfo<TRandomGameCase>& info) { return std::string(info.param.Name); });

TEST(SearchLimits, AnswersWithinAGenerousBoundOfItsBudget) {
    const TPosition start = TPosition::Start({true, true, true, true}, 7, true, true, false);
    TSearcher searcher(16);
    TSearchLimits limits;
    limits.TimeMs = 300;
    const auto began = std::chrono::steady_clock::now();
    const TSearchResult result = searcher.Search(start, limits);
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_TRUE(result.HasMove);
    EXPECT_LT(took, std::chrono::milliseconds(300 + 2000));
}

TEST(SearchLimits, TheStopFlagEndsTheSearchWithAMove) {
    const TPosition start = TPosition::Start({true, true, false, false}, 7, true, true, false);
    TSearcher searcher(16);
    std::atomic<bool> stop{false};
    TSearchLimits limits;
    limits.TimeMs = 600000;
    limits.Stop = &stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    });
    const auto began = std::chrono::steady_clock::now();
    const TSearchResult result = searcher.Search(start, limits);
    const auto took = std::chrono::steady_clock::now() - began;
    stopper.join();
    EXPECT_TRUE(result.HasMove);
    EXPECT_TRUE(IsLegalPly(start, result.Best));
    EXPECT_LT(took, std::chrono::milliseconds(100 + 2000));
}

// The clock and the stop flag are read every few nodes, leaves included: a search told to stop before
// it starts looks at one handful of nodes and still answers, whichever algorithm it runs.
TEST(SearchLimits, EveryAlgorithmReadsTheStopFlagWithinAFewNodes) {
    struct TCase {
        const char* Name;
        int Sides;
        TMultiAlgorithm Algorithm;
    };
    for (const TCase& c :
         {TCase{"alpha-beta", 2, TMultiAlgorithm::BestReply},
          TCase{"best reply", 4, TMultiAlgorithm::BestReply}, TCase{"paranoid", 4, TMultiAlgorithm::Paranoid},
          TCase{"max-n", 4, TMultiAlgorithm::MaxN}}) {
        const TPosition start =
            TPosition::Start({true, true, c.Sides > 2, c.Sides > 3}, 7, true, true, false);
        TSearcher searcher(16);
        const std::atomic<bool> stop{true};
        TSearchLimits limits;
        limits.TimeMs = 600000;
        limits.Stop = &stop;
        limits.Multi = c.Algorithm;
        const TSearchResult result = searcher.Search(start, limits);
        EXPECT_TRUE(result.HasMove) << c.Name;
        EXPECT_TRUE(IsLegalPly(start, result.Best)) << c.Name;
        EXPECT_LE(result.Nodes, 64u) << c.Name;
    }
}

TEST(SearchLimits, NoAnswerWhenTheGameIsOver) {
    TPosition over = TPosition::Start({true, true, false, false}, 7, true, true, false);
    ASSERT_FALSE(PlayPly(over, TPly::Resign()));
    ASSERT_EQ(over.Status, StatusOver);
    TSearcher searcher(16);
    EXPECT_FALSE(searcher.Search(over, TSearchLimits{}).HasMove);
}

TEST(Levels, GrowInBudgetAndDepth) {
    for (int level = MinLevel + 1; level <= MaxLevel; ++level) {
        EXPECT_GT(LevelLimits(level).TimeMs, LevelLimits(level - 1).TimeMs);
        EXPECT_GT(LevelLimits(level).MaxDepth, LevelLimits(level - 1).MaxDepth);
        EXPECT_LE(LevelLimits(level).Noise, LevelLimits(level - 1).Noise);
    }
    EXPECT_EQ(LevelLimits(MaxLevel).TimeMs, 2000);
}

TEST(Evaluation, MaterialAndFrozenPiecesCount) {
    TPosition position = TPosition::Start({true, true, false, false}, 7, true, true, false);
    // The start is symmetric between White and Black.
    EXPECT_EQ(EvaluateFor(position, White), -EvaluateFor(position, Black));
    // Without its queen White stands worse.
    TPosition noQueen = position;
    noQueen.Clear(CellIndex(0, 3, 8));
    EXPECT_LT(EvaluateFor(noQueen, White), EvaluateFor(position, White) - 500);
    // A used Vexor move costs a little.
    TPosition fewerMoves = position;
    fewerMoves.VexorMovesLeft[White] = 3;
    EXPECT_LT(EvaluateFor(fewerMoves, White), EvaluateFor(position, White));
}

} // namespace

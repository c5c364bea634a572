// The rules core on its own: a pinned perft table, the attack test against every piece asked, and the
// core's moves, texts and positions against the boards' click protocol along random games.
#include "GameFixture.h"
#include "core/Reach.h"

#include <algorithm>
#include <random>

namespace cubrix::test {

namespace {

TGame Started(std::array<bool, 4> sides, bool cooperative, bool freeze, int vexorMoves = 7) {
    TGame game;
    game.Mode = 2;
    TGameOptions options;
    options.Sides = sides;
    options.Cooperative = cooperative;
    options.MoveToFrozen = freeze;
    options.VexorMoves = vexorMoves;
    game.NewGame(options);
    return game;
}

// Small positions, each showing one rule; White to move. White's back row is row 1, Black's row 9.
TGame Castling() {
    Position p({White, Black}, 2, StateBothWings);
    p.Put("I:f1", 1).Put("I:a1", 3).Put("I:i1", 3).Put("I:f9", 8).Put("II:a9", 13);
    return p.Ready().game;
}
TGame EnPassant() {
    Position p({White, Black}, 2);
    p.Put("II:f1", 1).Put("II:c6", 6).Put("II:d6", 13).Put("II:f9", 8);
    p.game.EnPassant[Black] = 3; // the Black pawn went from II:d8 to II:d6
    return p.Ready().game;
}
TGame Promotion() {
    Position p({White, Black}, 2);
    p.Put("II:f1", 1).Put("I:c8", 6).Put("II:f9", 8);
    return p.Ready().game;
}
TGame Frozen() {
    Position p({White, Black}, 2);
    p.Put("III:f1", 1).Put("III:c3", 2).Put("III:g3", 3).Put("V:c3", 7).Put("III:f9", 8);
    return p.Ready().game;
}
TGame Pinned() {
    Position p({White, Black}, 2);
    p.Put("III:f1", 1).Put("III:f3", 3).Put("III:f7", 10).Put("III:a9", 8);
    return p.Ready().game;
}
TGame VexorCapture() {
    Position p({White, Black}, 2);
    p.Put("II:f1", 1).Put("III:c3", 5).Put("V:d3", 7).Put("II:f9", 8);
    return p.Ready().game;
}
// The king's only neighbour is a checking rook: taking it is legal, the cells the rook reaches are not
// (the rook's lines still count for the other steps after the capture was tried).
TGame KingTakesChecker() {
    Position p({White, Black}, 2);
    p.Put("III:f1", 1).Put("III:f2", 10).Put("III:a9", 8);
    return p.Ready().game;
}

struct PerftCase {
    const char* name;
    TGame (*make)();
    int depth;
    uint64_t leaves;
};

} // namespace

class PinnedPerft : public ::testing::TestWithParam<PerftCase> {};

// The counts were computed once with the literal click path (and the depth-1 lists read by hand).
TEST_P(PinnedPerft, CoreCountsTheTable) {
    const PerftCase& tc = GetParam();
    const TGame game = tc.make();
    EXPECT_EQ(PerftPositions(game.ToPosition(), tc.depth), tc.leaves);
    if (tc.depth == 1) {
        TGame literal = game;
        literal.ReferenceRules = true;
        EXPECT_EQ(Perft(literal, 1), tc.leaves) << "the literal path disagrees";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PinnedPerft,
    ::testing::Values(PerftCase{"two_sides_1",
                                [] {
                                    return Started({true, true, false, false}, false, true);
                                },
                                1, 896},
                      PerftCase{"two_sides_2",
                                [] {
                                    return Started({true, true, false, false}, false, true);
                                },
                                2, 802856},
                      PerftCase{"three_sides_1",
                                [] {
                                    return Started({true, true, true, false}, false, true);
                                },
                                1, 880},
                      PerftCase{"three_sides_2",
                                [] {
                                    return Started({true, true, true, false}, false, true);
                                },
                                2, 774440},
                      PerftCase{"four_sides_1",
                                [] {
                                    return Started({true, true, true, true}, false, true);
                                },
                                1, 864},
                      PerftCase{"four_sides_2",
                                [] {
                                    return Started({true, true, true, true}, false, true);
                                },
                                2, 746536},
                      PerftCase{"light_against_dark_1",
                                [] {
                                    return Started({true, true, true, true}, true, true);
                                },
                                1, 864},
                      PerftCase{"light_against_dark_2",
                                [] {
                                    return Started({true, true, true, true}, true, true);
                                },
                                2, 746536},
                      PerftCase{"freeze_off_1",
                                [] {
                                    return Started({true, true, true, true}, false, false);
                                },
                                1, 864},
                      PerftCase{"freeze_off_2",
                                [] {
                                    return Started({true, true, true, true}, false, false);
                                },
                                2, 745816},
                      PerftCase{"castling_1", Castling, 1, 46}, PerftCase{"castling_3", Castling, 3, 29141},
                      PerftCase{"en_passant_1", EnPassant, 1, 20},
                      PerftCase{"en_passant_3", EnPassant, 3, 7822},
                      PerftCase{"promotion_1", Promotion, 1, 23},
                      PerftCase{"promotion_3", Promotion, 3, 9061}, PerftCase{"freezing_1", Frozen, 1, 35},
                      PerftCase{"freezing_3", Frozen, 3, 705970}, PerftCase{"pinned_1", Pinned, 1, 21},
                      PerftCase{"pinned_3", Pinned, 3, 22878},
                      PerftCase{"vexor_capture_1", VexorCapture, 1, 41},
                      PerftCase{"vexor_capture_3", VexorCapture, 3, 354489},
                      PerftCase{"king_takes_checker_1", KingTakesChecker, 1, 13},
                      PerftCase{"king_takes_checker_3", KingTakesChecker, 3, 6418}),
    ParamName);

} // namespace cubrix::test

namespace cubrix::test {

namespace {
struct GameCase {
    const char* name;
    std::array<bool, 4> sides;
    bool cooperative;
    bool freeze;
    unsigned seed;
};
} // namespace

class CoreAlongGames : public ::testing::TestWithParam<GameCase> {};

// Every action, played on the core and as clicks on the boards, gives the same position, text and
// mover; the core's list is the boards' list; the incremental hash equals one computed afresh.
TEST_P(CoreAlongGames, PlaysAsTheBoardsDo) {
    const GameCase& tc = GetParam();
    std::mt19937 random(tc.seed);
    TGame game = Started(tc.sides, tc.cooperative, tc.freeze, 5 + static_cast<int>(tc.seed % 5));
    TPosition position = game.ToPosition();
    int ply = 0;
    for (; ply < 400 && IsSideNumber(game.Status); ++ply) {
        const std::string where = std::string(tc.name) + " ply " + std::to_string(ply);
        TPlyList plies;
        ASSERT_TRUE(ListLegalPlies(position, plies));
        const std::vector<TBoardMove> board = ListBoardMoves(game);
        ASSERT_EQ(static_cast<size_t>(plies.Size()), board.size()) << where;
        for (int i = 0; i < plies.Size(); ++i) ASSERT_EQ(PlyToText(plies[i]), MoveToText(board[i])) << where;
        // The search's shorter list: exactly the moves that take a piece or promote, in the same order.
        TPlyList captures;
        ASSERT_TRUE(ListLegalCaptures(position, captures));
        int next = 0;
        for (const TPly& p : plies) {
            const int target = position.At(p.To);
            const bool takes = target != NoPiece && ColourOf(target) != ColourOf(position.At(p.From));
            if (!takes && p.Promotion < 0) continue;
            ASSERT_LT(next, captures.Size()) << where;
            ASSERT_TRUE(captures[next++] == p) << where << ": " << PlyToText(p);
        }
        ASSERT_EQ(next, captures.Size()) << where;

        TPly ply_;
        // Resignations late, so that games run long; draw offers any time.
        const unsigned roll = random() % 100;
        if (plies.Empty() || (ply > 200 && roll < 2))
            ply_ = TPly::Resign();
        else if (roll == 3 && ply % 3 == 0)
            ply_ = TPly::OfferDraw();
        else
            ply_ = plies[static_cast<int>(random() % plies.Size())];
        ASSERT_TRUE(IsLegalPly(position, ply_)) << where;

        TPlayOutcome outcome;
        ASSERT_FALSE(PlayPly(position, ply_, &outcome).has_value()) << where;
        if (ply_.Kind == PlyKind::Resign) {
            game.Resign();
        } else if (ply_.Kind == PlyKind::OfferDraw) {
            game.OfferDraw();
        } else {
            TBoardMove move;
            ASSERT_FALSE(MoveFromText(PlyToText(ply_), move).has_value());
            ASSERT_FALSE(PlayBoardMove(game, move).has_value()) << where;
        }
        ASSERT_TRUE(game.ToPosition() == position) << where << " after " << PlyToText(ply_);
        if (ply_.Kind != PlyKind::OfferDraw) {
            EXPECT_EQ(outcome.MoveText, game.MoveText) << where;
            EXPECT_EQ(outcome.LastMover, game.LastMover) << where;
        }
        TPosition fresh = position;
        fresh.Rebuild();
        ASSERT_EQ(fresh.PieceHash, position.PieceHash) << where;
        ASSERT_EQ(fresh.Pieces, position.Pieces) << where;
        ASSERT_EQ(fresh.KingCell, position.KingCell) << where;
    }
    EXPECT_GT(ply, 150) << "the game ended too soon to cover much";
}

INSTANTIATE_TEST_SUITE_P(
    Games, CoreAlongGames,
    ::testing::Values(GameCase{"two_sides", {true, true, false, false}, false, true, 21},
                      GameCase{"three_sides_no_freeze", {true, true, true, false}, false, false, 22},
                      GameCase{"four_sides", {true, true, true, true}, false, true, 23},
                      GameCase{"four_sides_no_freeze", {true, true, true, true}, false, false, 24},
                      GameCase{"light_against_dark", {true, true, true, true}, true, true, 25},
                      GameCase{"white_and_yellow", {true, false, true, false}, false, true, 26}),
    ParamName);

// An illegal action leaves the position as it was and says why.
TEST(CoreRules, RefusesIllegalMovesAndChangesNothing) {
    const TGame game = Started({true, true, false, false}, false, true);
    TPosition position = game.ToPosition();
    const TPosition before = position;
    struct {
        const char* text;
    } cases[] = {{"I:c2-I:c5"}, {"I:a1-I:a2"}, {"I:c8-I:c6"}, {"I:c2-I:c4=Q"}, {"IX:a1-IX:a2"}};
    for (const auto& c : cases) {
        TPly ply = TPly::Resign();
        ASSERT_FALSE(PlyFromText(c.text, ply).has_value()) << c.text;
        const auto error = PlayPly(position, ply);
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_NE(error->find("illegal move"), std::string::npos) << *error;
        EXPECT_TRUE(position == before) << c.text;
    }
    TPosition over = position;
    over.Status = StatusOver;
    EXPECT_TRUE(PlayPly(over, TPly::Resign()).has_value());
}

// A pinned piece may move along its line only; in check only moves that end the check count.
TEST(CoreRules, LegalityFollowsPinsAndChecks) {
    Position p({White, Black}, 2);
    p.Put("III:f1", 1).Put("III:f3", 3).Put("III:f7", 10).Put("III:a9", 8).Put("III:b3", 2);
    const TPosition pinned = p.Ready().game.ToPosition();
    TCellList targets;
    LegalTargets(pinned, CellIndex(Sq("III:f3")), White, targets);
    std::vector<std::string> texts;
    for (int16_t cell : targets) texts.push_back(SquareText(CoordOf(cell)));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"III:f2", "III:f4", "III:f6", "III:f7"}));

    Position q({White, Black}, 2);
    q.Put("III:f1", 1).Put("III:b3", 2).Put("III:f7", 10).Put("III:a9", 8);
    const TPosition check = q.Ready().game.ToPosition();
    LegalTargets(check, CellIndex(Sq("III:b3")), White, targets);
    texts.clear();
    for (int16_t cell : targets) texts.push_back(SquareText(CoordOf(cell)));
    std::sort(texts.begin(), texts.end());
    // The queen may only step between the rook and the king, or take the rook.
    EXPECT_EQ(texts, (std::vector<std::string>{"III:f3", "III:f7"}));
}

} // namespace cubrix::test

namespace cubrix::test {

namespace {
// The attack test as the rules define it: every piece that is neither a Vexor nor of the guard's colour,
// asked whether it reaches the cell.
std::vector<int> AttackersOfEveryPiece(const TPosition& p, int cell, int guardColour) {
    std::vector<int> found;
    for (int from = 0; from < CellCount; ++from) {
        const int piece = p.Piece[from];
        if (piece == NoPiece || KindOf(piece) == KindVexor || ColourOf(piece) == guardColour) continue;
        if (reach::Reaches(p, piece, from, cell)) found.push_back(from);
    }
    return found;
}

// Crowded random positions: every kind of every colour anywhere, pawns, knights and kings (whose
// reach has the most odd cases near the middle planes) more often than the rest, en-passant markers,
// freezing and team play.
TPosition RandomCrowdedPosition(std::mt19937& random) {
    TPosition p;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (random() % 3 != 0) continue;
        const int colour = static_cast<int>(random() % 4), pick = static_cast<int>(random() % 10);
        const int kind = pick < 4   ? KindPawn
                         : pick < 6 ? KindKnight
                         : pick < 7 ? KindKing
                                    : static_cast<int>(random() % 7);
        p.Piece[cell] = static_cast<int8_t>(CodeOf(colour, kind));
    }
    p.Rebuild();
    p.Status = static_cast<int8_t>(2 + random() % 4);
    for (auto& marker : p.EnPassant) marker = static_cast<int8_t>(static_cast<int>(random() % 19) - 1);
    p.MoveToFrozen = random() % 2 == 0;
    p.Cooperative = random() % 2 == 0;
    p.ComputeFrozen();
    return p;
}
} // namespace

// The attack test walks outwards from the cell instead of asking every piece; on crowded random
// positions it finds exactly the pieces the whole board finds.
TEST(CoreRules, AttackTestFindsWhatEveryPieceAskedFinds) {
    std::mt19937 random(11);
    for (int round = 0; round < 12; ++round) {
        const TPosition p = RandomCrowdedPosition(random);
        for (int guard = 0; guard < 4; ++guard) {
            TCellSet sliders;
            reach::Sliders(p, guard, sliders);
            for (int cell = 0; cell < CellCount; ++cell) {
                const std::vector<int> expected = AttackersOfEveryPiece(p, cell, guard);
                TCellList found;
                reach::Attackers(p, cell, guard, found);
                std::vector<int> got(found.begin(), found.end());
                std::sort(got.begin(), got.end());
                const std::string where = "round " + std::to_string(round) + " guard " +
                                          std::to_string(guard) + " cell " + SquareText(CoordOf(cell));
                ASSERT_EQ(got, expected) << where;
                ASSERT_EQ(reach::Attacked(p, cell, guard), !expected.empty()) << where;
                ASSERT_EQ(reach::AttackedWithSliders(p, cell, guard, -1, sliders), !expected.empty())
                    << where;
            }
        }
    }
}

} // namespace cubrix::test

// The fast rules must answer exactly like the literal reference rules. Positions come from random
// play (reproducible seeds) in two-, three- and four-side games, cooperative and with freezing on.
#include "GameFixture.h"

#include <random>

namespace cubrix::test {

namespace {

// Everything a rule may change, except the scratch cell of the trial move.
void ExpectSameState(const TGame& fast, const TGame& ref, const std::string& where) {
    // The ASSERTs in this void helper stop only the helper at the first mismatch, so the calling
    // test goes on. Each failure message carries `where`, and the cell loop adds the square that
    // differs.
    ASSERT_EQ(fast.Status, ref.Status) << where;
    ASSERT_EQ(fast.SideState, ref.SideState) << where;
    ASSERT_EQ(fast.InCheck, ref.InCheck) << where;
    ASSERT_EQ(fast.VexorMovesLeft, ref.VexorMovesLeft) << where;
    ASSERT_EQ(fast.EnPassant, ref.EnPassant) << where;
    ASSERT_EQ(fast.DrawOffers, ref.DrawOffers) << where;
    ASSERT_EQ(fast.MoveText, ref.MoveText) << where;
    ASSERT_EQ(fast.LastMover, ref.LastMover) << where;
    ASSERT_EQ(fast.GuardSide, ref.GuardSide) << where;
    ASSERT_EQ(fast.Lifted, ref.Lifted) << where;
    ASSERT_EQ(fast.PieceLifted, ref.PieceLifted) << where;
    ASSERT_EQ(fast.MySide, ref.MySide) << where;
    // Compares whole cell values over all 9×9×9 cells, so every field of a cell must match, not
    // only the piece code.
    for (int l = 0; l < 9; ++l)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r)
                ASSERT_EQ(fast.GetCell(l, c, r), ref.GetCell(l, c, r))
                    << where << " at " << SquareText(l, c, r);
}

// Both sides of a comparison start from a copy of the same position and differ only in the rules
// flag. The game passed in is left untouched.
TGame WithRules(const TGame& game, bool reference) {
    TGame copy = game;
    copy.ReferenceRules = reference;
    return copy;
}

// One random game. `name` becomes the test name at instantiation, `seed` fixes the move sequence,
// and `plies` caps the game length because it may end sooner.
struct Scenario {
    const char* name;
    TGameOptions options;
    unsigned seed;
    int plies;
};

// Fields not set here keep their TGameOptions defaults.
TGameOptions Options(std::array<bool, 4> sides, bool cooperative, bool freeze, int vexorMoves) {
    TGameOptions o;
    o.Sides = sides;
    o.Cooperative = cooperative;
    o.MoveToFrozen = freeze;
    o.VexorMoves = vexorMoves;
    return o;
}

} // namespace

class FastPath : public ::testing::TestWithParam<Scenario> {};

TEST_P(FastPath, AgreesWithTheReferenceAlongRandomGames) {
    const Scenario& sc = GetParam();
    // std::mt19937 gives the same sequence for the same seed on every platform, so a failure at a
    // given ply repeats on rerun.
    std::mt19937 random(sc.seed);
    TGame game;
    game.Mode = 2;
    game.NewGame(sc.options);
    // The loop ends at the ply limit or as soon as Status stops naming a side to move.
    for (int ply = 0; ply < sc.plies && IsSideNumber(game.Status); ++ply) {
        const std::string where = std::string(sc.name) + " ply " + std::to_string(ply);
        // Every generator agrees with the fast reach test, for every piece and every cell.
        for (int l = 0; l < 9; ++l)
            for (int c = 0; c < 9; ++c)
                for (int r = 0; r < 9; ++r) {
                    const int p = game.GetCell(l, c, r).Piece;
                    // To bound the cost, every piece is checked only on plies that are multiples
                    // of 4. On other plies only cells whose coordinate sum is a multiple of 3 are
                    // checked. For example, on ply 5 (1,1,1) with sum 3 is tested and (1,1,2) with
                    // sum 4 is skipped.
                    if (p == NoPiece || (ply % 4 != 0 && (l + c + r) % 3 != 0)) continue;
                    // Every one of the 729 targets is checked against the generated list. A cell
                    // that Reaches accepts but the list lacks fails, and so does the reverse.
                    const TMoveCoord list = game.GenerateMoves({p, l, c, r});
                    for (int tl = 0; tl < 9; ++tl)
                        for (int tc = 0; tc < 9; ++tc)
                            for (int tr = 0; tr < 9; ++tr) {
                                const TCoord t{tl, tc, tr};
                                // Relies on TCoord equality. Duplicates in the list would not be
                                // noticed here.
                                const bool listed = std::find(list.begin(), list.end(), t) != list.end();
                                ASSERT_EQ(game.Reaches({p, l, c, r}, t), listed)
                                    << where << ": " << ShortName(p) << " " << SquareText(l, c, r) << " -> "
                                    << SquareText(t);
                            }
                }
        // A first click on a sample of pieces of every side lifts and marks the same cells.
        std::vector<TCoord> pieces;
        // Collects occupied cells in scan order, so the shuffle below alone decides the sample.
        for (int l = 0; l < 9; ++l)
            for (int c = 0; c < 9; ++c)
                for (int r = 0; r < 9; ++r)
                    if (game.GetCell(l, c, r).Piece != NoPiece) pieces.push_back({l, c, r});
        // Shuffling with the game's own engine keeps the sample reproducible along with the moves.
        std::shuffle(pieces.begin(), pieces.end(), random);
        // Keeps at most 10 cells, or all of them when fewer remain.
        pieces.resize(std::min<size_t>(pieces.size(), 10));
        for (const TCoord& cell : pieces) {
            // Fresh copies for each click, so one lifted piece never carries into the next click.
            TGame fast = WithRules(game, false), ref = WithRules(game, true);
            fast.ClickCell(cell.Level, cell.Col, cell.Row);
            ref.ClickCell(cell.Level, cell.Col, cell.Row);
            ExpectSameState(fast, ref, where + " click " + SquareText(cell));
        }
        // The move and the whole end of move give the same position.
        const std::vector<TBoardMove> moves = ListBoardMoves(game);
        {
            // The move list of the game as it stands must equal the list under the reference
            // rules, in the same order, because vector equality compares element by element.
            TGame ref = WithRules(game, true);
            std::vector<TBoardMove> refMoves = ListBoardMoves(ref);
            ASSERT_EQ(moves, refMoves) << where;
        }
        // With no move to play, the side resigns. `continue` skips the move step, and the loop
        // condition then sees whether the game goes on.
        if (moves.empty()) {
            game.Resign();
            continue;
        }
        // Prefer captures and pieces other than Vexors, so that games reach checks and mates.
        std::vector<TBoardMove> captures;
        // A capture here means the target cell holds a piece and the mover is not a Vexor.
        for (const TBoardMove& m : moves)
            if (game.PieceAt(m.To) != NoPiece && !TGame::IsVexor(game.PieceAt(m.From))) captures.push_back(m);
        // When captures exist, two draws in three (remainder 1 or 2 of 3) pick from them, and the
        // third picks from all moves.
        const std::vector<TBoardMove>& pool = (!captures.empty() && random() % 3 != 0) ? captures : moves;
        // `pool` is never empty here: `moves` is non-empty, and `captures` is only chosen when it
        // has entries.
        const TBoardMove move = pool[random() % pool.size()];
        // The reference copy is taken before the move is played, so both play it from the same
        // position.
        TGame ref = WithRules(game, true);
        // An empty optional means the move was accepted. Both rule sets must accept the same move.
        ASSERT_FALSE(PlayBoardMove(game, move).has_value());
        ASSERT_FALSE(PlayBoardMove(ref, move).has_value());
        // Only `game` carries on to the next ply. The reference copy is rebuilt from it each time.
        ExpectSameState(game, ref, where + " after " + MoveToText(move));
        // About one ply in 150 adds a draw offer, so DrawOffers also differs from its default in
        // later comparisons.
        if (random() % 150 == 0) game.OfferDraw();
    }
}

// Each scenario gives the playing sides, cooperative, freeze, Vexor moves, seed and ply limit, and
// its name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Games, FastPath,
    ::testing::Values(
        Scenario{"two_sides", Options({true, true, false, false}, false, true, 7), 11, 200},
        Scenario{"three_sides_no_freeze", Options({true, true, true, false}, false, false, 9), 12, 200},
        Scenario{"four_sides", Options({true, true, true, true}, false, true, 5), 13, 200},
        Scenario{"cooperative_no_freeze", Options({true, true, true, true}, true, false, 8), 14, 200},
        Scenario{"two_sides_light", Options({true, false, true, false}, false, false, 6), 15, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// Sparse random positions: few pieces, so that checks, pins and mates come often.
TEST(FastPath, AgreesOnSparseRandomPositions) {
    std::mt19937 random(2026);
    for (int round = 0; round < 150; ++round) {
        TGame game;
        game.Mode = 2;
        // Status, each SideState and each VexorMovesLeft are drawn from small ranges. Status and
        // SideState take 2 to 5 and VexorMovesLeft takes 0 to 2. EnPassant takes -1 to 17.
        game.Status = 2 + static_cast<int>(random() % 4);
        game.Cooperative = round % 3 == 0;
        game.MoveToFrozen = round % 2 == 0;
        for (int colour = 0; colour < 4; ++colour) {
            game.SideState[colour] = 2 + static_cast<int>(random() % 4);
            game.VexorMovesLeft[colour] = static_cast<int>(random() % 3);
            game.EnPassant[colour] = static_cast<int>(random() % 19) - 1;
        }
        for (int colour = 0; colour < 4; ++colour) {
            // Each colour gets 3 to 8 pieces. The first is always a king, and later draws may add
            // more kings.
            const int count = 3 + static_cast<int>(random() % 6);
            for (int i = 0; i < count; ++i) {
                const int kind = i == 0 ? KindKing : static_cast<int>(random() % 7);
                int l, c, r; // Vexors on the middle cross, every other piece off it
                // Redraws the cell until it lies on the middle cross exactly when the piece is a
                // Vexor.
                do {
                    l = random() % 9, c = random() % 9, r = random() % 9;
                } while (IsMiddleCross(l, c, r) != (kind == KindVexor));
                game.SetPiece(l, c, r, CodeOf(colour, kind));
            }
        }
        // Frozen cells are computed once before copying, so both rule sets finish the move from
        // the same frozen state.
        game.ComputeFrozen();
        TGame fast = WithRules(game, false), ref = WithRules(game, true);
        // Finishing the move on the hand-built position is the step under test. The later clicks
        // start from its result.
        fast.FinishMove(false, false);
        ref.FinishMove(false, false);
        ExpectSameState(fast, ref, "sparse round " + std::to_string(round));
        for (int l = 0; l < 9; ++l)
            for (int c = 0; c < 9; ++c)
                for (int r = 0; r < 9; ++r) {
                    // Unlike the random games, every occupied cell is clicked here, each on its
                    // own fresh pair of copies.
                    if (fast.GetCell(l, c, r).Piece == NoPiece) continue;
                    TGame f = fast, g = WithRules(fast, true);
                    f.ClickCell(l, c, r);
                    g.ClickCell(l, c, r);
                    ExpectSameState(
                        f, g, "sparse round " + std::to_string(round) + " click " + SquareText(l, c, r));
                }
        // The settled position must also give identical move lists under both rule sets.
        ASSERT_EQ(ListBoardMoves(fast), ListBoardMoves(WithRules(fast, true)));
    }
}

} // namespace cubrix::test

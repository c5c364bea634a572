// Where pieces may go: rays over the middle planes, jumps, steps, the admission rules and legality.
#include "GameFixture.h"

namespace cubrix::test {

namespace {
// White codes run from 0 to 6. The Black codes listed are the White ones plus 7, for example Kb =
// 8 = Kw + 7 and Rb = 10 = Rw + 7.
constexpr int Vw = 0, Kw = 1, Qw = 2, Rw = 3, Bw = 4, Nw = 5, Pw = 6;
constexpr int Vb = 7, Kb = 8, Rb = 10, Pb = 13;
constexpr int Ky = 15, Qy = 16;
constexpr int Pr = 27;

// Both kings far away, so that nothing is in check unless a case wants it.
Position Quiet() {
    // The default Position has White and Black playing, with White to move.
    Position p;
    p.Put("I:f1", Kw).Put("IX:a9", Kb);
    return p;
}
} // namespace

// One click case. `pieces` are put after the two quiet kings, and a NoPiece entry empties a
// square, which is how king cases remove the White king from I:f1. Targets in neither list go
// unchecked.
struct TargetCase {
    const char* name;
    std::vector<std::pair<const char*, int>> pieces; // besides the two quiet kings
    const char* square;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

class Targets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(Targets, MarksWhatTheRulesAllow) {
    const TargetCase& tc = GetParam();
    Position p = Quiet();
    for (auto& [sq, code] : tc.pieces) p.Put(sq, code);
    // Frozen cells are computed once every piece is placed, so a Vexor in the case takes effect.
    p.Ready();
    // ClickTargets takes the game by value, so `p.game` keeps no lifted piece or marks.
    const auto targets = ClickTargets(p.game, tc.square);
    for (const char* sq : tc.present) EXPECT_TRUE(Has(targets, sq)) << tc.name << ": missing " << sq;
    for (const char* sq : tc.absent) EXPECT_FALSE(Has(targets, sq)) << tc.name << ": unexpected " << sq;
}

// ParamName replaces every non-alphanumeric character of a case name with '_' to form the test
// name.
INSTANTIATE_TEST_SUITE_P(
    Pieces, Targets,
    ::testing::Values(
        TargetCase{"rook passes an empty middle column",
                   {{"III:d7", Rw}},
                   "III:d7",
                   {"III:f7", "III:i7", "III:a7"},
                   {"III:e7"}},
        TargetCase{"rook takes a Vexor on the middle column and stops",
                   {{"I:d2", Rw}, {"I:e2", Vb}},
                   "I:d2",
                   {"I:e2"},
                   {"I:f2", "I:i2"}},
        TargetCase{"rook crosses levels over level V",
                   {{"IV:b7", Rw}},
                   "IV:b7",
                   {"VI:b7", "IX:b7", "I:b7"},
                   {"V:b7"}},
        TargetCase{"rook stops at its own piece",
                   {{"III:d7", Rw}, {"III:g7", Pw}},
                   "III:d7",
                   {"III:f7"},
                   {"III:g7", "III:h7"}},
        TargetCase{"knight two columns toward Col 0 from Col 5",
                   {{"III:f7", Nw}},
                   "III:f7",
                   {"III:c8", "III:c6", "IV:c7", "II:c7"},
                   {"III:d8", "III:e8"}},
        TargetCase{"knight takes a Vexor on its raw cell and does not jump past",
                   {{"I:c2", Nw}, {"I:e3", Vb}},
                   "I:c2",
                   {"I:e3"},
                   {"I:f3"}},
        TargetCase{"king on level IV reaches level VI, not V",
                   {{"IV:c3", Kw}, {"I:f1", NoPiece}},
                   "IV:c3",
                   {"VI:c3", "VI:b2", "III:d4", "IV:d3"},
                   {"V:c3", "V:b2"}},
        TargetCase{"king skips the middle column",
                   {{"III:d3", Kw}, {"I:f1", NoPiece}},
                   "III:d3",
                   {"III:f3", "III:f2", "II:f4"},
                   {"III:e3"}},
        TargetCase{"king never takes a Vexor",
                   {{"III:c3", Kw}, {"I:f1", NoPiece}, {"III:c2", Vb}},
                   "III:c3",
                   {"III:b2"},
                   {"III:c2"}},
        TargetCase{"bishop: diagonals of its level and space diagonals only",
                   {{"III:c3", Bw}},
                   "III:c3",
                   {"III:d4", "IV:d4", "II:b2", "I:a1"},
                   {"IV:c4", "IV:d3", "III:c4"}},
        TargetCase{"queen adds the level changes with one of column and row",
                   {{"III:c3", Qw}},
                   "III:c3",
                   {"IV:c4", "IV:d3", "II:c2", "IV:d4", "III:c9"},
                   {"IV:e5"}},
        TargetCase{"white pawn on II:a2: one and two rows, one level up",
                   {{"II:a2", Pw}},
                   "II:a2",
                   {"II:a3", "II:a4", "III:a2"},
                   {"II:a5"}},
        TargetCase{
            "white pawn steps over the middle row", {{"I:a4", Pw}}, "I:a4", {"I:a6", "II:a4"}, {"I:a5"}},
        TargetCase{"white pawn on level IV steps up to level VI",
                   {{"IV:a7", Pw}},
                   "IV:a7",
                   {"VI:a7", "IV:a8"},
                   {"V:a7"}},
        TargetCase{"pawn captures diagonally on its level and the level above",
                   {{"III:b3", Pw}, {"III:c4", Pb}, {"IV:a4", Pb}, {"IV:b4", Pb}},
                   "III:b3",
                   {"III:c4", "IV:a4"},
                   {"IV:b4"}},
        TargetCase{
            "pawn capture over the middle row", {{"III:b4", Pw}, {"III:c6", Pb}}, "III:b4", {"III:c6"}, {}},
        TargetCase{"pawn capture over middle row and column",
                   {{"III:d4", Pw}, {"III:f6", Pb}},
                   "III:d4",
                   {"III:f6"},
                   {}},
        TargetCase{"pawn capture crossing only the middle column reaches the middle cell",
                   {{"III:d3", Pw}, {"III:e4", Vb}, {"III:f4", Pb}},
                   "III:d3",
                   {"III:e4"},
                   {"III:f4"}},
        TargetCase{"brown pawn moves down a level and toward row 1",
                   {{"VIII:c8", Pr}},
                   "VIII:c8",
                   {"VIII:c7", "VIII:c6", "VII:c8"},
                   {"IX:c8", "VIII:c5"}},
        TargetCase{"no double step off the home levels",
                   {{"VII:c8", Pr}},
                   "VII:c8",
                   {"VII:c7", "VI:c8"},
                   {"VII:c6"}},
        TargetCase{"a vexor freezes the line through it",
                   {{"III:d7", Rw}, {"III:e7", Vb}},
                   "III:d7",
                   {},
                   {"III:c7", "III:d6"}},
        TargetCase{"a vexor goes to any empty middle-cross cell",
                   {{"III:e3", Vw}, {"V:a1", Pb}},
                   "III:e3",
                   {"V:i9", "III:a5", "IX:e1", "I:e1"},
                   {"V:a1", "III:d3"}}),
    ParamName);

TEST(Generation, StartPositionVexorReachesEveryEmptyMiddleCell) {
    // Default options; the Vexor on I:e2 is clicked in the start position.
    TGame game;
    game.NewGame({});
    // The expected count is written as 217 − 16.
    EXPECT_EQ(ClickTargets(game, "I:e2").size(), 217u - 16u);
    // Each of these cells must be left out of the targets.
    for (const char* sq : {"I:e1", "II:e2", "IX:e8"}) EXPECT_FALSE(Has(ClickTargets(game, "I:e2"), sq));
}

// With freezing off, the rook's ray runs past the cell the Vexor freezes but cannot stop on it.
TEST(Generation, FrozenCellsWithFreezeOff) {
    Position p = Quiet();
    p.game.MoveToFrozen = false;
    p.Put("III:a3", Rw).Put("III:e7", Vb).Ready(); // the Vexor freezes row 7 of level III
    // This checks the freeze is in place before the click, so the target checks below are about
    // the rule and not the setup.
    ASSERT_TRUE(p.game.IsFrozenBy(Black, 2, 0, 2));
    const auto blocked = ClickTargets(p.game, "III:a3");
    EXPECT_FALSE(Has(blocked, "III:a7")); // cannot stop on the frozen cell
    EXPECT_TRUE(Has(blocked, "III:a8"));  // but passes over it
    // MoveToFrozen is read at click time: no new Ready is needed before the second click.
    p.game.MoveToFrozen = true;
    EXPECT_TRUE(Has(ClickTargets(p.game, "III:a3"), "III:a7"));
}

TEST(Generation, CooperativeAlliesNeitherTakeNorAttack) {
    Position p({White, Black, Yellow, Brown});
    p.game.Cooperative = true;
    // The Yellow queen on III:c7 shares column c of level III with the White king on III:c3, and
    // the Yellow king stands next to it on III:d3.
    p.Put("III:c3", Kw).Put("III:d3", Ky).Put("IX:a9", Kb).Put("IX:i9", 22).Put("III:c7", Qy).Ready();
    const auto targets = ClickTargets(p.game, "III:c3");
    EXPECT_FALSE(Has(targets, "III:d3"));
    // EvaluateSides refreshes InCheck. With allies, neither the queen's line nor the kings'
    // contact counts as check.
    p.game.EvaluateSides();
    EXPECT_FALSE(p.game.InCheck[Yellow]);
    EXPECT_FALSE(p.game.InCheck[White]);
    // The same position without cooperation lets the White king take the Yellow king beside it.
    p.game.Cooperative = false;
    EXPECT_TRUE(Has(ClickTargets(p.game, "III:c3"), "III:d3"));
}

TEST(Legality, PinnedPieceAndKingSafety) {
    Position p;
    // White king III:c2, White rook III:c3 and Black rook III:c8 share column c of level III.
    p.Put("III:c2", Kw).Put("III:c3", Rw).Put("III:c8", Rb).Put("IX:a9", Kb).Ready();
    // The rook shields its king along column c: only moves along the pin stay legal.
    const auto targets = ClickTargets(p.game, "III:c3");
    EXPECT_TRUE(Has(targets, "III:c8"));
    EXPECT_TRUE(Has(targets, "III:c6"));
    EXPECT_FALSE(Has(targets, "III:b3"));
    EXPECT_FALSE(Has(targets, "IV:c3"));
    // The king itself may still step off the column.
    EXPECT_TRUE(Has(ClickTargets(p.game, "III:c2"), "III:b2"));
}

TEST(Legality, NoLegalTargetMeansNothingLifted) {
    Position p({White, Black}, 3);
    // Black to move. The White rook on I:d9 lines up with the Black pawn on I:b9 and the Black
    // king on I:a9.
    p.Put("I:a9", Kb).Put("I:b9", Pb).Put("I:d9", Rw).Put("IX:f1", Kw).Ready();
    bool lifted = true;
    // The pawn is pinned along row 9: both of its steps leave the king attacked.
    EXPECT_TRUE(ClickTargets(p.game, "I:b9", &lifted).empty());
    // No legal target means no piece is lifted, even though `lifted` started out true.
    EXPECT_FALSE(lifted);
    // FilterLegal is called directly with the lifted piece and guard side set by hand, and the
    // coordinates given as raw indices. It must reject both candidates and leave their marks at 0.
    p.game.Lifted = {Pb, 0, 1, 0};
    p.game.GuardSide = 3;
    p.game.ClearMarks();
    EXPECT_FALSE(p.game.FilterLegal({{0, 1, 1}, {1, 1, 0}}, true));
    EXPECT_EQ(p.game.GetMark(0, 1, 1), 0);
    EXPECT_EQ(p.game.GetMark(1, 1, 0), 0);
}

TEST(Legality, AKingThatWasTakenLetsEachCandidateStandIn) {
    Position p;
    // With no White king on the board, each destination of the rook is treated as the king for the
    // check test.
    p.Put("III:c3", Rw).Put("III:c7", Rb).Put("IX:a9", Kb).Ready(); // White has no king
    const auto targets = ClickTargets(p.game, "III:c3");
    // A candidate that the Black rook reaches counts as a king in check.
    EXPECT_FALSE(Has(targets, "III:c6"));
    EXPECT_FALSE(Has(targets, "III:c4"));
    EXPECT_TRUE(Has(targets, "III:b3"));
    // The capture is allowed because it removes the attacker of the cell where the rook stands in
    // as king.
    EXPECT_TRUE(Has(targets, "III:c7")); // taking the rook is fine
}

TEST(Castling, BlackKingMarksBothRooksWhenThePathIsFree) {
    Position p({White, Black}, 3, StateBothWings);
    // The Vexor on I:e9 stands between the king and the a-rook, yet both rooks are marked.
    p.Put("I:a9", Rb).Put("I:e9", Vb).Put("I:f9", Kb).Put("I:i9", Rb).Put("IX:f1", Kw).Ready();
    bool lifted = false;
    const auto targets = ClickTargets(p.game, "I:f9", &lifted);
    EXPECT_TRUE(lifted);
    EXPECT_TRUE(Has(targets, "I:a9"));
    EXPECT_TRUE(Has(targets, "I:i9"));
}

// One castling case. `state` is the White SideState, `extra` changes squares after the base setup,
// and the two flags say which rook must be marked.
struct CastlingCase {
    const char* name;
    int state;
    std::vector<std::pair<const char*, int>> extra;
    bool longMarked, shortMarked;
};

class CastlingRules : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(CastlingRules, MarksOnlyAllowedRooks) {
    const CastlingCase& tc = GetParam();
    Position p({White, Black}, 2, tc.state);
    // The base setup puts the White king on I:f1 between rooks on I:a1 and I:i1, with its Vexor on
    // I:e1.
    p.Put("I:a1", Rw).Put("I:e1", Vw).Put("I:f1", Kw).Put("I:i1", Rw).Put("IX:f9", Kb);
    for (auto& [sq, code] : tc.extra) p.Put(sq, code);
    p.Ready();
    const auto targets = ClickTargets(p.game, "I:f1");
    EXPECT_EQ(Has(targets, "I:a1"), tc.longMarked) << tc.name;
    EXPECT_EQ(Has(targets, "I:i1"), tc.shortMarked) << tc.name;
}

// By the case names, states 2 to 5 allow both wings, the short wing only, the long wing only, and
// neither. The extra pieces block the path, attack it, attack the king's own cell, or remove a
// rook.
INSTANTIATE_TEST_SUITE_P(
    Wings, CastlingRules,
    ::testing::Values(CastlingCase{"both", 2, {}, true, true}, CastlingCase{"short only", 3, {}, false, true},
                      CastlingCase{"long only", 4, {}, true, false},
                      CastlingCase{"none", 5, {}, false, false},
                      CastlingCase{"blocked long", 2, {{"I:b1", 5}}, false, true},
                      CastlingCase{"attacked short path", 2, {{"III:g1", Rb}}, true, false},
                      CastlingCase{"attacked long path", 2, {{"II:c2", 11}}, false, true},
                      CastlingCase{"king's own cell attacked still castles", 2, {{"III:f1", Rb}}, true, true},
                      CastlingCase{"a rook that is not there", 2, {{"I:a1", NoPiece}}, false, true}),
    ParamName);

} // namespace cubrix::test

namespace cubrix::test {

TEST(Generation, AnUnknownCodeReportsAndGivesNothing) {
    // The host records every error text, so the count of reports can be checked.
    struct Recorder : TGameHost {
        std::vector<std::string> errors;
        void ShowError(const std::string& text) override { errors.push_back(text); }
    } host;
    TGame game;
    game.SetHost(&host);
    // Each unknown code gives an empty list and one report, so three codes give three errors. The
    // first text is compared word for word.
    for (int code : {-1, 28, 1000}) EXPECT_TRUE(game.GenerateMoves({code, 1, 1, 1}).empty());
    ASSERT_EQ(host.errors.size(), 3u);
    EXPECT_EQ(host.errors[0], "Ошибка построения ходов фигуры!");
}

} // namespace cubrix::test

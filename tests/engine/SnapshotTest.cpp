// Level texts and snapshots: the exact text form, reading back, and bad input.
#include "GameFixture.h"
#include "UnitSnapshotCodec.h"

#include <set>

namespace cubrix::test {

namespace {
// Concatenates the piece the given number of times; zero or fewer times gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}
} // namespace

// A level text holds one code and a "|" for each of the 81 cells, row 0 first and the column
// fastest within a row; row 0 is rank 9, so the text opens with the Black back rank and ends with
// the White one, I:e1 being the 0 at index 76.
TEST(LevelText, EmptyAndStartLevels) {
    TGame game;
    EXPECT_EQ(game.LevelToText(3), Repeat("-1|", 81));
    game.NewGame({});
    const std::string level1 = game.LevelToText(0);
    EXPECT_EQ(level1, "10|12|11|9|7|8|11|12|10|13|13|13|13|7|13|13|13|13|" + Repeat("-1|", 45) +
                          "6|6|6|6|0|6|6|6|6|3|5|4|2|0|1|4|5|3|");
}

// Reading fills cells from cell 0 onward and skips spaces; "5|6|" takes 4 characters where the
// start text "10|12|" took 6, hence the offsets 4 and 6. An empty result means success.
TEST(LevelText, ReadingIgnoresSpacesAndEmptyPiecesAndKeepsTheRest) {
    TGame game;
    game.NewGame({});
    const std::string before = game.LevelToText(0);
    ASSERT_FALSE(game.LevelFromText(0, " 5 | 6|").has_value());
    EXPECT_EQ(game.GetCell(0, 0, 0).Piece, 5);
    EXPECT_EQ(game.GetCell(0, 1, 0).Piece, 6);
    EXPECT_EQ(game.LevelToText(0).substr(4), before.substr(6)); // the other 79 cells unchanged
    // Empty pieces use up no cell, so -1 lands on cell 0 and 3 on cell 1, column 1 of row 0.
    ASSERT_FALSE(game.LevelFromText(1, "||-1||3|").has_value());
    EXPECT_EQ(game.GetCell(1, 1, 0).Piece, 3);
}

// A refused text and a fragment its error message must contain.
struct BadLevel {
    const char* text;
    const char* says;
};

class BadLevelText : public ::testing::TestWithParam<BadLevel> {};

TEST_P(BadLevelText, IsRefusedWithAClearMessage) {
    TGame game;
    std::array<int, 81> codes{};
    int count = 0;
    const auto error = ParseLevelText(GetParam().text, codes, count);
    ASSERT_TRUE(error.has_value()) << GetParam().text;
    EXPECT_NE(error->find(GetParam().says), std::string::npos) << *error;
}

// A code must be a whole decimal number from -1 to 27; a number too large for an int counts as not
// a number.
INSTANTIATE_TEST_SUITE_P(Texts, BadLevelText,
                         ::testing::Values(BadLevel{"1|x|", "not a number"},
                                           BadLevel{"1|2a|", "not a number"}, BadLevel{"28|", "outside"},
                                           BadLevel{"-2|", "outside"},
                                           BadLevel{"99999999999999999999|", "not a number"},
                                           BadLevel{"1.5|", "not a number"},
                                           BadLevel{"--1|", "not a number"}));

TEST(LevelText, SurplusCellsAreRefused) {
    TGame game;
    const auto error = game.LevelFromText(2, Repeat("5|", 82));
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("more than 81"), std::string::npos);
}

// Reading is not all-or-nothing: cells before the bad piece keep their new codes, and those from
// it on stay as they were.
TEST(LevelText, ABadPieceStopsReadingAfterTheCellsBeforeIt) {
    TGame game;
    EXPECT_TRUE(game.LevelFromText(2, "4|5|oops|6|").has_value());
    EXPECT_EQ(game.GetCell(2, 0, 0).Piece, 4);
    EXPECT_EQ(game.GetCell(2, 1, 0).Piece, 5);
    EXPECT_EQ(game.GetCell(2, 2, 0).Piece, NoPiece);
    EXPECT_EQ(game.GetCell(2, 3, 0).Piece, NoPiece);
}

// Both games set Mode 2 before NewGame; the read snapshot must write back as the same record and
// every cell must compare equal.
TEST(Snapshot, RoundTripOfAPlayedPosition) {
    TGame game;
    game.Mode = 2;
    game.NewGame({});
    for (const char* move : {"I:c2-I:c4", "I:c8-I:c6", "VIII:e2-V:a1", "VIII:e9-V:i9"}) Play(game, move);
    const TSnapshot written = game.WriteSnapshot();
    TGame copy;
    copy.Mode = 2;
    ASSERT_FALSE(copy.ReadSnapshot(written).has_value());
    EXPECT_EQ(copy.WriteSnapshot(), written);
    EXPECT_EQ(written.VexorMovesLeft[Yellow], 6);
    for (int l = 0; l < 9; ++l)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) EXPECT_EQ(copy.GetCell(l, c, r), game.GetCell(l, c, r));
}

// The same double step on column c leaves a different marker on level II than on level I, so the
// marker depends on the level as well.
TEST(Snapshot, DoubleStepMarkersByLevel) {
    for (auto [move, marker] : {std::pair{"II:c2-II:c4", 2}, std::pair{"I:c2-I:c4", 11}}) {
        TGame game;
        game.NewGame({});
        Play(game, move);
        EXPECT_EQ(game.WriteSnapshot().EnPassant[White], marker) << move;
    }
}

// Reading judges the loaded position again instead of keeping stored states: Black is mated, White
// has won, the game ends at status 6, and the Black piece put on IX:a9, cell (8, 0, 0), is no
// longer in the cube.
TEST(Snapshot, ReadingReevaluatesAMatedSide) {
    Position p({White, Black}, 3);
    p.Put("I:a9", 8)
        .Put("II:i9", 3)
        .Put("VI:a8", 3)
        .Put("VI:b8", 3)
        .Put("I:i9", 3)
        .Put("I:f1", 1)
        .Put("IX:a9", 13);
    TSnapshot s = p.game.WriteSnapshot();
    TGame loaded;
    loaded.Mode = 2;
    ASSERT_FALSE(loaded.ReadSnapshot(s).has_value());
    EXPECT_EQ(loaded.SideState[Black], StateMated);
    EXPECT_EQ(loaded.SideState[White], StateWon);
    EXPECT_EQ(loaded.Status, 6);
    EXPECT_EQ(loaded.GetCell(8, 0, 0).Piece, NoPiece);
}

// Each variant spoils one field; the error must name it, and the target, though started and
// holding lifted pieces, must write back exactly the good record, so a refused snapshot leaves its
// state as it was.
TEST(Snapshot, BadFieldsChangeNothing) {
    TGame game;
    game.NewGame({});
    const TSnapshot good = game.WriteSnapshot();
    std::vector<std::pair<std::string, TSnapshot>> cases;
    auto variant = [&](const std::string& says, auto change) {
        TSnapshot s = good;
        change(s);
        cases.emplace_back(says, s);
    };
    variant("status", [](TSnapshot& s) { s.Status = 7; });
    variant("state_brown", [](TSnapshot& s) { s.SideState[3] = 0; });
    variant("vexor_black", [](TSnapshot& s) { s.VexorMovesLeft[1] = -1; });
    variant("pawn_yellow", [](TSnapshot& s) { s.EnPassant[2] = 18; });
    variant("draw", [](TSnapshot& s) { s.DrawOffers = 8; });
    // Level fields are numbered from 1, so Levels[8] is named level_9.
    variant("level_9", [](TSnapshot& s) { s.Levels[8] = "1|2|x|"; });
    variant("level_5", [](TSnapshot& s) { s.Levels[4] = "30|"; });
    for (const auto& [says, snapshot] : cases) {
        TGame target;
        target.NewGame({});
        target.Lifted = {0, 1, 2, 3};
        const auto error = target.ReadSnapshot(snapshot);
        ASSERT_TRUE(error.has_value()) << says;
        EXPECT_NE(error->find(says), std::string::npos) << *error;
        EXPECT_EQ(target.WriteSnapshot(), good) << says;
    }
}

// III:e7 holds a Black Vexor (code 7) and III:a7, cell (2, 0, 2), a White pawn; after reading, the
// freezes come from this position alone and the one left at (5, 5, 5) is gone.
TEST(Snapshot, FrozenCellsComeFromTheLoadedPosition) {
    Position p({White, Black}, 2);
    p.Put("III:e7", 7).Put("III:a7", 6).Put("I:f1", 1).Put("IX:f9", 8);
    const TSnapshot s = p.game.WriteSnapshot();
    TGame shown;
    shown.NewGame({});
    shown.SetFrozenBy(Black, 5, 5, 5, true); // left over from the position shown before
    ASSERT_FALSE(shown.ReadSnapshot(s).has_value());
    EXPECT_TRUE(shown.IsFrozenBy(Black, 2, 0, 2));
    EXPECT_FALSE(shown.IsFrozenBy(Black, 5, 5, 5));
}

// The exact form (what the game server stores) against the lenient one (the program's files).
struct FormCase {
    std::string text;
    // Whether the lenient and the exact reading accept the text.
    bool lenient, exact;
};

class LevelTextForms : public ::testing::TestWithParam<FormCase> {};

// An empty optional means accepted; an exact reading that accepts has read all 81 cells.
TEST_P(LevelTextForms, ReadEachTextAsTheirRulesSay) {
    std::array<int, 81> codes{};
    int count = 0;
    const FormCase& c = GetParam();
    EXPECT_EQ(!ParseLevelText(c.text, codes, count, TLevelTextForm::Lenient), c.lenient) << c.text;
    EXPECT_EQ(!ParseLevelText(c.text, codes, count, TLevelTextForm::Exact), c.exact) << c.text;
    if (c.exact) EXPECT_EQ(count, 81);
}

// The exact form wants 81 cells, each a code of at most three digits closed by "|", with no
// spaces, empty pieces or minus zero; the lenient form takes all of these, even an empty text, and
// both refuse a "+" sign and code 28.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelTextForms,
    ::testing::Values(FormCase{Repeat("-1|", 81), true, true}, FormCase{"27|" + Repeat("0|", 80), true, true},
                      FormCase{"007|" + Repeat("0|", 80), true, true},   // three digits at most
                      FormCase{"0007|" + Repeat("0|", 80), true, false}, // four digits
                      FormCase{Repeat("0|", 80), true, false},           // a cell short
                      FormCase{Repeat("0|", 80) + "0", true, false},     // no closing "|"
                      FormCase{" 0|" + Repeat("0|", 80), true, false},   // a space
                      FormCase{"||" + Repeat("0|", 81), true, false},    // empty pieces
                      FormCase{"+1|" + Repeat("0|", 80), false, false},  // a sign
                      FormCase{"-0|" + Repeat("0|", 80), true, false},   // minus zero
                      FormCase{"28|" + Repeat("0|", 80), false, false}, FormCase{"", true, false}));

// A set of the names has as many entries as SnapshotFieldCount, so no name repeats; the texts
// follow stored order: status, four side states, four Vexor counters, four double-step markers,
// the draw offers and nine levels, 23 in all.
TEST(SnapshotFields, NameEveryFieldOnceInTheOrderOfAStoredRecord) {
    std::set<std::string> names;
    for (const TSnapshotField& field : SnapshotFields()) names.insert(std::string(field.Name));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(SnapshotFieldCount));
    EXPECT_EQ(SnapshotFields().front().Name, "status");
    EXPECT_EQ(UpperName(SnapshotFields()[1]), "STATE_WHITE");
    EXPECT_EQ(UpperName(SnapshotFields().back()), "LEVEL_9");

    TSnapshot s;
    s.Status = 3;
    s.SideState = {2, 5, 1, 10};
    s.VexorMovesLeft = {7, 6, 0, 9};
    s.EnPassant = {-1, 4, 17, -1};
    s.DrawOffers = 64;
    for (int level = 0; level < 9; ++level) s.Levels[level] = std::to_string(level) + "|";
    const std::vector<std::string> texts = SnapshotFieldTexts(s);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"3",  "2",  "5",  "1",  "10", "7",  "6",  "0",  "9",  "-1", "4", "17",
                                        "-1", "64", "0|", "1|", "2|", "3|", "4|", "5|", "6|", "7|", "8|"}));
}

} // namespace cubrix::test

// Lookups of the reference content: descriptions, hints, theme names and flags.
#include "DataTestSupport.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <set>

namespace cubrix::test {
namespace {

using ContentTest = DataModuleFixture;

TEST_F(ContentTest, DescriptionsAndHintsInBothLanguages) {
    // Level 0, column 0, row 8 is the cell named I:a1. The row index counts down, so row 8 shows
    // as 1.
    const auto knight = DM->SQLQueryHints(KindKnight, 0, 0, 8);
    ASSERT_TRUE(knight.has_value());
    EXPECT_TRUE(knight->EngPiece.startsWith("Knight."));
    EXPECT_TRUE(knight->RusPiece.startsWith("Конь."));
    EXPECT_TRUE(knight->EngHint.startsWith("I:a1: level I, column a, row 1."));
    EXPECT_TRUE(knight->EngHint.contains("White's home zone"));
    EXPECT_TRUE(knight->RusHint.contains("Домашняя зона белых"));

    // After a knight has moved to I:a1 the memo shows the cell's hint.
    EXPECT_EQ(DM->CellHintText(0, 0, 8, CodeOf(White, KindKnight), false), "I:a1 - " + knight->EngHint);
    // Lifting White's queen shows its description.
    const auto queen = DM->SQLQueryHints(KindQueen, 0, 3, 8);
    ASSERT_TRUE(queen.has_value());
    EXPECT_EQ(DM->CellHintText(0, 3, 8, CodeOf(White, KindQueen), true), "Qw - " + queen->EngPiece);
    // Switching the language makes the same lookups return the Russian texts.
    Messages.IsEnglish = false;
    // Level 3, column 4, row 4 is named IV:e5, because the shown row is 9 minus 4.
    EXPECT_EQ(DM->CellHintText(3, 4, 4, CodeOf(Brown, KindVexor), false),
              "IV:e5 - " + DM->SQLQueryHints(KindVexor, 3, 4, 4)->RusHint);
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(ContentTest, MissingHintOrDescriptionGivesTheBarePrefix) {
    // Without the hint row the lookup returns nothing, and the memo keeps only the cell's name and
    // the separator.
    Sql("delete from hints where level = 0 and col = 0 and row = 8");
    EXPECT_FALSE(DM->SQLQueryHints(KindKnight, 0, 0, 8).has_value());
    EXPECT_EQ(DM->CellHintText(0, 0, 8, CodeOf(White, KindKnight), false), "I:a1 - ");
    // Only the row with pieces = 2 is removed. The queen loses its description, while the rook's
    // still shows, so its text is more than the prefix.
    Sql("delete from pieces where pieces = 2");
    EXPECT_EQ(DM->CellHintText(0, 3, 8, CodeOf(Black, KindQueen), true), "Qb - ");
    EXPECT_NE(DM->CellHintText(0, 3, 8, CodeOf(Black, KindRook), true), "Rb - ");
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(ContentTest, DeletingAThemeDeletesItsPiecesAndHints) {
    // A second theme gets one piece and one hint, so the cascade can be told apart per theme.
    Sql("insert into themes (rus, eng) values ('Вторая', 'Second')");
    Sql("insert into pieces (themes, pieces, rus, eng) values ((select max(_id) from themes), 1, 'к', 'k')");
    Sql("insert into hints (themes, level, col, row, rus, eng) values ((select max(_id) from themes), 0, 0, "
        "0, "
        "'п', 'h')");
    // Counted before the delete, with the built file's single theme: 7 + 1 = 8 pieces and 729 + 1
    // = 730 hints.
    const qint64 pieces = Count("pieces"), hints = Count("hints");
    Sql("delete from themes where eng = 'Rules of the cube'");
    // Removing the original theme takes its 7 pieces and 729 hints with it, leaving only the rows
    // of the added theme.
    EXPECT_EQ(Count("pieces"), 1);
    EXPECT_EQ(Count("hints"), 1);
    EXPECT_EQ(pieces, 8);
    EXPECT_EQ(hints, 730);
    EXPECT_EQ(DM->ThemeText(), "Theme: Second");
    // With no theme left, no piece or hint survives and the theme line has only its label.
    Sql("delete from themes");
    EXPECT_EQ(Count("pieces") + Count("hints"), 0);
    EXPECT_EQ(DM->ThemeText(), "Theme: ");
}

TEST_F(ContentTest, ThemeNameInTheChosenLanguage) {
    EXPECT_EQ(DM->ThemeText(), "Theme: Rules of the cube");
    Messages.IsEnglish = false;
    EXPECT_EQ(DM->ThemeText(), "Тема: Правила куба");
}

TEST_F(ContentTest, FlagsByCodeAndUnknownCodes) {
    // Flags are 48×36 images, so rows 3, 18 and 32 fall in the top, middle and bottom thirds of 12
    // rows each.
    const QImage flag = DM->CountryFlag("DEU");
    ASSERT_FALSE(flag.isNull());
    EXPECT_EQ(flag.size(), QSize(48, 36));
    // Germany: black, red and gold bands from the top.
    EXPECT_LT(qGray(flag.pixel(24, 3)), 40);
    EXPECT_GT(qRed(flag.pixel(24, 18)), 180);
    EXPECT_LT(qGreen(flag.pixel(24, 18)), 60);
    EXPECT_GT(qRed(flag.pixel(24, 32)), 200);
    EXPECT_GT(qGreen(flag.pixel(24, 32)), 150);
    // An unknown code, an empty code and a code holding quotes all give a null image and no
    // message.
    EXPECT_TRUE(DM->CountryFlag("XXX").isNull());
    EXPECT_TRUE(DM->CountryFlag("").isNull());
    EXPECT_TRUE(DM->CountryFlag("' or '1'='1").isNull());
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(ContentTest, RecordNumbersWalkTheCountryTable) {
    // Record numbers run from 1 to 249, so 0 and 250 both give an empty code.
    EXPECT_EQ(DM->CountryCount(), 249);
    EXPECT_EQ(DM->CountryCode(1), "ABW");
    EXPECT_EQ(DM->CountryCode(249), "ZWE");
    EXPECT_EQ(DM->CountryCode(250), "");
    EXPECT_EQ(DM->CountryCode(0), "");
    // The fixed seed makes the draws the same on every run.
    QRandomGenerator random(7);
    std::set<QString> drawn;
    // Draws are limited to the first 244 records, so the last record, ZWE, never comes up.
    for (int i = 0; i < 200; ++i) drawn.insert(DM->RandomCountry(244, random));
    EXPECT_GT(drawn.size(), 50u);
    EXPECT_EQ(drawn.count("ZWE"), 0u); // beyond record 244

    // A table smaller than the draw: every draw lands on a record that exists.
    Sql("delete from country where _id not in ('FRA', 'ITA', 'ESP')");
    drawn.clear();
    // With only three rows left, draws still up to 244 each land on one of them.
    for (int i = 0; i < 100; ++i) drawn.insert(DM->RandomCountry(244, random));
    EXPECT_EQ(drawn, (std::set<QString>{"ESP", "FRA", "ITA"}));
    Sql("delete from country");
    // An empty table gives an empty code.
    EXPECT_EQ(DM->RandomCountry(244, random), "");
    EXPECT_TRUE(Messages.Shown.empty());
}

} // namespace
} // namespace cubrix::test

// Who plays each side of the saved local game: the computer's levels are kept in the header, and a
// database file from before the computer opponent (no such columns) still opens with people only.
#include "DataTestSupport.h"

#include <QSqlQuery>

namespace cubrix::test {
namespace {

class ComputerSidesTest : public DataModuleFixture {
  protected:
    std::array<int, 4> LoadedLevels() {
        MainWindow->Infos.clear();
        EXPECT_TRUE(DM->LoadPosition(0));
        EXPECT_EQ(MainWindow->Infos.size(), 1u);
        return MainWindow->Infos.empty() ? std::array<int, 4>{-1, -1, -1, -1}
                                         : MainWindow->Infos[0].ComputerLevels;
    }
    // The header table as files from before the computer opponent have it.
    void DropComputerColumns() {
        for (const char* column : {"computer_white", "computer_black", "computer_yellow", "computer_brown"})
            Sql(QStringLiteral("alter table games drop column %1").arg(QLatin1String(column)));
    }
};

TEST_F(ComputerSidesTest, LevelsReadBackAndAPersonGameClearsThem) {
    const std::array<int, 4> cases[] = {{0, 6, 0, 0}, {1, 2, 3, 4}, {0, 0, 5, 6}, {0, 0, 0, 0}};
    for (const auto& levels : cases) {
        ASSERT_TRUE(DM->SaveGameHeader("Against the computer", "AUT", "BEL", "CHE", "DEU", levels));
        EXPECT_EQ(LoadedLevels(), levels);
    }
    // The copy of an online game (no levels given) is played by people.
    ASSERT_TRUE(DM->SaveGameHeader("Copied", "AUT", "BEL", "", "", {0, 3, 0, 0}));
    ASSERT_TRUE(DM->SaveGameHeader("Copied", "AUT", "BEL", "", ""));
    EXPECT_EQ(LoadedLevels(), (std::array<int, 4>{}));
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(ComputerSidesTest, AnOlderFileOpensWithPeopleAndGetsTheColumnsWhenNeeded) {
    DropComputerColumns();
    ASSERT_TRUE(DM->SaveGameHeader("Old file", "AUT", "", "", ""));
    EXPECT_EQ(LoadedLevels(), (std::array<int, 4>{}));
    EXPECT_TRUE(Messages.Shown.empty());
    // Storing a computer side adds the columns; everything else of the header stays.
    ASSERT_TRUE(DM->SaveGameHeader("Old file", "AUT", "BEL", "", "", {0, 2, 0, 0}));
    EXPECT_EQ(LoadedLevels(), (std::array<int, 4>{0, 2, 0, 0}));
    EXPECT_EQ(MainWindow->Infos[0].Title, QStringLiteral("Old file"));
    Reopen();
    EXPECT_EQ(LoadedLevels(), (std::array<int, 4>{0, 2, 0, 0}));
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(ComputerSidesTest, LevelsOutsideOneToSixReadAsPeople) {
    ASSERT_TRUE(DM->SaveGameHeader("Edited", "", "", "", "", {1, 1, 1, 1}));
    Sql("update games set computer_white = 7, computer_black = -1, computer_yellow = 6 where _id = 1");
    EXPECT_EQ(LoadedLevels(), (std::array<int, 4>{0, 0, 6, 1}));
}

} // namespace
} // namespace cubrix::test

// The saved local game: header, positions appended, loaded and cut, and the demo replay.
#include "DataTestSupport.h"

#include <QSqlQuery>

namespace cubrix::test {
namespace {

class LocalGameTest : public DataModuleFixture {
  protected:
    // A new local game as the new-game dialog sets it up: header, start position, start record.
    void NewLocalGame(const TGameOptions& options = {}) {
        // The header is saved before the start position, since saving a header removes the stored
        // move rows, as EmptyMovesTableMeansNoGameYet shows.
        Game.Mode = 2;
        Game.NewGame(options);
        ASSERT_TRUE(DM->SaveGameHeader("Tiile: Three moves", "RUS", "DEU", "FRA", "JPN"));
        Game.MoveText = "Start";
        ASSERT_TRUE(DM->AppendPosition());
    }
    // Plays one move by clicking the source square, then the target, which must carry mark 2 after
    // the first click; a failed assertion prints the move.
    void Move(const char* from, const char* to) {
        TCoord a, b;
        ASSERT_TRUE(ParseSquare(from, a) && ParseSquare(to, b));
        ASSERT_TRUE(Game.ClickCell(a.Level, a.Col, a.Row));
        ASSERT_EQ(Game.GetMark(b.Level, b.Col, b.Row), 2) << from << " - " << to;
        ASSERT_TRUE(Game.ClickCell(b.Level, b.Col, b.Row));
    }
    // Loads into a second game object, so that nothing is compared with itself.
    TSnapshot LoadedElsewhere(qint64 rowId) {
        TGame other;
        TFakeMainWindow window(other);
        TGameFlow flow(other, &window);
        TDataModuleDM reader(flow, other, window, Messages);
        // The reader is opened first and DM commits afterwards, so the reader sees everything DM
        // has written so far. As the tests use it, rowId 0 loads the newest row.
        EXPECT_TRUE(reader.Open(Path));
        DM->CommitRetaining();
        EXPECT_TRUE(reader.LoadPosition(rowId));
        return other.WriteSnapshot();
    }
};

TEST_F(LocalGameTest, HeaderTitlesAndOptionsReadBack) {
    // Each case pairs a title as typed with how it reads back: text up to the first ": " is
    // dropped, a title without a colon stays whole, and quotes and SQL text round-trip unchanged.
    struct Case {
        QString Given, Stored;
        bool Freeze, Cooperative;
    };
    const Case cases[] = {
        {"Tiile: My game", "My game", true, false},
        {"Game: first: try", "first: try", false, true},
        {"Plain", "Plain", true, true},
        {"He said \"go\" and it's done", "He said \"go\" and it's done", false, false},
        {"Название: Партия «Куб»", "Партия «Куб»", true, false},
        {"x'); drop table moves; --", "x'); drop table moves; --", false, false},
    };
    for (const Case& c : cases) {
        Game.MoveToFrozen = c.Freeze;
        Game.Cooperative = c.Cooperative;
        ASSERT_TRUE(DM->SaveGameHeader(c.Given, "AUT", "BEL", "", "CHE"));
        // Flipping the options and ShowVexorMoves after saving proves that the load, not leftover
        // state, restores them; loading also sets ShowVexorMoves to true.
        Game.MoveToFrozen = !c.Freeze;
        Game.Cooperative = !c.Cooperative;
        Game.ShowVexorMoves = false;
        MainWindow->Infos.clear();
        ASSERT_TRUE(DM->LoadPosition(0));
        ASSERT_EQ(MainWindow->Infos.size(), 1u);
        const TGameInfo& info = MainWindow->Infos[0];
        EXPECT_EQ(info.Title, c.Stored);
        EXPECT_EQ(info.Countries, (std::array<QString, 4>{"AUT", "BEL", "", "CHE"}));
        EXPECT_EQ(info.Names, (std::array<QString, 4>{}));
        EXPECT_EQ(Game.MoveToFrozen, c.Freeze);
        EXPECT_EQ(Game.Cooperative, c.Cooperative);
        EXPECT_TRUE(Game.ShowVexorMoves);
    }
    // Saving headers alone adds no move rows, and the moves table still exists after the SQL-like
    // title.
    EXPECT_EQ(Count("moves"), 0);
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(LocalGameTest, NewGameAndThreeMovesStoreFourRowsAndLoadTheLast) {
    NewLocalGame();
    Move("I:e2", "IV:e7"); // a Vexor move
    Move("I:c8", "I:c6");
    Move("VIII:d2", "VIII:d3");
    const TSnapshot afterThird = Game.WriteSnapshot();

    const auto rows = DM->SQLQueryMoves();
    // Four rows: the "Start" record plus one per move, each with a two-letter prefix and the from
    // and to squares.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Moves, "Start");
    EXPECT_EQ(rows[1].Moves, "Vw I:e2 - IV:e7");
    EXPECT_EQ(rows[2].Moves, "Pb I:c8 - I:c6");
    EXPECT_EQ(rows[3].Moves, "Py VIII:d2 - VIII:d3");
    // Ids grow in insertion order.
    EXPECT_LT(rows[0].Id, rows[1].Id);
    EXPECT_LT(rows[2].Id, rows[3].Id);

    // Loading id 0 in another game reproduces the position after the third move. The second row
    // stores White's Vexor count as 6 after the Vexor move.
    EXPECT_EQ(LoadedElsewhere(0), afterThird);
    EXPECT_EQ(LoadedElsewhere(rows[1].Id).VexorMovesLeft[White], 6);
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(LocalGameTest, TruncateAfterTheSecondRowThenAppend) {
    NewLocalGame();
    Move("I:a2", "I:a4");
    Move("I:b8", "I:b6");
    Move("VIII:a2", "VIII:a4");
    auto rows = DM->SQLQueryMoves();
    ASSERT_EQ(rows.size(), 4u);

    // Cutting after the second row keeps every row up to and including that id.
    ASSERT_TRUE(DM->TruncateAfter(rows[1].Id));
    auto kept = DM->SQLQueryMoves();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].Id, rows[1].Id);

    ASSERT_TRUE(DM->LoadPosition(rows[1].Id)); // back to the position after White's first move
    EXPECT_EQ(Game.Status, 3);
    // The next move is appended after the kept rows, with a larger id than any of them.
    Move("I:c8", "I:c6");
    kept = DM->SQLQueryMoves();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_GT(kept[2].Id, rows[1].Id);
    EXPECT_EQ(kept[2].Moves, "Pb I:c8 - I:c6");
    EXPECT_EQ(LoadedElsewhere(0), Game.WriteSnapshot());
}

TEST_F(LocalGameTest, BlackAndBrownVexorCountsStayApart) {
    NewLocalGame();
    // Four different counts: a swap of any two columns, such as black and brown, would show both
    // in the columns read here and in the reloaded game.
    Game.VexorMovesLeft = {5, 3, 9, 7};
    Game.MoveText = "counts";
    ASSERT_TRUE(DM->AppendPosition());
    QSqlQuery query(DM->Database());
    ASSERT_TRUE(query.exec("select vexor_white, vexor_black, vexor_yellow, vexor_brown from moves "
                           "where moves = 'counts'"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value("vexor_black").toInt(), 3);
    EXPECT_EQ(query.value("vexor_brown").toInt(), 7);
    EXPECT_EQ(query.value("vexor_white").toInt(), 5);
    EXPECT_EQ(query.value("vexor_yellow").toInt(), 9);
    // Ends the select before LoadedElsewhere commits and reads through another connection.
    query.finish();
    EXPECT_EQ(LoadedElsewhere(0).VexorMovesLeft, (std::array<int, 4>{5, 3, 9, 7}));
}

TEST_F(LocalGameTest, EmptyMovesTableMeansNoGameYet) {
    NewLocalGame();
    // Saving the header again removes the start row, leaving the moves table empty.
    ASSERT_TRUE(DM->SaveGameHeader("Fresh", "", "", "", ""));
    ASSERT_EQ(Count("moves"), 0);
    // With no rows, loading gives the no-game status and every level as 81 "-1|" entries. The
    // header title is still shown and no message appears.
    ASSERT_TRUE(DM->LoadPosition(0));
    EXPECT_EQ(Game.Status, StatusNoGame);
    std::string emptyLevel;
    for (int i = 0; i < 81; ++i) emptyLevel += "-1|";
    for (int level = 0; level < CubeSize; ++level) EXPECT_EQ(Game.LevelToText(level), emptyLevel);
    EXPECT_EQ(MainWindow->Infos.back().Title, "Fresh");
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(LocalGameTest, LoadingAFinishedPositionStoresNothing) {
    NewLocalGame({{true, true, false, false}, 7, true, true, false});
    Game.Resign(); // White resigns: Black wins, the final position is stored once
    const auto rows = DM->SQLQueryMoves();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Moves, "RESING");
    // Loading the finished position three times adds no rows, and the winner's state survives the
    // load.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(DM->LoadPosition(0));
    EXPECT_EQ(DM->SQLQueryMoves().size(), 2u);
    EXPECT_EQ(Game.SideState[Black], StateWon);
}

TEST_F(LocalGameTest, DemoIsReplayedInIdOrderAndLeavesTheLastPosition) {
    // Three positions of a real game, stored under ids that are not in insertion order.
    TGame source;
    source.NewGame({{true, true, false, false}, 7, true, true, false});
    std::vector<TSnapshot> positions{source.WriteSnapshot()};
    // Two moves are played on a separate game, with a snapshot of the start and of each result, so
    // positions[i] is the position after i moves.
    for (auto [from, to] : {std::pair{"I:a2", "I:a4"}, std::pair{"I:a8", "I:a6"}}) {
        TCoord a, b;
        ParseSquare(from, a);
        ParseSquare(to, b);
        source.ClickCell(a.Level, a.Col, a.Row);
        source.ClickCell(b.Level, b.Col, b.Row);
        positions.push_back(source.WriteSnapshot());
    }
    Sql("delete from demo");
    // Rows are inserted with ids 3, 1, 2. positions[id - 1] ties each id to its place in the game,
    // so replaying by id gives the game's order.
    for (int id : {3, 1, 2}) {
        const TSnapshot& s = positions[id - 1];
        QSqlQuery query(DM->Database());
        QString levels, values;
        // Builds the column list and the named placeholders for level_1 to level_9, which fill %1
        // and %2 of the statement.
        for (int level = 1; level <= 9; ++level) {
            levels += QStringLiteral(", level_%1").arg(level);
            values += QStringLiteral(", :l%1").arg(level);
        }
        ASSERT_TRUE(query.prepare(QStringLiteral("insert into demo (_id, status, state_white, state_black, "
                                                 "state_yellow, state_brown, vexor_white, vexor_black, "
                                                 "vexor_yellow, vexor_brown, pawn_white, pawn_black, "
                                                 "pawn_yellow, pawn_brown, draw%1) values (:id, :status, "
                                                 ":sw, :sb, :sy, :sr, 7, 7, 7, 7, :pw, :pb, -1, -1, 0%2)")
                                      .arg(levels, values)));
        query.bindValue(":id", id);
        query.bindValue(":status", s.Status);
        query.bindValue(":sw", s.SideState[0]);
        query.bindValue(":sb", s.SideState[1]);
        query.bindValue(":sy", s.SideState[2]);
        query.bindValue(":sr", s.SideState[3]);
        query.bindValue(":pw", s.EnPassant[0]);
        query.bindValue(":pb", s.EnPassant[1]);
        for (int level = 0; level < 9; ++level)
            query.bindValue(QStringLiteral(":l%1").arg(level + 1), QString::fromStdString(s.Levels[level]));
        ASSERT_TRUE(query.exec());
    }
    // Commits the demo rows before the replay reads them.
    ASSERT_TRUE(DM->CommitRetaining());

    Game.Mode = 0;
    // The replay paints the three rows in id order with a 500 pause after each, leaves the game at
    // the last one and writes no move rows.
    ASSERT_TRUE(DM->PlayDemo());
    ASSERT_EQ(MainWindow->Painted.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MainWindow->Painted[i], positions[i]) << "position " << i + 1;
    EXPECT_EQ(MainWindow->Pauses, (std::vector<int>{500, 500, 500}));
    EXPECT_EQ(Game.WriteSnapshot(), positions[2]);
    EXPECT_EQ(Count("moves"), 0); // the replay stores nothing
}

} // namespace
} // namespace cubrix::test

// Errors of the database: shown with their own text under "Error!", never half-committed, never a
// crash.
#include "DataTestSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace cubrix::test {
namespace {

class FailureTest : public DataModuleFixture {
  protected:
    // Requires exactly one message since the last clear: an Error whose caption is
    // Messages.MessageCaption(1) and whose text contains fragment in any case. An empty fragment
    // accepts any text. Clearing Shown afterwards lets a test check each failing call on its own.
    void ExpectOneError(const char* fragment) {
        ASSERT_EQ(Messages.Shown.size(), 1u);
        EXPECT_EQ(Messages.Shown[0].Kind, TMessageKind::Error);
        EXPECT_EQ(Messages.Shown[0].Caption, Messages.MessageCaption(1));
        EXPECT_TRUE(Messages.Shown[0].Text.contains(QString::fromUtf8(fragment), Qt::CaseInsensitive))
            << Messages.Shown[0].Text.toStdString();
        Messages.Shown.clear();
    }
    // What another program sees in the file: only what has been committed.
    QString CommittedTitle() {
        // The inner block destroys db and query before removeDatabase, since Qt expects no copy of
        // the connection to be in use when it is removed. If no row with _id 1 exists, value(0) is
        // invalid and the title comes back empty.
        QString title;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "committed");
            db.setDatabaseName(Path);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec("select title from games where _id = 1") && query.next());
            title = query.value(0).toString();
        }
        QSqlDatabase::removeDatabase("committed");
        return title;
    }
};

TEST_F(FailureTest, FailedHeaderWriteRollsBackAndIsNotCommittedLater) {
    Game.NewGame({});
    Game.Mode = 2;
    ASSERT_TRUE(DM->SaveGameHeader("Old game", "", "", "", ""));
    Game.MoveText = "Start";
    ASSERT_TRUE(DM->AppendPosition());
    // The deletion of the old moves fails after the header has been updated.
    Sql("create trigger keep_moves before delete on moves begin select raise(abort, 'moves are kept'); end");

    // The trigger's raise text reaches the shown error, so the message carries the database's own
    // wording.
    EXPECT_FALSE(DM->SaveGameHeader("New game", "", "", "", ""));
    ExpectOneError("moves are kept");
    ASSERT_TRUE(DM->AppendPosition()); // the next operation commits: the failed header must not ride along
    // The next operation commits and the title is still the old one, so the header update was
    // rolled back rather than left pending.
    EXPECT_EQ(CommittedTitle(), "Old game");
    ASSERT_TRUE(DM->LoadPosition(0));
    EXPECT_EQ(MainWindow->Infos.back().Title, "Old game");
    // Two rows remain: the "Start" position and the one appended after the failure.
    EXPECT_EQ(Count("moves"), 2);
}

TEST_F(FailureTest, ErrorsUseTheChosenLanguagesCaption) {
    // With IsEnglish false the caption switches to the Russian one, while the text still names the
    // table.
    Messages.IsEnglish = false;
    Sql("drop table moves");
    EXPECT_FALSE(DM->AppendPosition());
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Caption, "Ошибка!");
    EXPECT_TRUE(Messages.Shown[0].Text.contains("moves"));
}

TEST_F(FailureTest, MissingTablesAreReportedWithoutCrashing) {
    Sql("drop table moves");
    Sql("drop table demo");
    Sql("drop table pieces");
    // Each failing call below is followed by ExpectOneError, which proves it shows exactly one
    // message.
    EXPECT_FALSE(DM->AppendPosition());
    ExpectOneError("no such table: moves");
    EXPECT_FALSE(DM->LoadPosition(0));
    ExpectOneError("no such table: moves");
    EXPECT_FALSE(DM->TruncateAfter(3));
    ExpectOneError("no such table: moves");
    EXPECT_TRUE(DM->SQLQueryMoves().empty());
    ExpectOneError("no such table: moves");
    EXPECT_FALSE(DM->PlayDemo());
    ExpectOneError("no such table: demo");
    // Without the pieces table the hint still starts with the square name.
    EXPECT_EQ(DM->CellHintText(0, 0, 8, 5, false), "I:a1 - ");
    ExpectOneError("no such table: pieces");
    // The header row exists, but the operation fails as a whole.
    EXPECT_FALSE(DM->SaveGameHeader("Still", "", "", "", ""));
    ExpectOneError("no such table: moves");
    // Nothing of the header write was committed, so another connection reads an empty title.
    EXPECT_EQ(CommittedTitle(), "");
}

TEST_F(FailureTest, MissingHeaderRowReadsEmptyAndIsWrittenAgain) {
    Sql("delete from games");
    Game.MoveToFrozen = Game.Cooperative = true;
    // With the header row gone, loading yields an empty title and countries, clears both option
    // flags set to true here, and shows no message.
    ASSERT_TRUE(DM->LoadPosition(0));
    const TGameInfo& info = MainWindow->Infos.back();
    EXPECT_EQ(info.Title, "");
    EXPECT_EQ(info.Countries, (std::array<QString, 4>{}));
    EXPECT_FALSE(Game.MoveToFrozen);
    EXPECT_FALSE(Game.Cooperative);
    EXPECT_TRUE(Messages.Shown.empty());

    // Saving inserts the header row again: exactly one row, with its title committed.
    ASSERT_TRUE(DM->SaveGameHeader("Back", "ITA", "", "", ""));
    EXPECT_EQ(Count("games"), 1);
    EXPECT_EQ(CommittedTitle(), "Back");
}

TEST_F(FailureTest, UnreadablePositionsChangeNothingAndReportTheirFault) {
    Game.NewGame({});
    Game.Mode = 2;
    const TSnapshot before = Game.WriteSnapshot();
    Sql("insert into moves (status, state_white, state_black, state_yellow, state_brown, vexor_white, "
        "vexor_black, vexor_yellow, vexor_brown, pawn_white, pawn_black, pawn_yellow, pawn_brown, draw, "
        "level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9, moves) values "
        "(2, 2, 2, 2, 2, 7, 7, 7, 7, -1, -1, -1, -1, 0, '', '', '5|x|', '', '', '', '', '', '', 'bad')");
    // The stored row carries a level_3 text the loader rejects: the error names that column and
    // the snapshot shows the game untouched.
    EXPECT_FALSE(DM->LoadPosition(0));
    ExpectOneError("level_3");
    EXPECT_EQ(Game.WriteSnapshot(), before);

    // An id with no row fails with the id in the message, again without touching the game.
    EXPECT_FALSE(DM->LoadPosition(987654));
    ExpectOneError("987654");
    EXPECT_EQ(Game.WriteSnapshot(), before);
}

TEST_F(FailureTest, MissingOrForeignFilesAreReported) {
    TDataModuleDM missing(Flow, Game, *MainWindow, Messages);
    const QString nowhere = Dir.filePath("nowhere/Cubrix.dat");
    // Open on a path inside a missing folder fails and does not create the file.
    EXPECT_FALSE(missing.Open(nowhere));
    ExpectOneError("Database file not found.");
    EXPECT_FALSE(QFile::exists(nowhere));
    // Operations on a module that failed to open report that it is not open.
    EXPECT_FALSE(missing.LoadPosition(0));
    ExpectOneError("not open");

    // Beside the test program there is no database file of its name: the program must end.
    EXPECT_FALSE(missing.DataModuleCreate());
    ExpectOneError("Database file not found.");
    EXPECT_TRUE(MainWindow->Terminated);

    QFile junk(Dir.filePath("junk.dat"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // A file of 4096 'x' bytes is not a database: Open fails with one error of any text and leaves
    // the module closed.
    EXPECT_FALSE(missing.Open(junk.fileName()));
    ExpectOneError("");
    EXPECT_FALSE(missing.IsOpen());
}

} // namespace
} // namespace cubrix::test

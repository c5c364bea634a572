// Two players' programs keep one server game in step through our real game server: opening and
// starting, moves arriving through the poll, the busy flag, a refused store with its retry
// question, and the end of the game.
#include "PlayerProgram.h"

#include <QCoreApplication>

namespace cubrix::test {

namespace {

bool SamePosition(const TGame& a, const TGame& b) {
    return a.WriteSnapshot() == b.WriteSnapshot();
}

} // namespace

TEST(ServerGame, TwoProgramsPlayOneGame) {
    TServerProcess server("");
    TPlayerProgram ann(server.Port(), "ann@example.org", "secret-ann");
    TPlayerProgram bob(server.Port(), "bob@example.org", "secret-bob");
    ann.RegisterAndLogIn("Ann Rider");
    bob.RegisterAndLogIn("Bob Stone");

    const auto created = ann.exchange.Call(22, {"Duel \"one\"", "2", "1", "1", "128", "7"});
    ASSERT_TRUE(created);
    const int gameId = MemberInt(*created, "re");
    ASSERT_TRUE(bob.exchange.Call(23, {QString::number(gameId)}));

    // Opening a game still being created starts it: the start position is its first record.
    ASSERT_TRUE(ann.sync.LoadServerGame(gameId));
    EXPECT_EQ(ann.game.Status, 2);
    EXPECT_EQ(ann.game.MySide, 2);
    EXPECT_EQ(ann.game.LastMover, 1);
    EXPECT_EQ(ann.game.GameId, gameId);
    EXPECT_TRUE(ann.game.ShowVexorMoves);
    EXPECT_FALSE(ann.game.MoveToFrozen);
    EXPECT_FALSE(ann.game.Cooperative);
    EXPECT_EQ(ann.game.SideState, (std::array<int, 4>{2, 2, 1, 1}));
    ASSERT_EQ(ann.infos.size(), 1u);
    EXPECT_EQ(ann.infos[0].Title, "Duel \"one\"");
    EXPECT_EQ(ann.infos[0].Names[1], "Bob Stone");
    EXPECT_EQ(ann.infos[0].Countries[0], "NOR");
    EXPECT_FALSE(ann.sync.SaveBusy);

    ASSERT_TRUE(bob.sync.LoadServerGame(gameId));
    EXPECT_EQ(bob.game.MySide, 3);
    EXPECT_TRUE(SamePosition(ann.game, bob.game));
    EXPECT_EQ(ann.indicator.Requests, 5); // register, log in, create, open and the first store
    const int annRequests = ann.indicator.Requests;

    // Ann moves; Bob's next poll plays the sound and takes the position over.
    ann.Move("I:a2-I:a4");
    EXPECT_EQ(ann.game.Status, 3);
    EXPECT_EQ(ann.indicator.Requests, annRequests + 1);
    bob.sync.PollGame();
    EXPECT_EQ(bob.sounds, 1);
    EXPECT_EQ(bob.game.Status, 3);
    EXPECT_TRUE(SamePosition(ann.game, bob.game));
    ASSERT_FALSE(bob.online.empty());
    EXPECT_TRUE(bob.online.back()[White]);
    EXPECT_TRUE(bob.online.back()[Black]);

    // The same status again: nothing changes, but the ON/OFF indicators are refreshed.
    const size_t onlineUpdates = bob.online.size();
    bob.sync.PollGame();
    EXPECT_EQ(bob.sounds, 1);
    EXPECT_EQ(bob.online.size(), onlineUpdates + 1);

    // While a store holds the flag, a due poll sends nothing.
    const int bobRequests = bob.indicator.Requests;
    bob.sync.SaveBusy = true;
    bob.sync.PollGame();
    EXPECT_EQ(bob.indicator.Requests, bobRequests);
    bob.sync.SaveBusy = false;

    // A store that is not Ann's to make (and not a repeat of her last one, which the server answers as
    // stored) is refused; Yes sends it again, No gives up and puts the server's position back.
    ann.messages.Answers = {true, false};
    const TSnapshot stored = ann.game.WriteSnapshot();
    ann.game.DrawOffers |= 128;
    EXPECT_FALSE(ann.sync.SaveMove());
    EXPECT_EQ(ann.game.WriteSnapshot(), stored);
    EXPECT_EQ(ann.indicator.Requests, annRequests + 3);
    EXPECT_FALSE(ann.sync.SaveBusy);
    ASSERT_GE(ann.messages.Shown.size(), 2u);
    EXPECT_EQ(ann.messages.Shown[ann.messages.Shown.size() - 2], "Error saving move!\r\nTrying again?");
    EXPECT_EQ(ann.messages.Shown.back(), TakenBackText(ann.messages));
    EXPECT_TRUE(ann.sync.UnsentMoves().empty()); // the server answered: nothing to send again

    // Bob moves and resigns; Ann's poll shows the end and stops polling this game.
    bob.Move("I:a8-I:a6");
    ann.sync.PollGame();
    EXPECT_EQ(ann.game.Status, 2);
    bob.sync.PollGame();
    ann.Move("I:b2-I:b3");
    bob.sync.PollGame();
    bob.game.Resign();
    EXPECT_EQ(bob.game.Status, 6);
    EXPECT_EQ(bob.game.GameId, 0);
    ann.sync.PollGame();
    EXPECT_EQ(ann.game.Status, 6);
    EXPECT_EQ(ann.game.SideState[White], StateWon);
    EXPECT_EQ(ann.game.SideState[Black], StateResigned);
    EXPECT_EQ(ann.game.GameId, 0);
    const int finalRequests = ann.indicator.Requests;
    ann.sync.PollGame();
    EXPECT_EQ(ann.indicator.Requests, finalRequests);
}

TEST(ServerGame, RefusedOpenChangesNothing) {
    TServerProcess server("");
    TPlayerProgram eve(server.Port(), "eve@example.org", "secret-eve");
    eve.RegisterAndLogIn("Eve Outsider");
    eve.game.NewGame({});
    const TSnapshot before = eve.game.WriteSnapshot();
    EXPECT_FALSE(eve.sync.LoadServerGame(999));
    EXPECT_EQ(eve.game.WriteSnapshot(), before);
    EXPECT_EQ(eve.messages.Shown.back(), "Request execution error.");
}

TEST(ServerGame, ServerDatesAreDayMonthYear) {
    EXPECT_EQ(ParseServerDate("03.04.2026"), QDateTime(QDate(2026, 4, 3), QTime(0, 0)));
    EXPECT_EQ(ParseServerDate("13.12.2026 09:05:07"), QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)));
    EXPECT_FALSE(ParseServerDate("2026-12-13").isValid());
    EXPECT_LT(ParseServerDate("31.01.2026"), ParseServerDate("01.02.2026"));
}

} // namespace cubrix::test

// The background exchange of a server game against our real game server, stopped and started again
// on the same port: no box while the background fails, a move that got no answer is kept and arrives
// once, a move the player gives up is taken back at once, a poll never takes a waiting move back, and
// the notices of a draw offer and of the lobby check.
#include "PlayerProgram.h"
#include "UnitChangeWaiter.h"
#include "UnitLobbyWatch.h"
#include "UnitRetrySchedule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

namespace cubrix::test {

namespace {

// A server whose restart listens on the same loopback port, as a real one would.
std::unique_ptr<TServerProcess> FixedPortServer() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return nullptr;
    const quint16 port = probe.serverPort();
    probe.close();
    return std::make_unique<TServerProcess>("",
                                            "[server]\nlisten = 127.0.0.1:" + std::to_string(port) + "\n");
}

// Ann (White) and Bob (Black) in a started game.
struct TStartedGame {
    std::unique_ptr<TServerProcess> server = FixedPortServer();
    TPlayerProgram ann{server->Port(), "ann@example.org", "secret-ann"};
    TPlayerProgram bob{server->Port(), "bob@example.org", "secret-bob"};
    int id = 0;

    void Start() {
        ann.RegisterAndLogIn("Ann Rider");
        bob.RegisterAndLogIn("Bob Stone");
        const auto created = ann.exchange.Call(22, {"Duel", "2", "1", "1", "128", "7"});
        ASSERT_TRUE(created);
        id = MemberInt(*created, "re");
        ASSERT_TRUE(bob.exchange.Call(23, {QString::number(id)}));
        ASSERT_TRUE(ann.sync.LoadServerGame(id));
        ASSERT_TRUE(bob.sync.LoadServerGame(id));
    }
    // How often the server holds a move with this text.
    int StoredTimes(const QString& moveText) {
        const auto answer = bob.exchange.Call(33, {QString::number(id)});
        if (!answer) return -1;
        int times = 0;
        for (const QJsonValue& row : AnswerRecords(*answer))
            for (const char* side : {"WHITE", "BLACK", "YELLOW", "BROWN"})
                if (MemberText(row, side) == moveText) ++times;
        return times;
    }
};

} // namespace

TEST(RetrySchedule, WaitsLongerAfterEachFailureUpToSixTicks) {
    TRetrySchedule schedule;
    EXPECT_TRUE(schedule.Due()); // the first request goes at once
    std::vector<int> waits;
    for (int failure = 0; failure < 6; ++failure) {
        schedule.Unanswered();
        int ticks = 1;
        while (!schedule.Due()) ++ticks;
        waits.push_back(ticks);
    }
    EXPECT_EQ(waits, (std::vector<int>{1, 2, 4, 6, 6, 6})); // 5, 10, 20, 30, 30, 30 seconds
    EXPECT_EQ(schedule.Failures(), 6);
    schedule.Answered(3);
    EXPECT_EQ(schedule.Failures(), 0);
    EXPECT_FALSE(schedule.Due());
    EXPECT_FALSE(schedule.Due());
    EXPECT_TRUE(schedule.Due());
    schedule.Unanswered();
    EXPECT_TRUE(schedule.Due()); // the first retry after an answer comes 5 seconds later again
}

TEST(Background, MoveMadeDuringAnOutageArrivesOnce) {
    TStartedGame g;
    ASSERT_NO_FATAL_FAILURE(g.Start());
    g.server->Terminate();

    // Bob's poll fails without a word.
    const size_t bobShown = g.bob.messages.Shown.size();
    EXPECT_FALSE(g.bob.sync.BackgroundExchange());
    EXPECT_EQ(g.bob.messages.Shown.size(), bobShown);

    // Ann's own move is told as before; "Trying again?" Yes keeps it to be sent again.
    const size_t annShown = g.ann.messages.Shown.size();
    g.ann.messages.Answers = {true};
    g.ann.Move("I:a2-I:a4");
    ASSERT_EQ(g.ann.messages.Shown.size(), annShown + 3);
    EXPECT_EQ(g.ann.messages.Shown[annShown + 1], "The request failed.");
    EXPECT_EQ(g.ann.messages.Shown[annShown + 2], "Error saving move!\r\nTrying again?");
    EXPECT_EQ(g.ann.unsent, 1);
    EXPECT_EQ(g.ann.game.Status, 3);
    const TSnapshot moved = g.ann.game.WriteSnapshot();

    // Retries while the server is down are quiet.
    EXPECT_FALSE(g.ann.sync.BackgroundExchange());
    EXPECT_FALSE(g.ann.sync.BackgroundExchange());
    EXPECT_EQ(g.ann.messages.Shown.size(), annShown + 3);
    EXPECT_EQ(g.ann.unsent, 1);

    g.server->Restart();
    // A poll that finds the server's older position keeps Ann's move on the boards.
    g.ann.sync.PollGame();
    EXPECT_EQ(g.ann.game.WriteSnapshot(), moved);
    EXPECT_TRUE(g.ann.sync.BackgroundExchange());
    EXPECT_EQ(g.ann.unsent, 0);
    EXPECT_TRUE(g.ann.sync.UnsentMoves().empty());
    EXPECT_TRUE(g.bob.sync.BackgroundExchange());
    EXPECT_EQ(g.bob.game.WriteSnapshot(), moved);
    EXPECT_EQ(g.bob.sounds, 1);
    EXPECT_EQ(g.StoredTimes("Pw I:a2 - I:a4"), 1);
    EXPECT_EQ(g.ann.messages.Shown.size(), annShown + 3);
    EXPECT_EQ(g.bob.messages.Shown.size(), bobShown);

    // The game goes on: Bob's answer reaches Ann through her background poll.
    g.bob.Move("I:a8-I:a6");
    EXPECT_TRUE(g.ann.sync.BackgroundExchange());
    EXPECT_EQ(g.ann.game.WriteSnapshot(), g.bob.game.WriteSnapshot());
}

TEST(Background, MoveGivenUpIsTakenBackAndTold) {
    TStartedGame g;
    ASSERT_NO_FATAL_FAILURE(g.Start());
    const TSnapshot before = g.ann.game.WriteSnapshot();
    g.server->Terminate();
    g.ann.messages.Answers = {false};
    g.ann.Move("I:a2-I:a4");
    EXPECT_EQ(g.ann.game.WriteSnapshot(), before);
    EXPECT_EQ(g.ann.game.Status, 2);
    EXPECT_EQ(g.ann.game.GameId, g.id);
    EXPECT_EQ(g.ann.messages.Shown.back(), TakenBackText(g.ann.messages));
    EXPECT_EQ(g.ann.unsent, 0);

    g.server->Restart();
    EXPECT_TRUE(g.ann.sync.BackgroundExchange());
    EXPECT_EQ(g.ann.game.WriteSnapshot(), before); // the server never had it
    g.ann.Move("I:b2-I:b3");
    EXPECT_TRUE(g.bob.sync.BackgroundExchange());
    EXPECT_EQ(g.bob.game.WriteSnapshot(), g.ann.game.WriteSnapshot());
    EXPECT_EQ(g.StoredTimes("Pw I:a2 - I:a4"), 0);
}

// What the wait for changes brings goes the poll's way, and not while another exchange holds the game.
TEST(Background, ChangeIsTakenLikeAPollAnswer) {
    TStartedGame g;
    ASSERT_NO_FATAL_FAILURE(g.Start());
    g.ann.Move("I:a2-I:a4");
    const auto records = g.bob.exchange.Call(31, {QString::number(g.id)});
    ASSERT_TRUE(records);
    g.bob.sync.SaveBusy = true;
    EXPECT_FALSE(g.bob.sync.TakeChange(*records));
    EXPECT_EQ(g.bob.game.Status, 2);
    g.bob.sync.SaveBusy = false;
    EXPECT_TRUE(g.bob.sync.TakeChange(*records));
    EXPECT_EQ(g.bob.game.WriteSnapshot(), g.ann.game.WriteSnapshot());
    EXPECT_EQ(g.bob.sounds, 1);
}

TEST(Background, DrawOfferArrivingWithAMoveIsTold) {
    TStartedGame g;
    ASSERT_NO_FATAL_FAILURE(g.Start());
    g.ann.Move("I:a2-I:a4");
    EXPECT_TRUE(g.bob.sync.BackgroundExchange());
    g.bob.game.OfferDraw();
    g.bob.Move("I:a8-I:a6");
    EXPECT_TRUE(g.bob.notices.empty());
    EXPECT_TRUE(g.ann.sync.BackgroundExchange());
    ASSERT_EQ(g.ann.notices.size(), 1u);
    EXPECT_EQ(g.ann.notices[0].Text, "Black offers a draw — press Draw on your move to accept");
    // The same offer is told once.
    g.ann.Move("I:b2-I:b3");
    EXPECT_TRUE(g.bob.sync.BackgroundExchange());
    g.bob.Move("I:b8-I:b6");
    EXPECT_TRUE(g.ann.sync.BackgroundExchange());
    EXPECT_EQ(g.ann.notices.size(), 1u);
}

TEST(Background, LobbyCheckTellsJoinStartDrawAndMessages) {
    std::unique_ptr<TServerProcess> server = FixedPortServer();
    TPlayerProgram ann{server->Port(), "ann@example.org", "secret-ann"};
    TPlayerProgram bob{server->Port(), "bob@example.org", "secret-bob"};
    ann.RegisterAndLogIn("Ann Rider");
    bob.RegisterAndLogIn("Bob Stone");
    TLobbyWatch annWatch(ann.game, ann.exchange, ann.messages),
        bobWatch(bob.game, bob.exchange, bob.messages);
    std::vector<TNotice> annNotices, bobNotices;

    const auto created = ann.exchange.Call(22, {"Duel", "2", "1", "1", "128", "7"});
    ASSERT_TRUE(created);
    const int id = MemberInt(*created, "re");
    ASSERT_TRUE(annWatch.Check(annNotices)); // learns the state: nothing to tell yet
    EXPECT_TRUE(annNotices.empty());

    ASSERT_TRUE(bob.exchange.Call(23, {QString::number(id)}));
    ASSERT_TRUE(bobWatch.Check(bobNotices));
    ASSERT_TRUE(annWatch.Check(annNotices));
    // The server writes him a message as well; the news of the game comes last, so that it stays shown.
    EXPECT_EQ(annNotices,
              (std::vector<TNotice>{{"New message: \"A player joined your game\" (Server → Message)", 0},
                                    {"Bob Stone joined your game \"Duel\"", 0}}));

    ASSERT_TRUE(ann.sync.LoadServerGame(id)); // Ann starts it
    ASSERT_TRUE(bobWatch.Check(bobNotices));
    ASSERT_FALSE(bobNotices.empty());
    EXPECT_EQ(bobNotices.back(), (TNotice{"The game \"Duel\" has started", id}));

    // Ann offers a draw with her move; Bob, with no game open, is told and can open it.
    ann.game.OfferDraw();
    ann.Move("I:b2-I:b3");
    bobNotices.clear();
    ASSERT_TRUE(bobWatch.Check(bobNotices));
    EXPECT_EQ(bobNotices,
              (std::vector<TNotice>{{"White offers a draw — press Draw on your move to accept", id}}));
    bobNotices.clear();
    ASSERT_TRUE(bobWatch.Check(bobNotices)); // told once
    EXPECT_TRUE(bobNotices.empty());

    // Bob resigns instead: the game is over and the server writes both players a message.
    ASSERT_TRUE(bob.sync.LoadServerGame(id));
    bob.game.Resign();
    ASSERT_EQ(bob.game.Status, StatusOver);
    annNotices.clear();
    ASSERT_TRUE(annWatch.Check(annNotices));
    ASSERT_FALSE(annNotices.empty());
    EXPECT_TRUE(annNotices.back().Text.startsWith("New message: \"")) << annNotices.back().Text.toStdString();

    // A check while the server is down fails without a box.
    server->Terminate();
    const size_t shown = ann.messages.Shown.size();
    annNotices.clear();
    EXPECT_FALSE(annWatch.Check(annNotices));
    EXPECT_TRUE(annNotices.empty());
    EXPECT_EQ(ann.messages.Shown.size(), shown);
}

// With our server: Bob's program waits for changes (action 34) while Ann moves; her move reaches his board
// at once, without a poll, through the same path as a poll's answer. Both directions, the delay printed.
TEST(Background, AMoveReachesTheWaitingOpponentAtOnce) {
    TStartedGame g;
    ASSERT_NO_FATAL_FAILURE(g.Start());
    struct TWaitingProgram {
        TPlayerProgram& program;
        TChangeWaiter waiter{program.game};
        explicit TWaitingProgram(TPlayerProgram& p) : program(p) {
            waiter.SetSettings(p.exchange.GetSettings());
            waiter.OnChange = [this](const QJsonValue& records) { program.sync.TakeChange(records); };
        }
    };
    TWaitingProgram annWaits(g.ann), bobWaits(g.bob);
    annWaits.waiter.Start(g.id);
    bobWaits.waiter.Start(g.id);
    auto settle = [](int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    settle(300); // both waits reach the server and are parked there

    struct TTurn {
        TPlayerProgram& mover;
        TPlayerProgram& watcher;
        const char* move;
        int statusAfter;
    };
    const TTurn turns[] = {{g.ann, g.bob, "I:b2-I:b3", 3}, {g.bob, g.ann, "I:b8-I:b7", 2}};
    for (const TTurn& turn : turns) {
        turn.mover.Move(turn.move);
        ASSERT_EQ(turn.mover.game.Status, turn.statusAfter) << turn.move;
        QElapsedTimer clock;
        clock.start();
        while (turn.watcher.game.Status != turn.statusAfter && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(turn.watcher.game.Status, turn.statusAfter) << turn.move << " did not arrive";
        EXPECT_EQ(turn.watcher.game.WriteSnapshot(), turn.mover.game.WriteSnapshot()) << turn.move;
        std::printf("%s reached the opponent %lld ms after its store\n", turn.move,
                    static_cast<long long>(clock.elapsed()));
        EXPECT_LT(clock.elapsed(), 2000) << "the 5 s poll is not running here: only the wait brings it";
    }
    EXPECT_TRUE(annWaits.waiter.Waiting());
    EXPECT_TRUE(bobWaits.waiter.Waiting());
}

// Bob opens the game and accepts Ann's offer with his own: the drawn position is stored with him as its
// mover. A program that had only opened the game sent no mover, and the server refused the store.
TEST(Background, APlayerWhoJustOpenedTheGameCanAcceptADraw) {
    TStartedGame g;
    ASSERT_NO_FATAL_FAILURE(g.Start());
    g.ann.game.OfferDraw();
    g.ann.Move("I:b2-I:b3");
    TPlayerProgram bob{g.server->Port(), "bob@example.org", "secret-bob"}; // a program started afresh
    ASSERT_TRUE(bob.sync.LoadServerGame(g.id));
    bob.game.OfferDraw();
    EXPECT_EQ(bob.game.Status, StatusOver);
    EXPECT_TRUE(bob.messages.Shown.empty()) << bob.messages.Shown.front().toStdString();
    const auto answer = g.ann.exchange.Call(31, {QString::number(g.id)});
    ASSERT_TRUE(answer);
    const QJsonValue record = AnswerRecords(*answer).at(0);
    EXPECT_EQ(MemberInt(record, "STATUS"), StatusOver);
    EXPECT_EQ(MemberInt(record, "STATE_WHITE"), StateDraw);
    EXPECT_EQ(MemberInt(record, "STATE_BLACK"), StateDraw);
}

} // namespace cubrix::test

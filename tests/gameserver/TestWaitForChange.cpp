// Action 34, "wait for change": answered at once when the client is behind, held until a store to the game
// (also a store through another server on the same PostgreSQL database) or until wait_seconds pass, refused
// like the poll, and a client that leaves while waiting is forgotten. A real cubrix-server on loopback over
// SQLite or PostgreSQL (first argument; the cluster is started here). Delays are printed, never asserted
// beyond a generous bound.
#include "EngineRecords.h"
#include "ServerHarness.h"
#include "UnitCredential.h"
#include "UnitRequestBody.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <boost/asio.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

using namespace cubrix::test;
using nlohmann::json;
using TClock = std::chrono::steady_clock;

namespace {

std::string Backend = "sqlite";
std::unique_ptr<TPostgresCluster> Cluster;
std::atomic<int> DatabaseCounter{0};

std::string NewDatabase() {
    if (Backend != "postgresql") return "";
    const std::string name = "wait_" + std::to_string(++DatabaseCounter);
    Cluster->CreateDatabase(name);
    return Cluster->ConnectionString(name);
}

class TBackendEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        try { // PostgreSQL that cannot start fails the run; nothing is skipped
            if (Backend == "postgresql") Cluster = std::make_unique<TPostgresCluster>();
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
    }
    void TearDown() override { Cluster.reset(); }
};

struct TPlayer {
    TClient Client;
    int Id = 0;
};

TPlayer Register(unsigned short port) {
    static std::atomic<int> n{0};
    const std::string name = "waiter" + std::to_string(++n) + "x" + std::to_string(getpid());
    TClient c(port, name + "@example.org", "secret1");
    const std::string block = cubrix::protocol::EncryptRegistrationBlock(c.Email, c.Password, c.Settings);
    const int id = c.Result(13, {name, "DE", block});
    EXPECT_GT(id, 0);
    return {c, id};
}

TMirrorGame StartedGame(const TPlayer& white, const TPlayer& black) {
    const std::string id = std::to_string(white.Client.Result(22, {"Waits", "2", "1", "1", "192", "7"}));
    EXPECT_EQ(black.Client.Result(23, {id}), 3);
    cubrix::TGameOptions options;
    options.Sides = {true, true, false, false};
    options.VexorMoves = 7;
    options.ShowVexorMoves = options.MoveToFrozen = true; // PARAM 192
    TMirrorGame game(id, options);
    EXPECT_EQ(white.Client.Result(32, game.StartParams()), 1);
    return game;
}

// A wait sent on a thread of its own; its answer and the moment it came.
struct TPendingWait {
    std::future<json> Answer;
    std::shared_ptr<std::atomic<long long>> AnsweredAt = std::make_shared<std::atomic<long long>>(0);

    TPendingWait(const TClient& client, const std::string& game, int known) {
        Answer = std::async(std::launch::async, [client, game, known, at = AnsweredAt] {
            json answer = client.Call(34, {game, std::to_string(known)});
            *at = TClock::now().time_since_epoch().count();
            return answer;
        });
    }
    bool Answered() const { return *AnsweredAt != 0; }
    // Milliseconds from `since` to the answer.
    double DelayMs(TClock::time_point since) const {
        return std::chrono::duration<double, std::milli>(TClock::time_point(TClock::duration(*AnsweredAt)) -
                                                         since)
            .count();
    }
};

// The poll's record with the count of records, as action 34 answers a client that is behind.
json PollWithCount(const TPlayer& p, const std::string& game, int count) {
    json expected = p.Client.Call(31, {game});
    expected.at(0)["COUNT"] = count;
    return expected;
}

// A store made while the opponent waits: the wait is answered with the new record and its count.
void ExpectStoreWakesWait(const TPlayer& mover, const TClient& waiter, TMirrorGame& game,
                          const std::string& move, int records, const char* what) {
    TPendingWait wait(waiter, game.Id, records);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(wait.Answered()) << what << ": answered before any store";
    ASSERT_EQ(mover.Client.Result(32, game.Move(move)), records + 1) << what;
    const TClock::time_point stored = TClock::now();
    ASSERT_EQ(wait.Answer.wait_for(std::chrono::seconds(10)), std::future_status::ready) << what;
    const json answer = wait.Answer.get();
    const double delay = wait.DelayMs(stored);
    std::printf("[ delay    ] %s: the wait answered %.1f ms after the store's answer\n", what, delay);
    EXPECT_LT(delay, 2000.0) << what;
    ASSERT_TRUE(answer.is_array()) << what << ": " << answer.dump();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0]["COUNT"], records + 1) << what;
    EXPECT_EQ(answer[0]["STATUS"], game.Game.Status) << what;
    EXPECT_EQ(answer[0]["LEVEL_1"], game.Game.LevelToText(0)) << what;
}

TEST(WaitForChange, AnswersAtOnceWhenBehindAndWhenAStoreArrives) {
    TServerProcess server(NewDatabase());
    const TPlayer white = Register(server.Port()), black = Register(server.Port());
    TMirrorGame game = StartedGame(white, black);

    // Behind: the game has one record, the client knows none; the answer is the poll's record plus COUNT.
    const json behind = black.Client.Call(34, {game.Id, "0"});
    EXPECT_EQ(behind, PollWithCount(black, game.Id, 1));
    ASSERT_TRUE(behind.at(0).contains("LEVEL_9"));
    EXPECT_EQ(behind[0].size(), black.Client.Call(31, {game.Id})[0].size() + 1);

    ExpectStoreWakesWait(white, black.Client, game, "I:d2-I:d3", 1, "Black waits for White's move");
    ExpectStoreWakesWait(black, white.Client, game, "I:d8-I:d7", 2, "White waits for Black's move");

    // Several waiters on one game, and one on another game that must sleep on.
    const TPlayer third = Register(server.Port()), fourth = Register(server.Port());
    TMirrorGame other = StartedGame(third, fourth);
    TPendingWait first(black.Client, game.Id, 3), second(black.Client, game.Id, 3),
        elsewhere(fourth.Client, other.Id, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(white.Client.Result(32, game.Move("I:e2-I:e3")), 4);
    for (TPendingWait* w : {&first, &second}) {
        ASSERT_EQ(w->Answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(w->Answer.get().at(0)["COUNT"], 4);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(elsewhere.Answered()) << "a store to one game woke a waiter of another";
    ASSERT_EQ(third.Client.Result(32, other.Move("I:b1-I:c3")), 2);
    ASSERT_EQ(elsewhere.Answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(elsewhere.Answer.get().at(0)["COUNT"], 2);
}

TEST(WaitForChange, AnswersNothingNewAfterWaitSeconds) {
    TServerProcess server(NewDatabase(), "[server]\nwait_seconds = 1\n");
    const TPlayer white = Register(server.Port()), black = Register(server.Port());
    const TMirrorGame game = StartedGame(white, black);
    const TClock::time_point sent = TClock::now();
    TPendingWait wait(black.Client, game.Id, 1);
    ASSERT_EQ(wait.Answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(wait.Answer.get(), json({{"re", 0}}));
    const double waited = wait.DelayMs(sent);
    std::printf("[ delay    ] nothing new: answered after %.0f ms (wait_seconds = 1)\n", waited);
    EXPECT_GE(waited, 900.0);
    EXPECT_LT(waited, 5000.0);
    // A client ahead of the server (a count it cannot have) waits as well rather than being told of a change.
    TPendingWait ahead(black.Client, game.Id, 7);
    ASSERT_EQ(ahead.Answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(ahead.Answer.get(), json({{"re", 0}}));
}

// Whatever action 31 refuses, action 34 refuses with the same answer, at once.
TEST(WaitForChange, RefusedExactlyLikeThePoll) {
    TServerProcess server(NewDatabase(), "[server]\nwait_seconds = 20\n");
    const TPlayer white = Register(server.Port()), black = Register(server.Port()),
                  stranger = Register(server.Port());
    const TMirrorGame game = StartedGame(white, black);
    TClient wrongPassword = black.Client;
    wrongPassword.Password = "not-the-password";
    TClient unknown(server.Port(), "nobody@example.org", "secret1");
    struct TCase {
        const char* What;
        const TClient& Who;
        std::string Game;
        int Expected;
    };
    const std::vector<TCase> cases = {
        {"wrong password", wrongPassword, game.Id, 0},
        {"unknown e-mail", unknown, game.Id, 0},
        {"not seated in the game", stranger.Client, game.Id, -4},
        {"no such game", black.Client, "999999", -4},
        {"game id not a number", black.Client, "seven", -4},
    };
    for (const TCase& c : cases) {
        const TClock::time_point sent = TClock::now();
        EXPECT_EQ(c.Who.Call(34, {c.Game, "1"}), c.Who.Call(31, {c.Game})) << c.What;
        EXPECT_EQ(c.Who.Result(34, {c.Game, "1"}), c.Expected) << c.What;
        EXPECT_LT(TClock::now() - sent, std::chrono::seconds(5)) << c.What << ": refused at once";
    }
    // Without credentials, and with credentials that do not decrypt: the envelope's own refusal.
    const std::string e = cubrix::protocol::EncryptCredential(black.Client.Email, black.Client.Settings);
    for (const std::string& tail :
         {std::string(), ", \"p2\":\"" + e + "\"", std::string(", \"p2\":\"AAAA\", \"p3\":\"AAAA\"")}) {
        const std::string wait = "{\"p1\":\"34\", \"p4\":\"" + game.Id + "\", \"p5\":\"1\"" + tail + "}";
        const std::string poll = "{\"p1\":\"31\", \"p4\":\"" + game.Id + "\"" + tail + "}";
        const THttpReply waited = HttpPost(server.Port(), "/actionV.php", wait);
        EXPECT_EQ(waited.Body, HttpPost(server.Port(), "/actionV.php", poll).Body) << tail;
        EXPECT_EQ(json::parse(waited.Body), json({{"re", -4}})) << tail;
    }
    // The count of known records is required and a whole number.
    for (const std::vector<std::string>& params :
         {std::vector<std::string>{game.Id}, {game.Id, "-1"}, {game.Id, "one"}})
        EXPECT_EQ(black.Client.Result(34, params), -4) << params.size();
}

// A waiting connection holds its place under the per-address cap; a client that closes while waiting is
// forgotten at once (its place comes back, the log says so) and a later store wakes nobody who left.
TEST(WaitForChange, WaitersCountInTheCapsAndLeavingClientsAreForgotten) {
    auto server = std::make_unique<TServerProcess>(
        NewDatabase(), "[server]\nwait_seconds = 30\nmax_connections_per_address = 2\n");
    const TPlayer white = Register(server->Port()), black = Register(server->Port());
    TMirrorGame game = StartedGame(white, black);
    TClient waiter = black.Client;
    waiter.Source = "127.0.0.5";

    boost::asio::io_context io;
    auto connectFrom = [&](const std::string& source) {
        auto s = std::make_unique<boost::asio::ip::tcp::socket>(io);
        s->open(boost::asio::ip::tcp::v4());
        s->bind({boost::asio::ip::make_address(source), 0});
        s->connect({boost::asio::ip::make_address("127.0.0.1"), server->Port()});
        return s;
    };
    // Sends a wait on a raw connection and leaves it waiting.
    auto parkedWait = [&](const std::string& source) {
        auto s = connectFrom(source);
        const std::string body = cubrix::protocol::BuildRequestBody(
            34, {game.Id, "1"}, black.Client.Email, black.Client.Password, black.Client.Settings);
        const std::string request = "POST /actionV.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                    "application/json\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\n\r\n" + body;
        boost::asio::write(*s, boost::asio::buffer(request));
        return s;
    };
    auto closedAtOnce = [](boost::asio::ip::tcp::socket& s) {
        pollfd p{s.native_handle(), POLLIN, 0};
        if (::poll(&p, 1, 300) <= 0) return false;
        char byte = 0;
        boost::system::error_code ec;
        s.read_some(boost::asio::buffer(&byte, 1), ec);
        return ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset;
    };

    auto one = parkedWait("127.0.0.5");
    auto two = parkedWait("127.0.0.5");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto third = connectFrom("127.0.0.5");
    EXPECT_TRUE(closedAtOnce(*third)) << "two waiters fill the address's two places";

    one->close(); // the client gives up while waiting
    two->close();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    TPendingWait again(waiter, game.Id, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(again.Answered());
    ASSERT_EQ(white.Client.Result(32, game.Move("I:d2-I:d3")), 2);
    ASSERT_EQ(again.Answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(again.Answer.get().at(0)["COUNT"], 2) << "the places of the clients that left came back";

    server->Terminate();
    EXPECT_EQ(server->ExitStatus(), 0);
    std::ifstream file(server->RequestLogPath());
    const std::string log((std::istreambuf_iterator<char>(file)), {});
    std::size_t left = 0;
    for (auto at = log.find("action=34 waiting client left"); at != std::string::npos;
         at = log.find("action=34 waiting client left", at + 1))
        ++left;
    EXPECT_EQ(left, 2u) << log;
}

// Two servers on one PostgreSQL database: a store through one answers a wait held by the other.
TEST(WaitForChange, AStoreThroughAnotherServerWakesTheWait) {
    ASSERT_EQ(Backend, "postgresql") << "several servers share only a PostgreSQL database";
    const std::string shared = NewDatabase();
    TServerProcess first(shared), second(shared);
    const TPlayer white = Register(first.Port()), black = Register(first.Port());
    const TClient blackThere(second.Port(), black.Client.Email, black.Client.Password);
    const TClient whiteThere(second.Port(), white.Client.Email, white.Client.Password);
    TMirrorGame game = StartedGame(white, black);
    ExpectStoreWakesWait(white, blackThere, game, "I:d2-I:d3", 1, "a store through the first server");
    TPlayer blackHere{blackThere, black.Id};
    ExpectStoreWakesWait(blackHere, white.Client, game, "I:d8-I:d7", 2, "a store through the second server");

    // The database drops both servers' listening connections: they listen again, and no store goes unheard.
    std::string output;
    ASSERT_EQ(RunProgram({"psql", shared, "-Atc",
                          "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE query LIKE "
                          "'LISTEN%'"},
                         &output),
              0)
        << output;
    EXPECT_EQ(output.substr(0, 1), "2") << output;
    ExpectStoreWakesWait(white, blackThere, game, "I:e2-I:e3", 3, "a store after the listeners were cut");
    ExpectStoreWakesWait(blackHere, white.Client, game, "I:e8-I:e7", 4, "and the other way");
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) Backend = argv[1];
    if (Backend != "sqlite" && Backend != "postgresql") {
        std::fprintf(stderr, "usage: %s [sqlite|postgresql]\n", argv[0]);
        return 2;
    }
    testing::AddGlobalTestEnvironment(new TBackendEnvironment);
    return RUN_ALL_TESTS();
}

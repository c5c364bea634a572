// The server keeps the rules: stores that are not one legal action are refused and change nothing, whole
// games end by the rules, a lost acknowledgement can be retried, stalled games end, and two servers on one
// PostgreSQL database accept exactly one store per turn. A real cubrix-server on loopback, over SQLite
// (the PostgreSQL test starts its own cluster).
#include "EngineRecords.h"
#include "ServerHarness.h"
#include "UnitCredential.h"
#include "UnitMoveList.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

using namespace cubrix::test;
using nlohmann::json;

namespace {

std::unique_ptr<TServerProcess> Server;

class TServerEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        try {
            Server = std::make_unique<TServerProcess>("", "login_attempts = 1000\n");
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
    }
    void TearDown() override { Server.reset(); }
};

struct TPlayer {
    TClient Client;
    int Id = 0;
    std::string Login;
};

TPlayer Register(unsigned short port, const std::string& login) {
    static std::atomic<int> n{0};
    TClient c(port, "rules" + std::to_string(++n) + "." + std::to_string(getpid()) + "@example.org",
              "secret1");
    const std::string block = cubrix::protocol::EncryptRegistrationBlock(c.Email, c.Password, c.Settings);
    const int id = c.Result(13, {login + std::to_string(n), "DE", block});
    EXPECT_GT(id, 0);
    return {c, id, login + std::to_string(n)};
}

cubrix::TGameOptions TwoSides() {
    cubrix::TGameOptions options;
    options.Sides = {true, true, false, false};
    options.VexorMoves = 7;
    options.ShowVexorMoves = options.MoveToFrozen = true; // PARAM 192
    return options;
}

// A started two-side game of `white` (the creator) and `black`.
// PARAM: 128 Vexor moves shown, 64 freezing, 32 Light against Dark.
TMirrorGame StartedGame(const TPlayer& white, const TPlayer& black, int param = 192) {
    const std::string id =
        std::to_string(white.Client.Result(22, {"Rules", "2", "1", "1", std::to_string(param), "7"}));
    EXPECT_EQ(black.Client.Result(23, {id}), 3);
    cubrix::TGameOptions options = TwoSides();
    options.ShowVexorMoves = (param & 128) != 0;
    options.MoveToFrozen = (param & 64) != 0;
    options.Cooperative = (param & 32) != 0;
    TMirrorGame game(id, options);
    EXPECT_EQ(white.Client.Result(32, game.StartParams()), 1);
    return game;
}

// What a poll shows of the game, and how many moves the move list holds.
struct TSeen {
    json Record;
    std::size_t Moves = 0;
    friend bool operator==(const TSeen&, const TSeen&) = default;
};
TSeen Seen(const TPlayer& p, const std::string& id) {
    TSeen seen{p.Client.Call(31, {id}).at(0), 0};
    for (const char* online : {"WHITE_ONLINE", "BLACK_ONLINE", "YELLOW_ONLINE", "BROWN_ONLINE"})
        seen.Record.erase(online);
    for (const auto& row : p.Client.Call(33, {id}))
        for (const char* side : {"WHITE", "BLACK", "YELLOW", "BROWN"})
            if (!row[side].get<std::string>().empty()) ++seen.Moves;
    return seen;
}

// The parameters of a position that differs from `game` by cell edits, as a program might forge it.
std::vector<std::string> Edited(TMirrorGame game, std::initializer_list<std::pair<const char*, int>> cells,
                                int status) {
    for (const auto& [square, code] : cells) {
        cubrix::TCoord c;
        EXPECT_TRUE(cubrix::ParseSquare(square, c)) << square;
        game.Game.SetPiece(c.Level, c.Col, c.Row, code);
    }
    game.Game.Status = status;
    game.Game.LastMover = 2;
    game.Game.MoveText = "Qw I:d1 - V:e5";
    return game.Params();
}

class StoreRules : public testing::Test {
  protected:
    unsigned short Port() const { return Server->Port(); }
};

TEST_F(StoreRules, EveryStoreThatIsNotOneLegalActionIsRefusedAndChangesNothing) {
    TPlayer white = Register(Port(), "Checker"), black = Register(Port(), "Watcher");
    TMirrorGame game = StartedGame(white, black);
    TMirrorGame moved = game;
    const auto legal = moved.Move("I:d2-I:d4"); // a double step: White's en-passant marker is set
    ASSERT_NE(legal[14 - 4], "-1");

    TMirrorGame twice = moved;
    twice.Game.Status = 2;
    twice.Move("I:c2-I:c3");
    TMirrorGame blackMoved = game;
    blackMoved.Game.Status = 3;
    blackMoved.Move("I:d8-I:d7");
    TMirrorGame offered = game;
    offered.OfferDraw();
    offered.Game.LastMover = 2;
    TMirrorGame empty = moved;
    empty.Game.ClearPieces();
    empty.Game.SideState = {10, 7, 1, 1};
    empty.Game.Status = 6;

    struct TCase {
        const char* What;
        std::vector<std::string> Params;
    };
    const std::vector<TCase> cases = {
        {"a forged result: an empty cube, the game over and won", empty.Params()},
        {"the opponent's king removed", Edited(moved, {{"I:f9", -1}}, 3)},
        {"a piece teleported", Edited(game, {{"I:d1", -1}, {"V:e5", 2}}, 3)},
        {"the opponent's piece moved", blackMoved.Params()},
        {"the turn passed to an empty seat", WithParam(legal, 5, "4")},
        {"the turn kept by the mover", WithParam(legal, 5, "2")},
        {"a Vexor counter changed", WithParam(legal, 10, "6")},
        {"the en-passant marker changed", WithParam(legal, 14, "-1")},
        {"the opponent's castling right taken", WithParam(legal, 7, "5")},
        {"a draw offer of the opponent added", WithParam(legal, 18, "64")},
        {"a wrong move text", WithParam(legal, 29, "Pw I:d2 - I:d3")},
        {"a wrong last mover", WithParam(legal, 28, "3")},
        {"moving twice", twice.Params()},
        {"a resignation with a move's position", WithParam(legal, 29, "RESING")},
        {"a draw offer alone that does not end the game", offered.Params()},
    };
    const TSeen before = Seen(black, game.Id);
    for (const auto& c : cases) {
        EXPECT_EQ(white.Client.Result(32, c.Params), -4) << c.What;
        EXPECT_EQ(Seen(black, game.Id), before) << c.What;
    }
    // A store of Black's while White is to move changes nothing either.
    EXPECT_EQ(black.Client.Result(32, blackMoved.Params()), -4);
    EXPECT_EQ(Seen(white, game.Id), before);

    EXPECT_EQ(white.Client.Result(32, legal), 2);
    EXPECT_EQ(Seen(black, game.Id).Moves, 1u);
    bool rated = false;
    for (const auto& row : white.Client.Call(51))
        if (row["LOGIN"] == white.Login) rated = row["GAMES"] != 0;
    EXPECT_FALSE(rated); // none of the forged results reached the rating
}

TEST_F(StoreRules, LegalActionsOfATurnAreAccepted) {
    TPlayer white = Register(Port(), "Opener"), black = Register(Port(), "Replier");
    TMirrorGame game = StartedGame(white, black);
    // A promotion choice, castling and en passant are long roads from the start; the engine's own tests
    // cover them. Here: a Vexor move (its counter counts down), a knight, and a draw offer made with a move.
    const auto legal = cubrix::ListBoardMoves(game.Game);
    std::string vexorMove;
    for (const auto& m : legal)
        if (cubrix::TGame::IsVexor(game.Game.PieceAt(m.From))) vexorMove = cubrix::MoveToText(m);
    ASSERT_FALSE(vexorMove.empty());
    EXPECT_EQ(white.Client.Result(32, game.Move(vexorMove)), 2);
    EXPECT_EQ(game.Game.VexorMovesLeft[0], 6);
    EXPECT_EQ(black.Client.Result(32, game.Move(cubrix::MoveToText(cubrix::ListBoardMoves(game.Game).at(0)))),
              3);
    game.OfferDraw();
    EXPECT_EQ(white.Client.Result(32, game.Move("I:b1-I:c3")), 4);
    EXPECT_EQ(black.Client.Call(31, {game.Id})[0]["DRAW"], 128);
}

// Every side offers: the last offer ends the game at once, drawn, whatever the options.
void DrawByAgreement(const TPlayer& white, const TPlayer& black, TMirrorGame game) {
    game.OfferDraw();
    EXPECT_EQ(white.Client.Result(32, game.Move("I:d2-I:d3")), 2);
    game.OfferDraw(); // Black's offer completes the set: the game is drawn at once, without a move
    ASSERT_EQ(game.Game.Status, 6);
    EXPECT_EQ(black.Client.Result(32, game.Params()), 3);
    const json last = white.Client.Call(31, {game.Id})[0];
    EXPECT_EQ(last["STATUS"], 6);
    EXPECT_EQ(last["STATE_WHITE"], 8);
    EXPECT_EQ(last["STATE_BLACK"], 8);
    for (const auto& row : white.Client.Call(51))
        if (row["LOGIN"] == white.Login || row["LOGIN"] == black.Login) {
            EXPECT_EQ(row["GAMES"], 1);
            EXPECT_EQ(row["DRAW"], 1);
        }
    EXPECT_EQ(white.Client.Call(41)[0]["TITLE"], "Game over");
}

TEST_F(StoreRules, AGameEndsInADrawWhenEverySideHasOffered) {
    for (int param : {192, 128, 0}) {
        SCOPED_TRACE("PARAM " + std::to_string(param));
        TPlayer white = Register(Port(), "Peaceful"), black = Register(Port(), "Agreeing");
        DrawByAgreement(white, black, StartedGame(white, black, param));
    }
}

TEST_F(StoreRules, AGameEndsByMate) {
    TPlayer white = Register(Port(), "Mater"), black = Register(Port(), "Mated");
    TMirrorGame game = StartedGame(white, black);
    // White's king's knight rides to II:h9; Black's queen's knight only rides out and back.
    const std::vector<std::string> moves = {"I:h1-I:g3", "I:b9-I:a7", "I:g3-I:f6", "I:a7-I:b9",
                                            "I:f6-I:h7", "I:b9-I:a7", "I:h7-II:h9"};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const TPlayer& mover = i % 2 == 0 ? white : black;
        EXPECT_EQ(mover.Client.Result(32, game.Move(moves[i])), static_cast<int>(i) + 2) << moves[i];
    }
    ASSERT_EQ(game.Game.Status, 6);
    const json last = black.Client.Call(31, {game.Id})[0];
    EXPECT_EQ(last["STATE_WHITE"], 10);
    EXPECT_EQ(last["STATE_BLACK"], 7);
    EXPECT_EQ(black.Client.Result(32, WithParam(game.Params(), 5, "3")), -4);
    for (const auto& row : white.Client.Call(51))
        if (row["LOGIN"] == white.Login) {
            EXPECT_EQ(row["WIN"], 1);
        }
    const json messages = black.Client.Call(41);
    const std::string result = black.Client.Call(42, {std::to_string(messages[0]["ID"].get<int>())})["co"];
    EXPECT_NE(result.find("mated"), std::string::npos) << result;
}

TEST_F(StoreRules, AnIdenticalRetryOfTheLastStoreAnswersAsBeforeAndStoresNothing) {
    TPlayer white = Register(Port(), "Retrier"), black = Register(Port(), "Other");
    TMirrorGame game = StartedGame(white, black);
    const auto start = game.StartParams();
    EXPECT_EQ(white.Client.Result(32, start), 1); // the start record's answer was lost
    const auto first = game.Move("I:d2-I:d3");
    EXPECT_EQ(white.Client.Result(32, first), 2);
    const TSeen after = Seen(black, game.Id);
    EXPECT_EQ(white.Client.Result(32, first), 2);
    EXPECT_EQ(Seen(black, game.Id), after);
    EXPECT_EQ(black.Client.Result(32, first), -4); // not Black's store

    const auto reply = game.Move("I:d8-I:d7");
    EXPECT_EQ(black.Client.Result(32, reply), 3);
    EXPECT_EQ(white.Client.Result(32, first), 2); // still White's last store
    EXPECT_EQ(black.Client.Result(32, reply), 3);
    EXPECT_EQ(white.Client.Result(32, WithParam(first, 29, "Pw I:d2 - I:d4")), -4); // not identical
    EXPECT_EQ(Seen(white, game.Id).Moves, 2u);
}

TEST_F(StoreRules, TheAdministratorEndsAStalledGame) {
    TPlayer white = Register(Port(), "Fast"), black = Register(Port(), "Stalling");
    TMirrorGame game = StartedGame(white, black);
    EXPECT_EQ(white.Client.Result(32, game.Move("I:d2-I:d3")), 2);
    auto run = [&](std::vector<std::string> args, std::string* output = nullptr) {
        args.insert(args.begin(), {CUBRIX_SERVER_BINARY, "--config", Server->ConfigPath()});
        return RunProgram(args, output);
    };
    std::string listing;
    EXPECT_EQ(run({"games", "--stalled", "0"}, &listing), 0);
    EXPECT_NE(listing.find(game.Id + " "), std::string::npos) << listing;
    EXPECT_EQ(run({"games", "--stalled", "1"}, &listing), 0);
    EXPECT_EQ(listing.find(game.Id + " "), std::string::npos) << listing;
    EXPECT_EQ(run({"end", game.Id}), 0);
    game.Resign(); // the server resigned Black exactly as Black's program would
    const json last = white.Client.Call(31, {game.Id})[0];
    EXPECT_EQ(last["STATUS"], 6);
    EXPECT_EQ(last["STATE_BLACK"], 9);
    EXPECT_EQ(last["STATE_WHITE"], 10);
    EXPECT_EQ(last["LEVEL_1"], game.Game.LevelToText(0));
    EXPECT_EQ(white.Client.Call(33, {game.Id})[0]["BLACK"], "RESING");
    EXPECT_EQ(run({"end", game.Id}), 1); // no longer running
    EXPECT_EQ(run({"end", "not-a-number"}), 2);
}

// Moves the times of a game's records back by `days` in the server's SQLite file.
void AgeRecords(const TServerProcess& server, const std::string& id, int days) {
    const std::string path = server.ConfigPath().substr(0, server.ConfigPath().rfind('/')) + "/cubrix.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE records SET stored = stored - " + std::to_string(days * 86400) +
                            " WHERE game_id = " + std::to_string(std::stoll(id));
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(StalledGames, TheSideToMoveIsResignedAfterTheTimeout) {
    TServerProcess server("", "[games]\nmove_timeout_days = 2\n");
    TPlayer white = Register(server.Port(), "Waiting"), black = Register(server.Port(), "Gone");
    TPlayer third = Register(server.Port(), "Busy"), fourth = Register(server.Port(), "Elsewhere");
    TMirrorGame stalled = StartedGame(white, black);
    TMirrorGame recent = StartedGame(third, fourth);
    EXPECT_EQ(white.Client.Result(32, stalled.Move("I:d2-I:d3")), 2);
    EXPECT_EQ(third.Client.Result(32, recent.Move("I:d2-I:d3")), 2);
    AgeRecords(server, stalled.Id, 3);
    AgeRecords(server, recent.Id, 1);
    server.Restart(); // a serving server looks for stalled games at start and then every hour
    for (TPlayer* p : {&white, &black, &third, &fourth}) p->Client.Port = server.Port();
    json last;
    for (int wait = 0; wait < 100; ++wait) {
        last = white.Client.Call(31, {stalled.Id})[0];
        if (last["STATUS"] == 6) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stalled.Resign();
    EXPECT_EQ(last["STATUS"], 6);
    EXPECT_EQ(last["STATE_BLACK"], 9);
    EXPECT_EQ(last["STATE_WHITE"], 10);
    EXPECT_EQ(last["LEVEL_1"], stalled.Game.LevelToText(0));
    EXPECT_EQ(black.Client.Call(41)[0]["TITLE"], "Game over");
    EXPECT_EQ(third.Client.Call(31, {recent.Id})[0]["STATUS"], 3); // one day old: still running
    server.Terminate();
    std::ifstream file(server.RequestLogPath());
    const std::string log((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(log.find("game " + stalled.Id + ": Black resigned after 2 days without a move"),
              std::string::npos)
        << log;
}

// In a game of three or four sides the server resigns only the side to move: the game goes on with the next
// side by the rules, and ends (result messages, rating) when the resignations leave one side or one team.
TEST(StalledGames, OnlyTheSideToMoveOfAManySideGameIsResignedUntilTheGameEnds) {
    enum class TEnding { Administrator, Timeout };
    struct TStep {
        int MovesBefore; // moves played (each by its side to move) before the side to move stalls
        int StatusAfter; // the side to move once the server resigned the stalled side; 6 the game is over
    };
    struct TCase {
        const char* What;
        std::array<const char*, 3> Plays; // Black, Yellow, Brown as the creator sends them
        const char* Param;
        TEnding Ending;
        std::vector<TStep> Steps;
    };
    const std::vector<TCase> cases = {
        {"three sides, ended by the administrator",
         {"2", "2", "1"},
         "192",
         TEnding::Administrator,
         {{1, 4}, {0, 6}}},
        // After Black and Brown are out, White's move passes the turn to Yellow over Black's seat.
        {"four sides, timeouts", {"2", "2", "2"}, "192", TEnding::Timeout, {{1, 4}, {1, 2}, {1, 6}}},
        {"Light against Dark, ended by the administrator",
         {"2", "2", "2"},
         "224",
         TEnding::Administrator,
         {{1, 4}, {1, 6}}},
    };
    TServerProcess server("", "[games]\nmove_timeout_days = 2\n");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<TPlayer> players = {Register(server.Port(), "Many")};
        cubrix::TGameOptions options = TwoSides();
        options.Cooperative = std::string(c.Param) == "224";
        for (std::size_t side = 1; side < 4; ++side) {
            options.Sides[side] = std::string(c.Plays[side - 1]) == "2";
            if (options.Sides[side]) players.push_back(Register(server.Port(), "Many"));
        }
        const std::string id = std::to_string(
            players[0].Client.Result(22, {"Many", c.Plays[0], c.Plays[1], c.Plays[2], c.Param, "7"}));
        for (std::size_t k = 1; k < players.size(); ++k)
            ASSERT_EQ(players[k].Client.Result(23, {id}), static_cast<int>(k) + 2);
        TMirrorGame game(id, options);
        ASSERT_EQ(players[0].Client.Result(32, game.StartParams()), 1);
        auto seatOf = [&](int status) -> TPlayer& { // the sides taking part sit in order
            int k = 0;
            for (int side = 2; side < status; ++side) k += options.Sides[static_cast<std::size_t>(side - 2)];
            return players[static_cast<std::size_t>(k)];
        };
        auto gameOverMessages = [&] {
            int count = 0;
            for (const TPlayer& p : players)
                for (const auto& m : p.Client.Call(41)) count += m["TITLE"] == "Game over";
            return count;
        };
        int records = 1;
        for (std::size_t step = 0; step < c.Steps.size(); ++step) {
            for (int m = 0; m < c.Steps[step].MovesBefore; ++m) {
                TPlayer& mover = seatOf(game.Game.Status);
                std::string move;
                for (const auto& candidate : cubrix::ListBoardMoves(game.Game))
                    if (move.empty() && !cubrix::TGame::IsVexor(game.Game.PieceAt(candidate.From)))
                        move = cubrix::MoveToText(candidate);
                ASSERT_EQ(mover.Client.Result(32, game.Move(move)), ++records) << move;
            }
            const int stalled = game.Game.Status;
            if (c.Ending == TEnding::Administrator) {
                ASSERT_EQ(RunProgram({CUBRIX_SERVER_BINARY, "--config", server.ConfigPath(), "end", id}), 0);
            } else {
                AgeRecords(server, id, 3);
                server.Restart(); // a serving server looks for stalled games at start and then every hour
                for (TPlayer& p : players) p.Client.Port = server.Port();
                for (int wait = 0; wait < 100 && players[0].Client.Call(31, {id})[0]["STATUS"] == stalled;
                     ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ++records;
            game.Resign(); // what the stalled side's own program would have stored
            const json poll = players[0].Client.Call(31, {id})[0];
            ASSERT_EQ(poll["STATUS"], c.Steps[step].StatusAfter) << "step " << step;
            ASSERT_EQ(game.Game.Status, c.Steps[step].StatusAfter) << "step " << step;
            for (std::size_t side = 0; side < 4; ++side) {
                const std::string key =
                    std::string("STATE_") + std::array{"WHITE", "BLACK", "YELLOW", "BROWN"}[side];
                EXPECT_EQ(poll[key], game.Game.SideState[side]) << key << ", step " << step;
            }
            EXPECT_EQ(poll["LEVEL_1"], game.Game.LevelToText(0));
            const json moves = players[0].Client.Call(33, {id});
            const char* stalledKey = std::array{"WHITE", "BLACK", "YELLOW", "BROWN"}[stalled - 2];
            EXPECT_EQ(moves.back()[stalledKey], "RESING") << "step " << step;
            if (c.Steps[step].StatusAfter != 6) {
                EXPECT_EQ(gameOverMessages(), 0) << "step " << step;
            }
        }
        EXPECT_EQ(gameOverMessages(), static_cast<int>(players.size()));
        for (const auto& row : players[0].Client.Call(51))
            for (std::size_t side = 0, k = 0; side < 4; ++side) {
                if (!options.Sides[side]) continue;
                if (row["LOGIN"] == players[k].Login) {
                    EXPECT_EQ(row["GAMES"], 1) << row["LOGIN"];
                    EXPECT_EQ(row["WIN"], game.Game.SideState[side] == 10 ? 1 : 0) << row["LOGIN"];
                }
                ++k;
            }
        // The game is over: a further ending finds nothing to resign.
        EXPECT_EQ(RunProgram({CUBRIX_SERVER_BINARY, "--config", server.ConfigPath(), "end", id}), 1);
    }
}

// Two servers behind a load balancer share one PostgreSQL database: of concurrent stores for one turn sent
// through both, exactly one is accepted, and polls through either server show it.
TEST(TwoServers, ConcurrentStoresForOneTurnThroughBothAcceptExactlyOne) {
    std::unique_ptr<TPostgresCluster> cluster;
    try {
        cluster = std::make_unique<TPostgresCluster>();
    } catch (const std::exception& error) {
        FAIL() << error.what(); // PostgreSQL that cannot start fails the run; nothing is skipped
    }
    cluster->CreateDatabase("shared");
    TServerProcess first(cluster->ConnectionString("shared"), "login_attempts = 1000\n");
    TServerProcess second(cluster->ConnectionString("shared"), "login_attempts = 1000\n");
    TPlayer white = Register(first.Port(), "Twin"), black = Register(second.Port(), "Mirror");
    TClient whiteThere(second.Port(), white.Client.Email, white.Client.Password);
    TClient blackThere(first.Port(), black.Client.Email, black.Client.Password);
    for (int turn = 0; turn < 3; ++turn) {
        const TMirrorGame game = StartedGame(white, black);
        constexpr int Attempts = 16;
        const auto legal = cubrix::ListBoardMoves(game.Game);
        std::vector<TMirrorGame> candidates;
        for (int i = 0; i < Attempts; ++i) {
            candidates.push_back(game);
            candidates.back().Move(cubrix::MoveToText(legal.at(static_cast<std::size_t>(i))));
        }
        std::atomic<int> accepted{0}, winner{-1};
        std::vector<std::thread> threads;
        for (int i = 0; i < Attempts; ++i)
            threads.emplace_back([&, i] {
                const TClient& through = i % 2 == 0 ? white.Client : whiteThere;
                if (through.Result(32, candidates[static_cast<std::size_t>(i)].Params()) == 2) {
                    ++accepted;
                    winner = i;
                }
            });
        for (auto& t : threads) t.join();
        ASSERT_EQ(accepted, 1);
        const TMirrorGame& stored = candidates[static_cast<std::size_t>(winner.load())];
        for (const TClient* through : {&black.Client, &blackThere}) {
            const json poll = through->Call(31, {game.Id}).at(0);
            EXPECT_EQ(poll["STATUS"], 3);
            for (int level = 0; level < 9; ++level)
                EXPECT_EQ(poll["LEVEL_" + std::to_string(level + 1)], stored.Game.LevelToText(level));
            EXPECT_EQ(through->Call(33, {game.Id}).at(0)["WHITE"], stored.Game.MoveText);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new TServerEnvironment);
    return RUN_ALL_TESTS();
}

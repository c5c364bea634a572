// The exchange end to end: a real cubrix-server on a loopback port, over SQLite or PostgreSQL
// (chosen by the first argument, "sqlite" or "postgresql"; the PostgreSQL cluster is started here).
#include "EngineRecords.h"
#include "ServerHarness.h"
#include "UnitCredential.h"
#include "UnitMoveList.h"
#include "UnitRequestBody.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <boost/asio.hpp>

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

using namespace cubrix::test;
using nlohmann::json;

namespace {

// main sets this from the first program argument before the tests run; NewDatabase and the
// environment read it.
std::string Backend = "sqlite";
// Created only for PostgreSQL, in the environment's SetUp, and dropped after the shared server in
// TearDown.
std::unique_ptr<TPostgresCluster> Cluster;
// The server every Protocol fixture test talks to; ProtocolServer tests start servers of their own
// with other settings.
std::unique_ptr<TServerProcess> Server;
// Atomic, so names stay unique however the calls interleave; the pre-increment makes the first
// database cubrix_1.
std::atomic<int> DatabaseCounter{0};

// A fresh database location for a server of its own.
std::string NewDatabase() {
    // With SQLite no database is created here and the empty text goes to TServerProcess as it is.
    if (Backend != "postgresql") return "";
    const std::string name = "cubrix_" + std::to_string(++DatabaseCounter);
    // Dereferences Cluster, so for PostgreSQL this may run only after SetUp has created it.
    Cluster->CreateDatabase(name);
    return Cluster->ConnectionString(name);
}

class TBackendEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        // The cluster is made before NewDatabase, which needs it. The high login_attempts keeps
        // the many deliberate failed logins of the shared tests away from the throttle that
        // FailedLoginsAreThrottledWithoutLockingOthersOut checks on its own server.
        try { // PostgreSQL that cannot start fails the run; nothing is skipped
            if (Backend == "postgresql") Cluster = std::make_unique<TPostgresCluster>();
            Server = std::make_unique<TServerProcess>(NewDatabase(), "login_attempts = 1000\n");
        } catch (const std::exception& error) {
            // FAIL inside the environment fails the whole run instead of letting tests go on
            // without a server.
            FAIL() << error.what();
        }
    }
    void TearDown() override {
        // The server is stopped first, before the cluster that holds its database.
        Server.reset();
        Cluster.reset();
    }
};

std::string UniqueEmail() {
    static std::atomic<int> n{0};
    return "player" + std::to_string(++n) + "." + std::to_string(getpid()) + "@Example.org";
}

struct TPlayer {
    TClient Client;
    int Id = 0;
    std::string Login;
};

TPlayer Register(unsigned short port, const std::string& login = "") {
    // Every registered player gets the password secret1.
    TClient c(port, UniqueEmail(), "secret1");
    const std::string name = login.empty() ? "gamer" + c.Email.substr(6, c.Email.find('.') - 6) : login;
    // Action 13 takes login, country and the encrypted e-mail and password block; a positive
    // answer is the new player's id.
    const std::string block = cubrix::protocol::EncryptRegistrationBlock(c.Email, c.Password, c.Settings);
    const int id = c.Result(13, {name, "RU", block});
    EXPECT_GT(id, 0);
    return {c, id, name};
}

// A level is 81 cells, each a piece code followed by '|', with -1 for an empty cell: 243
// characters here.
const std::string EmptyLevel = [] {
    std::string s;
    for (int i = 0; i < 81; ++i) s += "-1|";
    return s;
}();

// The first cell holds the given code and the other 80 are empty, so a single piece code can be
// sent for the server to check.
std::string LevelWith(int code) {
    std::string s = std::to_string(code) + "|";
    for (int i = 1; i < 81; ++i) s += "-1|";
    return s;
}

// Must match the parameters of action 22 in StartedGame, since TMirrorGame builds its start record
// from these options and the server compares that record with the game's setup.
cubrix::TGameOptions TwoSides() {
    cubrix::TGameOptions options;
    options.Sides = {true, true, false, false};
    options.VexorMoves = 7;
    options.ShowVexorMoves = options.MoveToFrozen = true; // PARAM 192
    return options;
}

// A two-side game (White and Black) created by `white`, joined by `black`, started with its first record.
TMirrorGame StartedGame(const TPlayer& white, const TPlayer& black) {
    // The new game's id comes back as the result of action 22 and is passed on as text.
    const std::string id = std::to_string(white.Client.Result(22, {"Duel", "2", "1", "1", "192", "7"}));
    // Action 23 answers with the seat it took; 3 is Black's.
    EXPECT_EQ(black.Client.Result(23, {id}), 3);
    TMirrorGame game(id, TwoSides());
    // Only the creator may send the start record, which is answered with 1.
    EXPECT_EQ(white.Client.Result(32, game.StartParams()), 1);
    return game;
}

class Protocol : public testing::Test {
  protected:
    // Valid only while the environment's shared server runs.
    unsigned short Port() const { return Server->Port(); }
};

TEST_F(Protocol, MalformedRequestsAreRefusedAndTheServerStaysUp) {
    // Each body below is broken in exactly one way; e is a well-formed encrypted credential, used
    // wherever a case does not break it.
    const TClient c(Port(), "x@y.zz", "whatever");
    const std::string e = cubrix::protocol::EncryptCredential("x@y.zz", c.Settings);
    struct TCase {
        const char* What;
        std::string Body;
    };
    const std::vector<TCase> cases = {
        {"not JSON", "{\"p1\":"},
        {"an array", "[1,2]"},
        {"no action", "{\"p2\":\"" + e + "\", \"p3\":\"" + e + "\"}"},
        {"unknown action", "{\"p1\":\"99\", \"p2\":\"" + e + "\", \"p3\":\"" + e + "\"}"},
        {"action not a number", "{\"p1\":\"eleven\", \"p2\":\"" + e + "\", \"p3\":\"" + e + "\"}"},
        {"action of wrong type", "{\"p1\":true, \"p2\":\"" + e + "\", \"p3\":\"" + e + "\"}"},
        {"member of wrong type", "{\"p1\":\"21\", \"p4\":[1], \"p2\":\"" + e + "\", \"p3\":\"" + e + "\"}"},
        {"no password", "{\"p1\":\"11\", \"p2\":\"" + e + "\"}"},
        {"bad Base64", "{\"p1\":\"11\", \"p2\":\"!!!!\", \"p3\":\"" + e + "\"}"},
        {"not a cipher text", "{\"p1\":\"11\", \"p2\":\"AAAA\", \"p3\":\"" + e + "\"}"},
        {"broken UTF-8", "{\"p1\":\"11\", \"p2\":\"\xff\xfe\", \"p3\":\"" + e + "\"}"},
    };
    // Malformed bodies still get HTTP 200 with exactly {"re":-4}, not an HTTP error.
    for (const auto& c : cases) {
        THttpReply reply = HttpPost(Port(), "/actionV.php", c.Body);
        EXPECT_EQ(reply.Status, 200) << c.What;
        EXPECT_EQ(json::parse(reply.Body), json({{"re", -4}})) << c.What;
    }
    // A 100000-byte body is over the size limit and gets 413; another path gives 404, and /health
    // refuses POST with 405.
    EXPECT_EQ(HttpPost(Port(), "/actionV.php", std::string(100000, ' ')).Status, 413);
    EXPECT_EQ(HttpPost(Port(), "/other.php", "{}").Status, 404);
    EXPECT_EQ(HttpPost(Port(), "/health", "").Status, 405);
    // After all the bad requests the server still answers: an unknown player's login gets 0.
    EXPECT_EQ(TClient(Port(), "nobody@example.org", "secret1").Result(11), 0);
}

TEST_F(Protocol, RegistrationAndLogin) {
    // The blanks around the login are trimmed on registration, so it comes back as Tester.
    TPlayer p = Register(Port(), "  Tester  ");
    const json login = p.Client.Call(11);
    EXPECT_EQ(login["re"], p.Id);
    EXPECT_EQ(login["lo"], "Tester");
    EXPECT_EQ(login["me"], 1); // the welcome message waits

    // Numbers are accepted where the envelope writes texts.
    std::string body =
        cubrix::protocol::BuildRequestBody(11, {}, p.Client.Email, p.Client.Password, p.Client.Settings);
    // find meets the action's value first, because the body starts with p1; the bare number must
    // give the same login answer.
    body.replace(body.find("\"11\""), 4, "11");
    EXPECT_EQ(json::parse(HttpPost(Port(), "/actionV.php", body).Body)["re"], p.Id);

    struct TCase {
        const char* What;
        std::string Login, Country, BlockEmail, BlockPassword, Email, Password;
        int Expected;
    };
    const std::string fresh = UniqueEmail();
    std::string upper = p.Client.Email;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Each case changes one thing from a valid registration: -1 for an e-mail that is taken in any
    // case; -4 for a short login or password, a missing country, or a block that does not match
    // the sent credentials; -8 for a short e-mail.
    const std::vector<TCase> cases = {
        {"e-mail taken (any case)", "Another", "DE", upper, "secret2", upper, "secret2", -1},
        {"login of four", " abcd ", "DE", fresh, "secret2", fresh, "secret2", -4},
        {"password of four", "Another", "DE", fresh, "abcd", fresh, "abcd", -4},
        {"no country", "Another", "", fresh, "secret2", fresh, "secret2", -4},
        {"block with another e-mail", "Another", "DE", "x" + fresh, "secret2", fresh, "secret2", -4},
        {"block with another password", "Another", "DE", fresh, "secret3", fresh, "secret2", -4},
        {"short e-mail", "Another", "DE", "a@b", "secret2", "a@b", "secret2", -8},
    };
    for (const auto& c : cases) {
        TClient client(Port(), c.Email, c.Password);
        const std::string block =
            cubrix::protocol::EncryptRegistrationBlock(c.BlockEmail, c.BlockPassword, client.Settings);
        EXPECT_EQ(client.Result(13, {c.Login, c.Country, block}), c.Expected) << c.What;
    }
    // A block that is not an encrypted block at all is refused the same way.
    EXPECT_EQ(TClient(Port(), fresh, "secret2").Result(13, {"Another", "DE", "garbage"}), -4);
    EXPECT_EQ(TClient(Port(), p.Client.Email, "wrong-password").Result(11), 0);
    // fresh was only used by refused registrations, so no account exists for it.
    EXPECT_EQ(TClient(Port(), fresh, "secret2").Result(11), 0); // never registered

    // Action 61 returns the player's own record, with the trimmed login and the registration
    // country.
    const json own = p.Client.Call(61);
    EXPECT_EQ(own["lo"], "Tester");
    EXPECT_EQ(own["co"], "RU");
    EXPECT_EQ(own["ga"], 0);
    EXPECT_EQ(own["rg"].get<std::string>().size(), 10u); // dd.MM.yyyy
}

// A login is taken whatever its case, an e-mail must be local@domain; each refusal has its own code, and a
// refused registration stores nothing (the same e-mail registers afterwards with a free login).
TEST_F(Protocol, RegistrationRefusesTakenLoginsAndMalformedEmails) {
    // The process id in every login here keeps these fixed names apart from those of other
    // processes.
    const std::string stamp = std::to_string(getpid());
    const TPlayer alice = Register(Port(), "Alice" + stamp);
    const TPlayer vasya = Register(Port(), "Вася" + stamp);
    // Compared by code rather than by literal number, so the test follows the protocol's enum.
    const int loginTaken = cubrix::protocol::Code(cubrix::protocol::TResult::LoginTaken),
              badEmail = cubrix::protocol::Code(cubrix::protocol::TResult::BadEmail);
    struct TCase {
        const char* What;
        std::string Login, Email;
        int Expected; // 1: accepted (any id)
    };
    const std::vector<TCase> cases = {
        {"the same login", "Alice" + stamp, UniqueEmail(), loginTaken},
        {"the login in capitals", "ALICE" + stamp, UniqueEmail(), loginTaken},
        {"the login in small letters, with blanks around", "  alice" + stamp + " ", UniqueEmail(),
         loginTaken},
        {"a Cyrillic login in capitals", "ВАСЯ" + stamp, UniqueEmail(), loginTaken},
        {"a longer login is another", "Alice" + stamp + "x", UniqueEmail(), 1},
        {"the e-mail taken wins over the login taken", "Alice" + stamp, alice.Client.Email, -1},
        {"no @", "Fresh" + stamp + "a", "fresh" + stamp + ".example.org", badEmail},
        {"no dot in the domain", "Fresh" + stamp + "b", "fresh" + stamp + "@localhost", badEmail},
        {"empty local part", "Fresh" + stamp + "c", "@fresh" + stamp + ".org", badEmail},
        {"two @", "Fresh" + stamp + "d", "fresh@" + stamp + "@example.org", badEmail},
        {"a blank inside", "Fresh" + stamp + "e", "fresh " + stamp + "@example.org", badEmail},
        {"a bad e-mail is named before a taken login", "Alice" + stamp, "alice" + stamp, badEmail},
        {"the same e-mail, now well formed, with a free login", "Fresh" + stamp,
         "fresh" + stamp + "@example.org", 1},
    };
    for (const TCase& c : cases) {
        TClient client(Port(), c.Email, "secret2");
        const int re = client.Result(
            13,
            {c.Login, "DE", cubrix::protocol::EncryptRegistrationBlock(c.Email, "secret2", client.Settings)});
        // Expected 1 stands for any positive id, since the id of an accepted registration is not
        // known ahead.
        if (c.Expected == 1)
            EXPECT_GT(re, 0) << c.What;
        else
            EXPECT_EQ(re, c.Expected) << c.What;
    }
    // Only the accepted ones exist: nobody else can log in.
    EXPECT_GT(TClient(Port(), "fresh" + stamp + "@example.org", "secret2").Result(11), 0);
    EXPECT_EQ(TClient(Port(), "fresh" + stamp + ".example.org", "secret2").Result(11), 0);
    int alices = 0;
    // Action 51 is the rating list; logins are lower-cased byte by byte, which covers ASCII only,
    // so an accepted Alice of another case would also be counted.
    for (const auto& row : alice.Client.Call(51)) {
        std::string login = row["LOGIN"];
        for (char& ch : login) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (login == "alice" + stamp) ++alices;
    }
    EXPECT_EQ(alices, 1) << "the rating lists one Alice";
    EXPECT_GT(vasya.Id, 0);
}

// Two registrations of one login at the same moment: exactly one gets it.
TEST_F(Protocol, ConcurrentRegistrationsOfOneLoginAcceptExactlyOne) {
    // With process id 4242 the login is Racer4242; odd threads send it as it is and even ones send
    // RACER4242, so the clash needs the case-insensitive check.
    const std::string login = "Racer" + std::to_string(getpid());
    constexpr int Attempts = 6;
    std::atomic<int> accepted{0}, taken{0};
    std::vector<std::thread> threads;
    // Six threads with distinct e-mails, so the login is their only clash.
    for (int i = 0; i < Attempts; ++i)
        threads.emplace_back([&, i] {
            TClient c(Port(), UniqueEmail(), "secret1");
            const int re =
                c.Result(13, {i % 2 ? login : "RACER" + login.substr(5), "DE",
                              cubrix::protocol::EncryptRegistrationBlock(c.Email, c.Password, c.Settings)});
            // Each answer must be either the single acceptance or LoginTaken; any other code
            // breaks the count of taken ones.
            if (re > 0) ++accepted;
            if (re == cubrix::protocol::Code(cubrix::protocol::TResult::LoginTaken)) ++taken;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(taken, Attempts - 1);
}

TEST_F(Protocol, CreatingAGame) {
    TPlayer p = Register(Port());
    struct TCase {
        const char* What;
        std::vector<std::string> Params;
        bool Accepted;
    };
    // The title is trimmed and must not be blank; the last parameter is the Vexor move count,
    // accepted here for 7 and 9, refused for 4, 10 or none; every refusal answers -4.
    const std::vector<TCase> cases = {
        {"two sides", {" Duel ", "2", "1", "1", "192", "9"}, true},
        {"Light against Dark", {"Teams", "2", "2", "2", "224", "7"}, true},
        {"title of blanks", {"   ", "2", "1", "1", "192", "7"}, false},
        {"no opponent", {"Alone", "1", "1", "1", "192", "7"}, false},
        {"side value 3", {"Odd", "3", "1", "1", "192", "7"}, false},
        {"Light against Dark with three sides", {"Teams", "2", "2", "1", "224", "7"}, false},
        {"unknown option bit", {"Odd", "2", "1", "1", "16", "7"}, false},
        {"four Vexor moves", {"Odd", "2", "1", "1", "192", "4"}, false},
        {"ten Vexor moves", {"Odd", "2", "1", "1", "192", "10"}, false},
        {"missing Vexor moves", {"Odd", "2", "1", "1", "192"}, false},
    };
    for (const auto& c : cases) {
        const int re = p.Client.Result(22, c.Params);
        if (c.Accepted)
            EXPECT_GT(re, 0) << c.What;
        else
            EXPECT_EQ(re, -4) << c.What;
    }
    // List 2 holds the player's own games, newest first: own[0] is Teams and own[1] is Duel, its
    // title trimmed.
    const json own = p.Client.Call(21, {"2"});
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1]["TITLE"], "Duel");
    EXPECT_EQ(own[0]["PARAM"], 224);
    EXPECT_EQ(own[0]["STATUS"], 1);
    EXPECT_EQ(own[0]["WHITE"], p.Id);
    EXPECT_EQ(own[1]["STATE_BLACK"], 2);
    EXPECT_EQ(own[1]["STATE_YELLOW"], 1);
    EXPECT_EQ(own[1]["LOGIN_WHITE"], p.Login);
    EXPECT_EQ(own[1]["LOGIN_BLACK"], "");
    EXPECT_EQ(own[1]["WHITE_ONLINE"], 1);
    // DATE_F is a 10-character date, like rg in the profile.
    EXPECT_EQ(own[1]["DATE_F"].get<std::string>().size(), 10u);
}

TEST_F(Protocol, JoiningTakesSeatsInOrder) {
    TPlayer owner = Register(Port()), b = Register(Port()), c = Register(Port()), d = Register(Port());
    // three leaves Black's seat out of play, as the join answers below show; two is an ordinary
    // duel.
    const std::string three = std::to_string(owner.Client.Result(22, {"Three", "1", "2", "2", "192", "7"}));
    const std::string two = std::to_string(owner.Client.Result(22, {"Two", "2", "1", "1", "192", "7"}));
    // A game the player does not sit in and that has an open seat is a suggestion.
    auto suggested = [&](const TPlayer& p, const std::string& id) {
        for (const auto& row : p.Client.Call(21, {"3"}))
            if (std::to_string(row["ID"].get<int>()) == id) return true;
        return false;
    };
    EXPECT_TRUE(suggested(b, three));
    EXPECT_FALSE(suggested(owner, three));
    EXPECT_EQ(b.Client.Result(23, {"999999"}), -4);  // no such game
    EXPECT_EQ(owner.Client.Result(23, {three}), -4); // already sits at White
    EXPECT_EQ(b.Client.Result(23, {three}), 4);      // Black does not play: Yellow is the first open seat
    EXPECT_EQ(b.Client.Result(23, {three}), -4);     // already seated
    EXPECT_FALSE(suggested(b, three));
    // Brown is the next open seat, so c gets 5.
    EXPECT_EQ(c.Client.Result(23, {three}), 5);
    EXPECT_EQ(d.Client.Result(23, {three}), -3); // every seat taken
    EXPECT_FALSE(suggested(d, three));
    EXPECT_EQ(b.Client.Result(23, {two}), 3);
    // Starting needs every playing seat filled; b's join just above filled the duel's Black seat.
    EXPECT_EQ(owner.Client.Result(32, TMirrorGame(two, TwoSides()).StartParams()), 1);
    EXPECT_EQ(c.Client.Result(23, {two}), -4); // no longer being created

    // List 1 for c holds only three, where b sits at Yellow and c at Brown; Black's state 1 goes
    // with the seat left out of play.
    const json mine = c.Client.Call(21, {"1"});
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["YELLOW"], b.Id);
    EXPECT_EQ(mine[0]["BROWN"], c.Id);
    EXPECT_EQ(mine[0]["LOGIN_BROWN"], c.Login);
    EXPECT_EQ(mine[0]["STATE_BLACK"], 1);
    // The owner's list 2 still holds both games, started or not.
    EXPECT_EQ(owner.Client.Call(21, {"2"}).size(), 2u);
    // An unknown list number is refused with -4.
    EXPECT_EQ(owner.Client.Result(21, {"5"}), -4);
}

TEST_F(Protocol, OpeningAGameBeingCreated) {
    TPlayer owner = Register(Port()), b = Register(Port()), stranger = Register(Port());
    // Black joins below and Brown stays open, which keeps the game in creation for the checks that
    // follow.
    const std::string id = std::to_string(owner.Client.Result(22, {"Setup", "2", "1", "2", "128", "9"}));
    EXPECT_EQ(b.Client.Result(23, {id}), 3);
    // Action 24 opens a game and action 31 polls it; both refuse a player who is not seated in it.
    EXPECT_EQ(stranger.Client.Result(24, {id, std::to_string(stranger.Id)}), -4);
    EXPECT_EQ(stranger.Client.Result(31, {id}), -4);
    // Action 24 takes the game id and the asker's own id and returns one row.
    const json open = owner.Client.Call(24, {id, std::to_string(owner.Id)});
    ASSERT_TRUE(open.is_array());
    ASSERT_EQ(open.size(), 1u);
    const json& r = open[0];
    EXPECT_EQ(r["STATUS"], 1);
    EXPECT_EQ(r["COLOR"], 2);
    EXPECT_EQ(r["PARAM"], 128);
    EXPECT_EQ(r["TITLE_F"], "Setup");
    for (const char* side : {"WHITE", "BLACK", "YELLOW", "BROWN"}) {
        // Every side shows the game's nine Vexor moves and -1 in its PAWN field, including Yellow,
        // which is out of play.
        EXPECT_EQ(r[std::string("VEXOR_") + side], 9);
        EXPECT_EQ(r[std::string("PAWN_") + side], -1);
    }
    EXPECT_EQ(r["STATE_WHITE"], 2);
    EXPECT_EQ(r["STATE_BLACK"], 2);
    EXPECT_EQ(r["STATE_YELLOW"], 1);
    EXPECT_EQ(r["STATE_BROWN"], 2);
    EXPECT_EQ(r["DRAW"], 0);
    EXPECT_EQ(r["LOGIN_BLACK"], b.Login);
    EXPECT_EQ(r["COUNTRY_BLACK"], "RU");
    EXPECT_EQ(r["LEVEL_9"], "");
    // COLOR is the asker's own seat: 2 for the owner, 3 for Black.
    EXPECT_EQ(b.Client.Call(24, {id, std::to_string(b.Id)})[0]["COLOR"], 3);
    // Brown's seat is still open: the game cannot start yet.
    cubrix::TGameOptions options;
    options.Sides = {true, true, false, true};
    options.VexorMoves = 9;
    options.MoveToFrozen = false;
    // The options match the game's parameters, so only the open Brown seat is left to explain the
    // -4.
    EXPECT_EQ(owner.Client.Result(32, TMirrorGame(id, options).StartParams()), -4);
}

TEST_F(Protocol, StoresAreCheckedAndRefused) {
    TPlayer white = Register(Port()), black = Register(Port()), stranger = Register(Port());
    const std::string id = std::to_string(white.Client.Result(22, {"Checks", "2", "1", "1", "192", "7"}));
    EXPECT_EQ(black.Client.Result(23, {id}), 3);
    TMirrorGame game(id, TwoSides());
    // Black is seated and sends a valid start record, so the -4 comes only from not being the
    // creator.
    EXPECT_EQ(black.Client.Result(32, game.StartParams()), -4); // only the creator starts
    EXPECT_EQ(white.Client.Result(32, game.StartParams()), 1);
    TMirrorGame afterMove = game;
    // Move plays the move on the copy and returns the full store parameters; game stays at the
    // start for the later cases.
    const auto move = afterMove.Move("I:d2-I:d3");

    // with copies the move's parameters with one index replaced, so each case breaks exactly one
    // field.
    auto with = [&](int index, const std::string& value) { return WithParam(move, index, value); };
    struct TCase {
        const char* What;
        const TPlayer& Who;
        std::vector<std::string> Params;
    };
    const std::vector<TCase> cases = {
        {"not this side's turn", black, move},
        {"not seated", stranger, move},
        {"no such game", white, with(4, "999999")},
        {"status 7", white, with(5, "7")},
        {"status 1", white, with(5, "1")},
        {"side state 11", white, with(7, "11")},
        {"Vexor counter 10", white, with(10, "10")},
        {"en-passant marker 18", white, with(14, "18")},
        {"draw bit 8", white, with(18, "8")},
        {"level of 80 cells", white, with(19, EmptyLevel.substr(3))},
        {"level with a space", white, with(20, " " + EmptyLevel)},
        {"piece code 28", white, with(21, LevelWith(28))},
        {"level without the last bar", white, with(27, EmptyLevel.substr(0, EmptyLevel.size() - 1))},
        {"last mover 6", white, with(28, "6")},
        {"control character in the text", white, with(29, "a\nb")},
        {"missing move text", white,
         [&] {
             auto p = with(29, "");
             p.pop_back();
             return p;
         }()},
    };
    // Every broken store is refused with -4 and, as the next line shows, none of them changed the
    // game.
    for (const auto& c : cases) EXPECT_EQ(c.Who.Client.Result(32, c.Params), -4) << c.What;
    // The untouched store is still accepted afterwards, with the same answer 2 as the first move
    // in the whole-game test.
    EXPECT_EQ(white.Client.Result(32, move), 2);
    TMirrorGame instead = game;
    // instead starts from the same start position, so this is a second White move for a turn
    // already played.
    EXPECT_EQ(white.Client.Result(32, instead.Move("I:e2-I:e3")), -4); // Black's turn now
}

TEST_F(Protocol, AWholeGameOfTwoPlayers) {
    TPlayer white = Register(Port(), "WhiteKnight"), black = Register(Port(), "BlackQueen");
    TMirrorGame game = StartedGame(white, black);
    const std::string& id = game.Id;
    EXPECT_EQ(black.Client.Call(31, {id})[0]["STATUS"], 2);

    const std::vector<std::pair<const TPlayer*, std::string>> moves = {
        {&white, "I:d2-I:d3"}, {&black, "I:d8-I:d7"}, {&white, "I:e2-I:e3"}, {&black, "I:b9-I:c7"}};
    // Status 2 is White's turn and 3 is Black's, as each poll shows; it flips after every store.
    int status = 2;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int next = status == 2 ? 3 : 2;
        // Store answers grow by one per move: 2 for the first, 3 for the second, and so on.
        EXPECT_EQ(moves[i].first->Client.Result(32, game.Move(moves[i].second)), static_cast<int>(i) + 2);
        texts.push_back(game.Game.MoveText);
        const TPlayer& other = moves[i].first == &white ? black : white;
        const json poll = other.Client.Call(31, {id});
        ASSERT_EQ(poll.size(), 1u);
        EXPECT_EQ(poll[0]["STATUS"], next);
        // LEVEL_1 is the server's copy of level 0, compared with the engine's own text.
        EXPECT_EQ(poll[0]["LEVEL_1"], game.Game.LevelToText(0));
        EXPECT_EQ(poll[0]["VEXOR_BROWN"], 7);
        EXPECT_EQ(poll[0]["WHITE_ONLINE"], 1);
        // A poll (31) carries no COLOR, unlike an open (24).
        EXPECT_FALSE(poll[0].contains("COLOR"));
        status = next;
    }
    // Black logs out: White's poll sees Black offline until Black makes a request again.
    EXPECT_EQ(black.Client.Result(12), 1);
    EXPECT_EQ(white.Client.Call(31, {id})[0]["BLACK_ONLINE"], 0);
    // Black's own poll is a request, which marks Black online again.
    EXPECT_EQ(black.Client.Call(31, {id})[0]["BLACK_ONLINE"], 1);
    EXPECT_EQ(white.Client.Call(24, {id, std::to_string(white.Id)})[0]["STATUS"], 2);

    // White resigns: Black wins.
    EXPECT_EQ(white.Client.Result(32, game.Resign()), 6);
    EXPECT_EQ(black.Client.Result(32, WithParam(game.Params(), 5, "2")), -4); // too late
    EXPECT_EQ(black.Client.Call(31, {id})[0]["STATUS"], 6);

    const json list = black.Client.Call(33, {id});
    // Four moves make two numbered rows of White and Black; the resignation makes a third row
    // under White with the literal text RESING.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(texts[0], "Pw I:d2 - I:d3");
    EXPECT_EQ(list[0],
              json({{"NUM", "1"}, {"WHITE", texts[0]}, {"BLACK", texts[1]}, {"YELLOW", ""}, {"BROWN", ""}}));
    EXPECT_EQ(list[1]["WHITE"], texts[2]);
    EXPECT_EQ(list[1]["BLACK"], "Nb I:b9 - I:c7");
    EXPECT_EQ(list[2]["NUM"], "3");
    EXPECT_EQ(list[2]["WHITE"], "RESING");
    EXPECT_EQ(list[2]["BLACK"], "");

    bool whiteRated = false, blackRated = false;
    // After one game White has a game and no win or draw, and Black has the win.
    for (const auto& row : white.Client.Call(51)) {
        if (row["LOGIN"] == "WhiteKnight")
            whiteRated = row["GAMES"] == 1 && row["WIN"] == 0 && row["DRAW"] == 0;
        if (row["LOGIN"] == "BlackQueen")
            blackRated = row["GAMES"] == 1 && row["WIN"] == 1 && row["COUNTRY"] == "RU";
    }
    EXPECT_TRUE(whiteRated);
    EXPECT_TRUE(blackRated);
    EXPECT_EQ(black.Client.Call(61)["wi"], 1);

    // The finished game leaves list 1; list 4 shows it with end states 9 for White and 10 for
    // Black.
    EXPECT_EQ(white.Client.Call(21, {"1"}).size(), 0u);
    const json finished = white.Client.Call(21, {"4"});
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["STATE_WHITE"], 9);
    EXPECT_EQ(finished[0]["STATE_BLACK"], 10);

    // Messages: welcome, "your game started", the result; newest first, and reading marks them read.
    const json messages = black.Client.Call(41);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0]["TITLE"], "Game over");
    EXPECT_EQ(messages[1]["TITLE"], "Your game started");
    EXPECT_EQ(messages[2]["TITLE"], "Welcome");
    EXPECT_EQ(messages[0]["DATE_F"].get<std::string>().size(), 19u); // dd.MM.yyyy hh:mm:ss
    EXPECT_GT(messages[0]["ID"].get<int>(), messages[1]["ID"].get<int>());
    // Action 42 returns one message's content in co; asking for another player's message gives -5.
    const std::string result = black.Client.Call(42, {std::to_string(messages[0]["ID"].get<int>())})["co"];
    EXPECT_NE(result.find("Your result: won"), std::string::npos);
    EXPECT_NE(result.find("White (WhiteKnight): resigned"), std::string::npos);
    EXPECT_EQ(white.Client.Result(42, {std::to_string(messages[0]["ID"].get<int>())}),
              -5); // not White's message
    // me stays 1 while any message is unread; reading all three clears it.
    EXPECT_EQ(black.Client.Call(11)["me"], 1);
    for (const auto& m : messages) black.Client.Call(42, {std::to_string(m["ID"].get<int>())});
    EXPECT_EQ(black.Client.Call(11)["me"], 0);
    const json whiteMessages = white.Client.Call(41);
    ASSERT_EQ(whiteMessages.size(), 3u);
    // White's second newest is the join notice, which Black does not get.
    EXPECT_EQ(whiteMessages[1]["TITLE"], "A player joined your game");
}

TEST_F(Protocol, ConcurrentStoresForOneTurnAcceptExactlyOne) {
    TPlayer white = Register(Port()), black = Register(Port());
    const TMirrorGame game = StartedGame(white, black);
    const std::string& id = game.Id;
    constexpr int Attempts = 12;
    // Twelve different legal first moves of White, sent at once.
    const auto legal = cubrix::ListBoardMoves(game.Game);
    ASSERT_GE(legal.size(), static_cast<std::size_t>(Attempts));
    std::vector<std::vector<std::string>> stores;
    for (int i = 0; i < Attempts; ++i)
        stores.push_back(TMirrorGame(game).Move(cubrix::MoveToText(legal.at(static_cast<std::size_t>(i)))));
    std::atomic<int> accepted{0}, refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Attempts; ++i)
        threads.emplace_back([&, i] {
            const int re = white.Client.Result(32, stores[static_cast<std::size_t>(i)]);
            (re > 0 ? accepted : refused)++;
        });
    for (auto& t : threads) t.join();
    // Exactly one first move wins; the other stores arrive for a turn already taken.
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(refused, Attempts - 1);
    // One row with Black empty, and Black's turn in the poll, confirm that a single store landed.
    const json list = white.Client.Call(33, {id});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["BLACK"], "");
    EXPECT_EQ(white.Client.Call(31, {id})[0]["STATUS"], 3);
}

TEST_F(Protocol, AdministratorMessagesAndBlocking) {
    TPlayer p = Register(Port()), q = Register(Port());
    // Runs the server binary as an administration tool with the shared server's configuration, so
    // it uses the same database.
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {CUBRIX_SERVER_BINARY, "--config", Server->ConfigPath()});
        return RunProgram(args);
    };
    // Exit 0 on success, 1 for an unknown recipient, 2 for text that is not UTF-8 or for missing
    // arguments.
    EXPECT_EQ(run({"message", "--to", p.Client.Email, "Maintenance", "Back at noon."}), 0);
    EXPECT_EQ(run({"message", "--all", "Season", "A new season starts."}), 0);
    EXPECT_EQ(run({"message", "--all", "Season", "Not UTF-8: \xff"}), 2);
    EXPECT_EQ(run({"message", "--to", "nobody@nowhere.org", "T", "X"}), 1);
    EXPECT_EQ(run({"message", "--to", p.Client.Email}), 2);
    const json messages = p.Client.Call(41);
    // The welcome plus the two new messages; the broadcast is the newest.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0]["TITLE"], "Season");
    EXPECT_EQ(p.Client.Call(42, {std::to_string(messages[0]["ID"].get<int>())})["co"],
              "A new season starts.");
    EXPECT_EQ(p.Client.Call(42, {std::to_string(messages[1]["ID"].get<int>())})["co"], "Back at noon.");
    // q gets only the welcome and the broadcast.
    EXPECT_EQ(q.Client.Call(41).size(), 2u);

    EXPECT_EQ(run({"block", p.Client.Email}), 0);
    // A blocked player with the right password gets -2.
    EXPECT_EQ(p.Client.Result(11), -2);
    EXPECT_EQ(TClient(Port(), p.Client.Email, "wrong-one").Result(11),
              0); // a wrong password tells nothing more
    EXPECT_EQ(run({"unblock", p.Client.Email}), 0);
    // Unblocking restores the login with the same id.
    EXPECT_EQ(p.Client.Result(11), p.Id);
}

// Failed logins are refused with their own code once a pair or an e-mail is past its free attempts, but
// never refuse a player's correct password because of failures by others. Loopback addresses 127.0.0.x
// stand for different places.
TEST(ProtocolServer, FailedLoginsAreThrottledWithoutLockingOthersOut) {
    // Two free failures per address and e-mail pair; the cases show eight in all for one e-mail
    // over every address.
    TServerProcess server(NewDatabase(), "login_attempts = 2\n");
    TPlayer p = Register(server.Port());
    EXPECT_EQ(p.Client.Result(11), p.Id); // the player's home: 127.0.0.1
    auto from = [&](const std::string& source, const std::string& email, const std::string& password) {
        TClient c(server.Port(), email, password);
        c.Source = source;
        return c;
    };
    struct TCase {
        const char* What;
        TClient Client;
        int Attempts;
        int LastResult;
    };
    const int tooOften = cubrix::protocol::Code(cubrix::protocol::TResult::TooManyAttempts);
    const std::vector<TCase> cases = {
        {"unknown e-mail from the player's address: two free failures",
         from("127.0.0.1", "nobody@x.org", "a"), 2, 0},
        {"then that pair is refused with its own code", from("127.0.0.1", "nobody@x.org", "a"), 1, tooOften},
        {"the player at the same address is not touched", p.Client, 3, p.Id},
        {"wrong passwords for the player from address 2", from("127.0.0.2", p.Client.Email, "bad"), 2, 0},
        {"address 3", from("127.0.0.3", p.Client.Email, "bad"), 2, 0},
        {"address 4", from("127.0.0.4", p.Client.Email, "bad"), 2, 0},
        {"address 5: the e-mail's eight free failures are used up", from("127.0.0.5", p.Client.Email, "bad"),
         2, 0},
        {"a sixth address is refused for the e-mail", from("127.0.0.6", p.Client.Email, "bad"), 1, tooOften},
        {"refused attempts are not checked: the right password from a new place waits too",
         from("127.0.0.7", p.Client.Email, p.Client.Password), 1, tooOften},
        {"the player's correct password at home still works", p.Client, 3, p.Id},
    };
    for (const TCase& c : cases) {
        int result = -100;
        // Each case repeats its login Attempts times and checks only the last answer.
        for (int i = 0; i < c.Attempts; ++i) result = c.Client.Result(11);
        EXPECT_EQ(result, c.LastResult) << c.What;
    }
}

// X-Forwarded-For names the player only when the connection comes from a trusted proxy.
TEST(ProtocolServer, ForwardedAddressesCountOnlyFromTrustedProxies) {
    TServerProcess server(NewDatabase(),
                          "login_attempts = 1\n[server]\ntrusted_proxies = 127.0.0.1, 10.0.0.0/8\n");
    auto attempt = [&](const std::string& source, const std::string& forwarded) {
        TClient c(server.Port(), "victim@x.org", "guess");
        c.Source = source;
        c.ForwardedFor = forwarded;
        return c.Result(11);
    };
    const int tooOften = cubrix::protocol::Code(cubrix::protocol::TResult::TooManyAttempts);
    struct TCase {
        const char* What;
        std::string Source, Forwarded;
        int Expected;
    };
    const std::vector<TCase> cases = {
        {"player A through the proxy: the free failure", "127.0.0.1", "203.0.113.7", 0},
        {"player A again: refused", "127.0.0.1", "203.0.113.7", tooOften},
        {"player B through the same proxy is another pair", "127.0.0.1", "203.0.113.8", 0},
        {"a hop written by the player is ignored: the proxy's entry counts", "127.0.0.1",
         "198.51.100.1, 203.0.113.7", tooOften},
        {"an inner trusted proxy is skipped to reach the player", "127.0.0.1", "203.0.113.9, 10.1.2.3", 0},
        {"the same player without the inner proxy", "127.0.0.1", "203.0.113.9", tooOften},
        {"an untrusted peer cannot pick an address", "127.0.0.2", "203.0.113.50", 0},
        {"the same peer with another claimed address is still itself", "127.0.0.2", "203.0.113.51", tooOften},
    };
    for (const TCase& c : cases) EXPECT_EQ(attempt(c.Source, c.Forwarded), c.Expected) << c.What;
}

TEST(ProtocolServer, RegistrationsAreLimitedPerAddress) {
    // Two registrations per address within the hour.
    TServerProcess server(NewDatabase(), "registrations_per_hour = 2\n");
    auto registerFrom = [&](const std::string& source) {
        TClient c(server.Port(), UniqueEmail(), "secret1");
        c.Source = source;
        return c.Result(13, {"gamer" + c.Email.substr(6, c.Email.find('@') - 6), "RU",
                             cubrix::protocol::EncryptRegistrationBlock(c.Email, c.Password, c.Settings)});
    };
    EXPECT_GT(registerFrom("127.0.0.1"), 0);
    EXPECT_GT(registerFrom("127.0.0.1"), 0);
    EXPECT_EQ(registerFrom("127.0.0.1"), cubrix::protocol::Code(cubrix::protocol::TResult::TooManyAttempts))
        << "third in the hour";
    EXPECT_GT(registerFrom("127.0.0.2"), 0) << "another address has its own count";
}

// The rating holds at most rating_rows rows, and the asking player's row is always one of them.
TEST(ProtocolServer, RatingIsCappedAndHoldsTheAskersRow) {
    // Action 51 answers with at most three rows.
    TServerProcess server(NewDatabase(), "[server]\nrating_rows = 3\n");
    std::vector<TPlayer> players;
    for (int i = 0; i < 5; ++i) players.push_back(Register(server.Port(), "rated" + std::to_string(i)));
    struct TCase {
        int Asker;
        std::vector<std::string> Logins;
    };
    // Nobody has played: equal rows keep the order of registration.
    const std::vector<TCase> cases = {{0, {"rated0", "rated1", "rated2"}},
                                      {2, {"rated0", "rated1", "rated2"}},
                                      {4, {"rated0", "rated1", "rated4"}}};
    for (const TCase& c : cases) {
        const json rows = players[static_cast<std::size_t>(c.Asker)].Client.Call(51);
        std::vector<std::string> logins;
        for (const auto& row : rows) logins.push_back(row["LOGIN"]);
        EXPECT_EQ(logins, c.Logins) << "asked by rated" << c.Asker;
    }
}

// Connections over the per-address or the total cap are closed at once; others are still served.
TEST(ProtocolServer, ConnectionsOverTheCapsAreClosed) {
    TServerProcess server(NewDatabase(), "[server]\nmax_connections = 4\nmax_connections_per_address = 2\n");
    boost::asio::io_context io;
    std::vector<std::unique_ptr<boost::asio::ip::tcp::socket>> held;
    // Binding the source address makes the server see a different 127.x peer for each case; the
    // sockets stay open in held.
    auto open = [&](const std::string& source) {
        auto s = std::make_unique<boost::asio::ip::tcp::socket>(io);
        s->open(boost::asio::ip::tcp::v4());
        s->bind({boost::asio::ip::make_address(source), 0});
        s->connect({boost::asio::ip::make_address("127.0.0.1"), server.Port()});
        held.push_back(std::move(s));
        return held.back().get();
    };
    // True when the server closed the connection without a word (within 300 ms).
    auto closedAtOnce = [&](boost::asio::ip::tcp::socket* s) {
        // No data within 300 ms counts as still open; otherwise a one-byte read tells a close (EOF
        // or reset) apart from data.
        pollfd p{s->native_handle(), POLLIN, 0};
        if (::poll(&p, 1, 300) <= 0) return false;
        char byte = 0;
        boost::system::error_code ec;
        s->read_some(boost::asio::buffer(&byte, 1), ec);
        return ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset;
    };
    struct TCase {
        const char* What;
        std::string Source;
        bool Closed;
    };
    // Trace: .2 holds two and its third is closed; .3 brings the total to four, so .4 is closed
    // although its own count is zero.
    const std::vector<TCase> cases = {
        {"first from address 2", "127.0.0.2", false},
        {"second from address 2", "127.0.0.2", false},
        {"third from address 2: over its cap", "127.0.0.2", true},
        {"first from address 3", "127.0.0.3", false},
        {"second from address 3: four open", "127.0.0.3", false},
        {"address 4 over the total", "127.0.0.4", true},
    };
    for (const TCase& c : cases) EXPECT_EQ(closedAtOnce(open(c.Source)), c.Closed) << c.What;
    // Closing every socket and waiting 200 ms lets the server free the places before an ordinary
    // request is tried.
    held.clear(); // giving places back lets a request through again
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    TClient c(server.Port(), "x@y.org", "whatever");
    // 0 is the answer for an unknown player's login, so the request was served.
    EXPECT_EQ(c.Result(11), 0);
}

// The request log names actions and outcomes only; idle connections are closed after the idle timeout.
TEST(ProtocolServer, LogHoldsNoSecretsAndIdleConnectionsClose) {
    // Idle timeout of one second; the idle socket below waits 2.5 s.
    auto server = std::make_unique<TServerProcess>(NewDatabase(), "[server]\nidle_timeout = 1\n");
    TPlayer p = Register(server->Port(), "LogWatcher");
    EXPECT_EQ(p.Client.Result(11), p.Id);
    EXPECT_GT(p.Client.Result(22, {"Secret plans", "2", "1", "1", "192", "7"}), 0);
    EXPECT_EQ(TClient(server->Port(), p.Client.Email, "guessed-password").Result(11), 0);

    boost::asio::io_context io;
    boost::asio::ip::tcp::socket idle(io);
    idle.connect({boost::asio::ip::make_address("127.0.0.1"), server->Port()});
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    char byte = 0;
    boost::system::error_code ec;
    idle.read_some(boost::asio::buffer(&byte, 1), ec);
    // The server closes the idle connection in an orderly way, seen here as EOF.
    EXPECT_EQ(ec, boost::asio::error::eof);

    // The log is read only after the server has exited, and with status 0.
    server->Terminate();
    EXPECT_EQ(server->ExitStatus(), 0);
    std::ifstream file(server->RequestLogPath());
    const std::string log((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(log.find("action=22 re="), std::string::npos);
    EXPECT_NE(log.find("action=11 re=0"), std::string::npos);
    // Neither the e-mail, the passwords, the title nor the encrypted e-mail may appear; the
    // encryption gives the same text every time, so its output would name the player just as well.
    for (const std::string& secret : {p.Client.Email, std::string("secret1"), std::string("guessed-password"),
                                      std::string("Secret plans"),
                                      cubrix::protocol::EncryptCredential(p.Client.Email, p.Client.Settings)})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

// kill -9 in the middle of a stream of stores: every store the server acknowledged is there after a restart.
TEST(ProtocolServer, KillDuringStoresLosesNoAcknowledgedStore) {
    auto server = std::make_unique<TServerProcess>(NewDatabase());
    TPlayer white = Register(server->Port()), black = Register(server->Port());
    TMirrorGame game = StartedGame(white, black);
    const std::string id = game.Id;
    // The knights ride out and back; the texts are the engine's, in the order they were stored.
    const std::array<const char*, 4> cycle = {"I:b1-I:c3", "I:b9-I:c7", "I:c3-I:b1", "I:c7-I:b9"};
    std::vector<std::string> texts;
    std::atomic<int> acknowledged{0};
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        int status = 2;
        try {
            for (std::size_t move = 0; !stop; ++move) {
                const TPlayer& who = status == 2 ? white : black;
                const int next = status == 2 ? 3 : 2;
                // The move is played on the local game and its text recorded before the store is
                // sent, so texts can end with a store the server never answered.
                const auto params = game.Move(cycle[move % cycle.size()]);
                texts.push_back(game.Game.MoveText);
                // A refusal ends the stream; a broken connection ends it through the catch.
                if (who.Client.Result(32, params) <= 0) break;
                ++acknowledged;
                status = next;
            }
        } catch (const std::exception&) {
            // the connection broke: the server is gone
        }
    });
    while (acknowledged < 40) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The kill comes before stop is set, so a store may be in flight when the server dies.
    server->Kill();
    stop = true;
    writer.join();
    // Taken after join, so no more acknowledgements can come.
    const int acked = acknowledged;
    server->Restart();
    // The restarted server may listen on another port, and the client must follow it.
    white.Client.Port = server->Port();
    int stored = 0;
    // Stored texts, read row by row with White before Black, must be the first entries of texts in
    // the same order.
    for (const auto& row : white.Client.Call(33, {id}))
        for (const char* side : {"WHITE", "BLACK"})
            if (!row[side].get<std::string>().empty()) {
                EXPECT_EQ(row[side], texts.at(static_cast<std::size_t>(stored)));
                ++stored;
            }
    // Every acknowledged store survived, and at most the store in flight landed as well.
    EXPECT_GE(stored, acked);
    EXPECT_LE(stored, acked + 1); // at most the store in flight when the server died
    server->Terminate();
    EXPECT_EQ(server->ExitStatus(), 0); // SIGTERM ends the server cleanly
}

} // namespace

int main(int argc, char** argv) {
    // InitGoogleTest removes its own flags first, so argv[1] is the backend name.
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) Backend = argv[1];
    if (Backend != "sqlite" && Backend != "postgresql") {
        // Exit 2 for an unknown backend, before any test runs.
        std::fprintf(stderr, "usage: %s [sqlite|postgresql]\n", argv[0]);
        return 2;
    }
    // Google Test takes ownership of the environment and deletes it.
    testing::AddGlobalTestEnvironment(new TBackendEnvironment);
    return RUN_ALL_TESTS();
}

// The server's parts that need no network: configuration, request parsing, position checks, login throttle.
#include "UnitClientAddress.h"
#include "UnitConnectionLimits.h"
#include "UnitDatabase.h"
#include "UnitEmail.h"
#include "UnitLoginKey.h"
#include "UnitLoginThrottle.h"
#include "UnitMessages.h"
#include "UnitPositionCheck.h"
#include "UnitRegistrationLimit.h"
#include "UnitRequest.h"
#include "UnitSchema.h"
#include "UnitServerConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

using namespace cubrix::server;

namespace {

TEST(ServerConfig, DefaultsMatchTheClientAndEveryKeyIsRead) {
    TServerConfig c = DefaultServerConfig();
    EXPECT_EQ(c.ListenAddress, "127.0.0.1");
    EXPECT_EQ(c.ListenPort, 8080);
    EXPECT_EQ(c.Protocol.Key, cubrix::protocol::DefaultProtocolSettings().Key);
    // DatabaseLocation falls back to DataDir joined with a fixed file name while no database key
    // is set; once the text below sets one, it returns that value as written, even when it is not
    // a path.
    EXPECT_EQ(c.DatabaseLocation(), c.DataDir + "/cubrix-server.db");
    // Zero here means stalled games are never ended; [games] move_timeout_days later turns it into
    // 14.
    EXPECT_EQ(c.MoveTimeoutDays, 0u); // stalled games are never ended unless configured
    EXPECT_EQ(c.WaitSeconds, 25u);

    // The text sets each field checked below; [server] appears twice, and keys after the second
    // heading still land in the server fields, so a section may be reopened. A line starting with
    // ';' is skipped. The protocol key is 32 characters and the vector 16.
    ApplyConfigText(
        c,
        "; comment\n[server]\nlisten = 0.0.0.0:9090\ndatabase = host=db port=5432\nworkers = 3\n"
        "[protocol]\nkey = " +
            std::string(32, 'k') + "\nvector = " + std::string(16, 'v') +
            "\nseed = AAAA\nmask = 7\noffset = -10\n[security]\nlogin_attempts = 9\n"
            "registrations_per_hour = 3\nhash_threads = 2\n[server]\ntrusted_proxies = 10.0.0.0/8\n"
            "max_connections = 500\nmax_connections_per_address = 20\nrating_rows = "
            "50\nwait_seconds = 3\n[games]\nmove_timeout_days = 14\n",
        "test.ini");
    EXPECT_EQ(c.ListenAddress, "0.0.0.0");
    EXPECT_EQ(c.ListenPort, 9090);
    EXPECT_EQ(c.DatabaseLocation(), "host=db port=5432");
    EXPECT_EQ(c.Workers, 3u);
    EXPECT_EQ(c.Protocol.Seed, "AAAA");
    EXPECT_EQ(c.Protocol.Mask, 7);
    EXPECT_EQ(c.Protocol.Offset, -10);
    EXPECT_EQ(c.LoginAttempts, 9u);
    EXPECT_EQ(c.RegistrationsPerHour, 3u);
    EXPECT_EQ(c.HashThreads, 2u);
    EXPECT_EQ(c.TrustedProxies, "10.0.0.0/8");
    EXPECT_EQ(c.MaxConnections, 500u);
    EXPECT_EQ(c.MaxConnectionsPerAddress, 20u);
    EXPECT_EQ(c.RatingRows, 50u);
    EXPECT_EQ(c.MoveTimeoutDays, 14u);
    EXPECT_EQ(c.WaitSeconds, 3u);
}

// Each text breaks one rule: a listen without a port, a port above 65535, a zero or negative
// count, a misspelled key or section, a mask of 256, a short key, an offset that is not a number,
// a key before any section, a refused seed, a host name among the proxies, or a key unknown to
// [games].
TEST(ServerConfig, BadValuesNameTheirLine) {
    const std::vector<std::string> bad = {"[server]\nlisten = 127.0.0.1\n",
                                          "[server]\nlisten = 127.0.0.1:70000\n",
                                          "[server]\nworkers = 0\n",
                                          "[server]\nwrokers = 4\n",
                                          "[servers]\n",
                                          "[protocol]\nmask = 256\n",
                                          "[protocol]\nkey = short\n",
                                          "[protocol]\noffset = ten\n",
                                          "listen = 1:2\n",
                                          "[protocol]\nseed = abc\n",
                                          "[server]\nworkers = -1\n",
                                          "[server]\ntrusted_proxies = 10.0.0.1, proxy.local\n",
                                          "[server]\nrating_rows = 0\n",
                                          "[server]\nwait_seconds = 0\n",
                                          "[server]\nmax_connections_per_address = 0\n",
                                          "[security]\nregistrations_per_hour = 0\n",
                                          "[security]\nhash_threads = 0\n",
                                          "[games]\nmove_timeout_days = -1\n",
                                          "[games]\nmove_timeout = 3\n"};
    for (const std::string& text : bad) {
        TServerConfig c = DefaultServerConfig();
        EXPECT_THROW(ApplyConfigText(c, text, "x.ini"), TConfigError) << text;
    }
    // The error names the file and line. The blank second line is counted, so "workers = many" on
    // the third line must give "x.ini:3".
    TServerConfig c = DefaultServerConfig();
    try {
        ApplyConfigText(c, "[server]\n\nworkers = many\n", "x.ini");
    } catch (const TConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("x.ini:3"), std::string::npos);
    }
}

TEST(Request, ReadsTextsAndNumbers) {
    // Fields p<N> may be strings or JSON integers; a number in a string is read after trimming, so
    // " -1 " gives -1. Keys that are not p<N>, such as "other" holding an array, do not stop the
    // parse.
    TRequest r = TRequest::Parse(R"({"p1":"32", "p4":57, "p5":" -1 ", "p2":"a", "p3":"b", "other":[1]})");
    EXPECT_EQ(r.Action(), 32);
    EXPECT_EQ(r.Int(4, 1, 100), 57);
    // Int(n, lo, hi) accepts only values within lo and hi inclusive, so p5 = -1 passes with lo =
    // -1 and is refused with lo = 0. Text(6) is refused because the request has no p6.
    EXPECT_EQ(r.Int(5, -1, 17), -1);
    EXPECT_THROW(r.Int(5, 0, 17), TRefusal);
    EXPECT_THROW(r.Text(6), TRefusal);
    // Refused: an empty body, a non-object, a fraction, an exponent inside a string, null, and the
    // last case, which has no p1.
    for (const char* bad : {"", "[]", "{\"p1\":1.5}", "{\"p1\":\"1e3\"}", "{\"p1\":null}", "{\"p4\":\"1\"}"})
        EXPECT_THROW(TRequest::Parse(bad), TRefusal) << bad;
    // Blanks include tab, CR and LF at either end; inner spaces stay.
    EXPECT_EQ(TrimBlanks("\t a b \r\n"), "a b");
}

TEST(LevelText, AcceptsExactlyEightyOneCodes) {
    std::string level;
    // i % 29 - 1 runs from -1 to 27, so the 81 codes cover that whole range. Each code is followed
    // by '|'.
    for (int i = 0; i < 81; ++i) level += std::to_string(i % 29 - 1) + "|";
    EXPECT_TRUE(ValidLevelText(level));
    // An 82nd code is refused, as is a level missing its final '|', so each code must be closed.
    EXPECT_FALSE(ValidLevelText(level + "-1|"));
    EXPECT_FALSE(ValidLevelText(level.substr(0, level.size() - 1)));
    // Replacing the first code with 28, -2 or 1000 is refused, which fixes the range at -1 to 27.
    EXPECT_FALSE(ValidLevelText("28|" + level.substr(level.find('|') + 1)));
    EXPECT_FALSE(ValidLevelText("-2|" + level.substr(level.find('|') + 1)));
    EXPECT_FALSE(ValidLevelText("1000|" + level.substr(level.find('|') + 1)));
    EXPECT_FALSE(ValidLevelText(""));
}

// Each step: one login attempt (address, e-mail) at a time in seconds; whether it is admitted, and its
// outcome when it is (F failed, S succeeded, - not checked).
TEST(LoginThrottle, RefusesGuessesWithoutLockingOthersOut) {
    using namespace std::chrono;
    // Admitted is what Admit must return; Outcome picks whether Failed, Succeeded or neither is
    // reported afterwards.
    struct TStep {
        const char* What;
        std::string Address, Email;
        int Second;
        bool Admitted;
        char Outcome;
    };
    const std::string home = "10.0.0.1", player = "player@x.org";
    const std::vector<TStep> steps = {
        {"the player logs in at home", home, player, 0, true, 'S'},
        {"an attacker fails twice on an unknown e-mail", "6.6.6.6", "nobody@x.org", 1, true, 'F'},
        {"", "6.6.6.6", "nobody@x.org", 1, true, 'F'},
        {"its third attempt on that pair is refused", "6.6.6.6", "nobody@x.org", 1, false, '-'},
        {"the same address may still try another e-mail", "6.6.6.6", "other@x.org", 1, true, 'F'},
        {"after the pause one attempt is let through", "6.6.6.6", "nobody@x.org", 3, true, 'F'},
        {"and the pause has doubled", "6.6.6.6", "nobody@x.org", 4, false, '-'},
        {"", "6.6.6.6", "nobody@x.org", 6, true, 'F'},
        {"guesses on the player from four addresses", "1.0.0.1", player, 10, true, 'F'},
        {"", "1.0.0.1", player, 10, true, 'F'},
        {"", "1.0.0.2", player, 10, true, 'F'},
        {"", "1.0.0.2", player, 10, true, 'F'},
        {"", "1.0.0.3", player, 10, true, 'F'},
        {"", "1.0.0.3", player, 10, true, 'F'},
        {"", "1.0.0.4", player, 10, true, 'F'},
        {"", "1.0.0.4", player, 10, true, 'F'},
        {"a fifth address is refused: the e-mail has had eight failures", "1.0.0.5", player, 10, false, '-'},
        {"the player at home is never refused for them", home, player, 10, true, 'S'},
        {"the e-mail's pause is short: another place gets one attempt later", "1.0.0.6", player, 12, true,
         'F'},
        {"the player's own typing errors count on the home pair", home, player, 20, true, 'F'},
        {"", home, player, 20, true, 'F'},
        {"", home, player, 20, false, '-'},
        {"after the pause the right password clears the pair", home, player, 22, true, 'S'},
        {"", home, player, 22, true, 'S'},
        {"failures are forgotten after the window", "6.6.6.6", "nobody@x.org", 20 * 60, true, 'F'},
    };
    // With 2, a pair is refused after two failures in a row. Traced: failures at 1 s and 1 s,
    // refused at 1 s, admitted once at 3 s; after that failure, 4 s is refused but 6 s is
    // admitted. Separately, eight failures on one e-mail from four addresses refuse a fifth
    // address. The home pair is still admitted, because it has no failures of its own.
    TLoginThrottle throttle(2);
    const auto start = TLoginThrottle::TClock::now();
    for (const TStep& step : steps) {
        // All times are offsets from one clock reading, so the result depends only on the steps'
        // seconds.
        const auto now = start + seconds(step.Second);
        EXPECT_EQ(throttle.Admit(step.Address, step.Email, now), step.Admitted)
            << step.What << " (" << step.Address << ", " << step.Email << ", " << step.Second << " s)";
        // Admit records nothing by itself; a refused step ('-') reports no outcome, so it does not
        // lengthen the pause.
        if (step.Outcome == 'F') throttle.Failed(step.Address, step.Email, now);
        if (step.Outcome == 'S') throttle.Succeeded(step.Address, step.Email, now);
    }
}

TEST(LoginThrottle, MemoryIsBoundedWhateverTheEmails) {
    // The second argument caps each table. 5000 distinct e-mails of about 48 KiB each must leave
    // at most two tables' worth of entries, not 5000.
    TLoginThrottle throttle(5, 1000);
    const auto now = TLoginThrottle::TClock::now();
    const std::string huge(48 * 1024, 'x');
    for (int i = 0; i < 5000; ++i) throttle.Failed("6.6.6.6", std::to_string(i) + huge, now);
    EXPECT_LE(throttle.Entries(), 2000u); // pairs and e-mails, each table at its capacity
    // E-mails beyond 254 bytes are one key: guessing cannot be spread over longer and longer e-mails.
    TLoginThrottle capped(1);
    // With a limit of 1, one failure is enough to refuse. Both e-mails exceed 254 bytes and differ
    // only at the end, yet the second is refused.
    capped.Failed("6.6.6.6", huge + "a", now);
    EXPECT_FALSE(capped.Admit("6.6.6.6", huge + "b", now));
}

TEST(LruTable, ForgetsTheLeastRecentlyTouched) {
    // Touch returns a reference to the value and inserts the key when it is absent; a capacity of
    // 2 means a third key evicts one. Find also counts as a use.
    TLruTable<int> t(2);
    t.Touch("a") = 1;
    t.Touch("b") = 2;
    ASSERT_NE(t.Find("a"), nullptr); // a is now the most recent
    t.Touch("c") = 3;                // evicts b
    EXPECT_EQ(t.Find("b"), nullptr);
    EXPECT_EQ(*t.Find("a"), 1);
    EXPECT_EQ(*t.Find("c"), 3);
    EXPECT_EQ(t.Size(), 2u);
    t.DropStale([](int v) { return v < 3; }); // the least recent is a (1): dropped; c stops the walk
    EXPECT_EQ(t.Size(), 1u);
}

TEST(RegistrationLimit, CountsPerAddressAndHour) {
    using namespace std::chrono;
    // Two registrations per address within a sliding hour. Traced: 0 and 1 min pass and 59 min is
    // refused. At 61 min the 0 min entry has left the window, so only 1 min counts and 61 passes.
    // This also shows the refused 59 was not counted. At 62 min only 61 counts; at 63 min both 61
    // and 62 do, so it is refused.
    TRegistrationLimit limit(2);
    const auto now = TRegistrationLimit::TClock::now();
    struct TCase {
        std::string Address;
        minutes At;
        bool Admitted;
    };
    const std::vector<TCase> cases = {{"1.1.1.1", 0min, true},   {"1.1.1.1", 1min, true},
                                      {"1.1.1.1", 59min, false}, {"2.2.2.2", 59min, true},
                                      {"1.1.1.1", 61min, true},  {"1.1.1.1", 62min, true},
                                      {"1.1.1.1", 63min, false}};
    for (const TCase& c : cases)
        EXPECT_EQ(limit.Admit(c.Address, now + c.At), c.Admitted) << c.Address << " at " << c.At.count();
}

TEST(ConnectionLimits, CapsPerAddressAndInTotal) {
    // A total of 3 and 2 per address. Admit returns a handle, or nullptr when refused; dropping
    // the handle releases its place.
    TConnectionLimits limits(3, 2);
    auto a1 = limits.Admit("a"), a2 = limits.Admit("a");
    EXPECT_TRUE(a1 && a2);
    EXPECT_EQ(limits.Admit("a"), nullptr) << "a third from one address";
    auto proxy = limits.Admit(""); // a trusted proxy: counted in the total only
    EXPECT_TRUE(proxy);
    EXPECT_EQ(limits.Admit("b"), nullptr) << "over the total";
    a1.reset();
    auto b = limits.Admit("b");
    EXPECT_NE(b, nullptr) << "a closed connection gives its place back";
    EXPECT_EQ(limits.Open(), 3u);
    // For these arguments the cap is 1024 less 64 and 32. A small limit still yields at least one
    // connection.
    EXPECT_EQ(DefaultConnectionCap(1024, 8), 1024u - 64 - 32);
    EXPECT_GE(DefaultConnectionCap(64, 8), 1u);
}

TEST(ClientAddress, TrustsForwardedForOnlyFromListedProxies) {
    // Entries may be separated by commas or spaces and may be single addresses or networks in
    // either IP family.
    const TAddressList proxies = TAddressList::Parse("10.0.0.1, 192.168.0.0/16 ::1");
    auto ip = [](const char* text) { return boost::asio::ip::make_address(text); };
    struct TCase {
        const char* Peer;
        std::string Forwarded, Expected;
    };
    // The forwarded list is read from the right. Listed proxies are skipped and the first other
    // address is taken. If every entry is a proxy, the leftmost is used. An unreadable entry, or a
    // peer that is not listed, falls back to the peer. A peer given as an IPv4-mapped IPv6 address
    // matches its IPv4 entry.
    const std::vector<TCase> cases = {
        {"10.0.0.1", "203.0.113.5", "203.0.113.5"},
        {"10.0.0.2", "203.0.113.5", "10.0.0.2"}, // not a proxy of ours
        {"10.0.0.1", "", "10.0.0.1"},
        {"10.0.0.1", "1.1.1.1, 203.0.113.5", "203.0.113.5"}, // the left part is the player's to write
        {"10.0.0.1", "203.0.113.5, 192.168.4.4", "203.0.113.5"},
        {"::1", "2001:db8::7", "2001:db8::7"},
        {"::ffff:10.0.0.1", "203.0.113.5", "203.0.113.5"},
        {"10.0.0.1", "203.0.113.5, garbage", "10.0.0.1"},
        {"10.0.0.1", "192.168.1.1", "192.168.1.1"}, // only proxies: the farthest one
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ClientAddress(ip(c.Peer), c.Forwarded, proxies), c.Expected)
            << c.Peer << " " << c.Forwarded;
    // Refused: an octet above 255, a prefix too long for its family, a host name, and a slash
    // without a prefix. Parse signals this with std::invalid_argument.
    for (const char* bad : {"10.0.0.256", "10.0.0.0/33", "::/129", "host.example.org", "1.2.3.4/"})
        EXPECT_THROW(TAddressList::Parse(bad), std::invalid_argument) << bad;
    EXPECT_TRUE(TAddressList::Parse("").Empty());
    // AddressKey keeps IPv4 as is, cuts IPv6 to its /64 network and unwraps IPv4-mapped addresses.
    // Limits keyed by it therefore treat one IPv6 network as one address.
    EXPECT_EQ(AddressKey("203.0.113.5"), "203.0.113.5");
    EXPECT_EQ(AddressKey("2001:db8:1:2:3:4:5:6"), "2001:db8:1:2::/64");
    EXPECT_EQ(AddressKey("::ffff:1.2.3.4"), "1.2.3.4");
}

} // namespace

namespace {
TEST(Utf8, AcceptsWellFormedTextOnly) {
    for (const char* good : {"", "plain", "Игра \xe2\x80\x94 \xf0\x9f\x99\x82"})
        EXPECT_TRUE(cubrix::server::ValidUtf8(good)) << good;
    // One bad byte anywhere, even after plain ASCII, refuses the whole text.
    for (const char* bad : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80"})
        EXPECT_FALSE(cubrix::server::ValidUtf8(bad));
}
TEST(Registration, EmailsMustBeLocalAtDomain) {
    struct TCase {
        const char* Email;
        bool Valid;
    };
    // The cases require exactly one '@', a non-empty local part and a domain with at least one
    // dot. The domain may have no empty label, no trailing dot, no blank or tab, and no non-ASCII
    // letters. Case does not matter.
    const std::vector<TCase> cases = {
        {"ann@example.org", true},
        {"a.b+c@mail.example.co.uk", true},
        {"A@B.CD", true},
        {"ann.example.org", false},
        {"ann@example", false},
        {"@example.org", false},
        {"ann@@example.org", false},
        {"ann@x@example.org", false},
        {"ann@.example.org", false},
        {"ann@example.org.", false},
        {"ann@example..org", false},
        {"ann @example.org", false},
        {"ann@exa mple.org", false},
        {"ann@exam\tple.org", false},
        {"a@b", false},
        {"ann@пример.рф", false},
        {"", false},
    };
    for (const TCase& c : cases) EXPECT_EQ(ValidEmail(c.Email), c.Valid) << c.Email;
    EXPECT_FALSE(ValidEmail("a@" + std::string(250, 'b') + ".org")); // longer than 254
}

TEST(Registration, LoginsCompareWithoutCaseInAnyAlphabet) {
    // Folding is Unicode lowercasing for Cyrillic, Greek and Latin letters, including Ё and Ä. ß
    // stays a single letter, so keys keep their length in letters.
    EXPECT_EQ(LoginKey("Alice"), "alice");
    EXPECT_EQ(LoginKey("ALICE"), LoginKey("alice"));
    EXPECT_EQ(LoginKey("АЛИСА Ёлкина"), "алиса ёлкина");
    EXPECT_EQ(LoginKey("Straße ÄÖÜ"), "straße äöü");
    EXPECT_EQ(LoginKey("ΣΟΦΙΑ"), LoginKey("σοφια"));
    EXPECT_NE(LoginKey("alice"), LoginKey("alice2"));
    EXPECT_EQ(LoginKey("bad\xff"
                       "X"),
              "bad\xff"
              "x"); // not UTF-8: the byte is kept, the rest folded
}

// A database made before logins had keys: migrating fills them in, so old players' logins are taken too.
TEST(Registration, MigrationGivesExistingPlayersLoginKeys) {
    // The process id in the name keeps concurrent runs apart, and the remove ensures migration
    // starts from an empty file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("cubrix-keys-" + std::to_string(getpid()) + ".db"))
            .string();
    std::filesystem::remove(path);
    {
        auto db = OpenSqlite(path);
        MigrateSchema(*db);
        // Back to the schema before the login keys, with two players of that time.
        db->ExecuteScript("DROP INDEX players_login_key; ALTER TABLE players DROP COLUMN login_key; "
                          "UPDATE schema_version SET version = 2");
        for (const char* login : {"Alice", "ВАСЯ ПУПКИН"})
            db->Query("INSERT INTO players (login, country, email, email_key, password_hash, registered) "
                      "VALUES (?, 'DE', ?, ?, 'x', 0)",
                      {std::string(login), std::string(login) + "@x.org", std::string(login) + "@x.org"});
    }
    // The keys it fills must equal what LoginKey gives for the same logins, Cyrillic included.
    auto db = OpenSqlite(path);
    MigrateSchema(*db);
    const TDbRows rows = db->Query("SELECT login_key FROM players ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Text(0), "alice");
    EXPECT_EQ(rows[1].Text(0), "вася пупкин");
    std::filesystem::remove(path);
}

} // namespace

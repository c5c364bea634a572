// The server's parts that need no network: configuration, request parsing, position checks, login throttle.
#include "UnitLoginThrottle.h"
#include "UnitMessages.h"
#include "UnitPositionCheck.h"
#include "UnitRequest.h"
#include "UnitServerConfig.h"

#include <gtest/gtest.h>

using namespace cubrix::server;

namespace {

TEST(ServerConfig, DefaultsMatchTheClientAndEveryKeyIsRead) {
    TServerConfig c = DefaultServerConfig();
    EXPECT_EQ(c.ListenAddress, "127.0.0.1");
    EXPECT_EQ(c.ListenPort, 8080);
    EXPECT_EQ(c.Protocol.Key, cubrix::protocol::DefaultProtocolSettings().Key);
    EXPECT_EQ(c.DatabaseLocation(), c.DataDir + "/cubrix-server.db");
    EXPECT_EQ(c.MoveTimeoutDays, 0u); // stalled games are never ended unless configured

    ApplyConfigText(c,
                    "; comment\n[server]\nlisten = 0.0.0.0:9090\ndatabase = host=db port=5432\nworkers = 3\n"
                    "[protocol]\nkey = " +
                        std::string(32, 'k') + "\nvector = " + std::string(16, 'v') +
                        "\nseed = AAAA\nmask = 7\noffset = -10\n[security]\nlogin_attempts = 9\n"
                        "[games]\nmove_timeout_days = 14\n",
                    "test.ini");
    EXPECT_EQ(c.ListenAddress, "0.0.0.0");
    EXPECT_EQ(c.ListenPort, 9090);
    EXPECT_EQ(c.DatabaseLocation(), "host=db port=5432");
    EXPECT_EQ(c.Workers, 3u);
    EXPECT_EQ(c.Protocol.Seed, "AAAA");
    EXPECT_EQ(c.Protocol.Mask, 7);
    EXPECT_EQ(c.Protocol.Offset, -10);
    EXPECT_EQ(c.LoginAttempts, 9u);
    EXPECT_EQ(c.MoveTimeoutDays, 14u);
}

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
                                          "[games]\nmove_timeout_days = -1\n",
                                          "[games]\nmove_timeout = 3\n"};
    for (const std::string& text : bad) {
        TServerConfig c = DefaultServerConfig();
        EXPECT_THROW(ApplyConfigText(c, text, "x.ini"), TConfigError) << text;
    }
    TServerConfig c = DefaultServerConfig();
    try {
        ApplyConfigText(c, "[server]\n\nworkers = many\n", "x.ini");
    } catch (const TConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("x.ini:3"), std::string::npos);
    }
}

TEST(Request, ReadsTextsAndNumbers) {
    TRequest r = TRequest::Parse(R"({"p1":"32", "p4":57, "p5":" -1 ", "p2":"a", "p3":"b", "other":[1]})");
    EXPECT_EQ(r.Action(), 32);
    EXPECT_EQ(r.Int(4, 1, 100), 57);
    EXPECT_EQ(r.Int(5, -1, 17), -1);
    EXPECT_THROW(r.Int(5, 0, 17), TRefusal);
    EXPECT_THROW(r.Text(6), TRefusal);
    for (const char* bad : {"", "[]", "{\"p1\":1.5}", "{\"p1\":\"1e3\"}", "{\"p1\":null}", "{\"p4\":\"1\"}"})
        EXPECT_THROW(TRequest::Parse(bad), TRefusal) << bad;
    EXPECT_EQ(TrimBlanks("\t a b \r\n"), "a b");
}

TEST(LevelText, AcceptsExactlyEightyOneCodes) {
    std::string level;
    for (int i = 0; i < 81; ++i) level += std::to_string(i % 29 - 1) + "|";
    EXPECT_TRUE(ValidLevelText(level));
    EXPECT_FALSE(ValidLevelText(level + "-1|"));
    EXPECT_FALSE(ValidLevelText(level.substr(0, level.size() - 1)));
    EXPECT_FALSE(ValidLevelText("28|" + level.substr(level.find('|') + 1)));
    EXPECT_FALSE(ValidLevelText("-2|" + level.substr(level.find('|') + 1)));
    EXPECT_FALSE(ValidLevelText("1000|" + level.substr(level.find('|') + 1)));
    EXPECT_FALSE(ValidLevelText(""));
}

TEST(LoginThrottle, SpacesAttemptsAfterTheFreeOnes) {
    using namespace std::chrono;
    TLoginThrottle t(2);
    auto now = TLoginThrottle::TClock::now();
    EXPECT_EQ(t.Reserve("1.2.3.4", "a@b.c", now), milliseconds(0));
    t.Failed("1.2.3.4", "a@b.c", now);
    t.Failed("1.2.3.4", "a@b.c", now);
    // Two failures: each attempt now gets its own one-second slot, also attempts made at the same moment.
    EXPECT_EQ(t.Reserve("1.2.3.4", "a@b.c", now), milliseconds(0));
    EXPECT_EQ(t.Reserve("1.2.3.4", "other@b.c", now), milliseconds(1000)); // the address is slowed down
    EXPECT_EQ(t.Reserve("5.6.7.8", "a@b.c", now), milliseconds(1000));     // and so is the e-mail
    EXPECT_EQ(t.Reserve("5.6.7.8", "x@y.z", now), milliseconds(0));
    t.Succeeded("a@b.c");
    EXPECT_EQ(t.Reserve("5.6.7.8", "a@b.c", now), milliseconds(0));
    for (int i = 0; i < 20; ++i) t.Failed("9.9.9.9", "q@b.c", now);
    EXPECT_LE(t.Reserve("9.9.9.9", "q@b.c", now + seconds(100)),
              milliseconds(0) + TLoginThrottle::MaxPenalty);
    EXPECT_EQ(t.Reserve("9.9.9.9", "q@b.c", now + minutes(16)),
              milliseconds(0)); // forgotten after the window
}

} // namespace

namespace {
TEST(Utf8, AcceptsWellFormedTextOnly) {
    for (const char* good : {"", "plain", "Игра \xe2\x80\x94 \xf0\x9f\x99\x82"})
        EXPECT_TRUE(cubrix::server::ValidUtf8(good)) << good;
    for (const char* bad : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80"})
        EXPECT_FALSE(cubrix::server::ValidUtf8(bad));
}
} // namespace

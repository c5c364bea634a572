// One player's program for the server game tests: the game, scripted message boxes, the exchange,
// the window link and the store hook of a server game.
#pragma once

#include "../gameserver/ServerHarness.h"
#include "UnitCredential.h"
#include "UnitMoveList.h"
#include "UnitServerGame.h"

#include <deque>
#include <gtest/gtest.h>

namespace cubrix {
// Lets googletest print a TNotice by its text and game id in failure messages. It sits in the
// type's namespace so that argument-dependent lookup finds it.
inline void PrintTo(const TNotice& notice, std::ostream* out) {
    *out << '"' << notice.Text.toStdString() << "\" game " << notice.OpenGameId;
}
} // namespace cubrix

namespace cubrix::test {

class TScriptedMessages : public TMessageLink {
  public:
    std::vector<QString> Shown;
    std::deque<bool> Answers; // for questions; No when empty
    bool English() const override { return true; }
    // Records each text. Only a question takes an answer from the front of Answers; every other
    // box returns false.
    bool MessageBox(const QString& text, const QString&, TMessageKind kind) override {
        Shown.push_back(text);
        if (kind != TMessageKind::Question || Answers.empty()) return false;
        const bool yes = Answers.front();
        Answers.pop_front();
        return yes;
    }
};

class TCountingIndicator : public TRequestIndicator {
  public:
    int Requests = 0;
    void RequestStarted() override { ++Requests; }
    void RequestFinished() override {}
};

// One player's program: the game and its flow, the exchange, the window link and the server game.
struct TPlayerProgram : TServerGameLink, TGameView {
    // Members are built in declaration order, so game and messages exist before flow, exchange and
    // sync, which are built from them.
    TGame game;
    TGameFlow flow{game, this};
    TScriptedMessages messages;
    TServerExchange exchange{game, messages};
    TCountingIndicator indicator;
    TServerGame sync{flow, game, exchange, messages, *this};
    int sounds = 0;
    std::vector<std::array<bool, 4>> online;
    std::vector<TGameInfo> infos;
    std::vector<TNotice> notices;
    int unsent = 0;

    // Points the exchange at the loopback server on port, counts its requests through indicator,
    // sets Mode to 1 and hooks sync into the flow as its server store.
    TPlayerProgram(unsigned short port, const std::string& email, const std::string& password) {
        auto settings = protocol::DefaultProtocolSettings();
        settings.Url = "http://127.0.0.1:" + std::to_string(port) + "/actionV.php";
        exchange.SetSettings(settings);
        exchange.SetIndicator(&indicator);
        game.Email = email;
        game.Password = password;
        game.Mode = 1;
        flow.SetServerStore(&sync);
    }
    void ShowGameInfo(const TGameInfo& info) override { infos.push_back(info); }
    void SetPlayersOnline(const std::array<bool, 4>& flags) override { online.push_back(flags); }
    void PlayMoveSound() override { ++sounds; }
    void UnsentMovesChanged(int count) override { unsent = count; }
    void ShowNotice(const TNotice& notice) override { notices.push_back(notice); }

    // Registers with request 13, passing the login, a country code and the encrypted
    // email-and-password block. It then logs in with request 11 and keeps the "re" member as
    // PlayerId.
    void RegisterAndLogIn(const QString& login) {
        const auto block =
            protocol::EncryptRegistrationBlock(game.Email, game.Password, exchange.GetSettings());
        ASSERT_TRUE(exchange.Call(13, {login, QStringLiteral("NOR"), QString::fromStdString(block)}));
        const auto answer = exchange.Call(11);
        ASSERT_TRUE(answer);
        game.PlayerId = MemberInt(*answer, "re");
    }
    void Move(const std::string& text) {
        TBoardMove move;
        // MoveFromText returns false on success, and PlayBoardMove returns an error text only on
        // failure, which the assertion prints.
        ASSERT_FALSE(MoveFromText(text, move));
        const auto error = PlayBoardMove(game, move);
        ASSERT_FALSE(error) << *error;
    }
};

} // namespace cubrix::test

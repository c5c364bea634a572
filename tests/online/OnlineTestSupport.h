// One player's program for the online windows' tests: its game, message boxes with scripted
// answers, the exchange with our game server, a private copy of the database file (for the flags),
// and a TServerGame whose window link runs the engine's end of move.
#pragma once

#include "UnitDM.h"
#include "UnitServerGame.h"
#include "UnitWindowLinks.h"

#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <vector>

namespace cubrix::test {

class TScriptedMessages : public TMessageLink {
  public:
    std::vector<QString> Shown;
    std::deque<bool> Answers; // for questions; Yes when empty
    bool English() const override { return true; }
    bool MessageBox(const QString& text, const QString&, TMessageKind kind) override;
    QString Last() const { return Shown.empty() ? QString() : Shown.back(); }
};

class TOnlinePlayer : public TServerGameLink, public TGameView, public TMainWindowLink {
  public:
    TOnlinePlayer(unsigned short port, const QString& email, const QString& password);
    ~TOnlinePlayer() override;

    TGame Game;
    TGameFlow Flow{Game, this};
    TScriptedMessages Messages;
    std::unique_ptr<TDataModuleDM> DM;
    std::unique_ptr<TServerGame> Sync;
    std::unique_ptr<TWindowLinks> Links;
    int Sounds = 0;
    std::vector<std::array<bool, 4>> Online;

    TServerExchange& Server() { return DM->Server(); }
    // Logs in with the game's e-mail and password; the player id on success, else 0.
    int LogIn();
    // Plays a move given in move notation, as a click on the boards would.
    bool Move(const std::string& text);

    // TServerGameLink
    void ShowGameInfo(const TGameInfo&) override {}
    void SetPlayersOnline(const std::array<bool, 4>& online) override { Online.push_back(online); }
    // TGameView
    void PlayMoveSound() override { ++Sounds; }
    // TMainWindowLink
    bool PauseDemo(int) override { return true; }
    void TerminateApplication() override {}

  private:
    QTemporaryDir Dir;
};

} // namespace cubrix::test

// TLobbyWatch: the light check of a player who is logged in but has no game open. It reads his
// games (lobby view 1) and his messages with the actions the lobby and the message window use,
// and compares them with the last check to tell him what happened meanwhile: someone joined his
// game, his game started, a draw is offered to him, a message arrived. The first check after a
// login only learns the state. Requests are quiet: a failure shows no box.
#pragma once

#include "UnitNotices.h"
#include "UnitServerExchange.h"

#include <map>
#include <set>
#include <vector>

namespace cubrix {

// One of the player's games as the lobby lists it.
struct TWatchedGame {
    int Status = 0;
    std::array<int, 4> Seats{}; // player ids, 0 = open seat
    std::array<QString, 4> Logins;
    QString Title;
};

class TLobbyWatch {
  public:
    TLobbyWatch(TGame& game, TServerExchange& server, TMessageLink& messages);

    // One check. False when the server gave no answer (nothing is learnt then); the notices of what
    // changed since the last check are appended to `notices`.
    bool Check(std::vector<TNotice>& notices);
    // A new login: the next check learns the state afresh.
    void Forget();

  private:
    bool ReadGames(std::map<int, TWatchedGame>& games);
    bool ReadMessages(std::map<int, QString>& messages);
    // The sides other than `mySide` (2..5) whose draw offer stands in the game's position.
    bool DrawOffers(int gameId, int mySide, std::vector<int>& colours);

    TGame& Game;
    TServerExchange& Server;
    TMessageLink& Messages;
    bool Known = false;
    std::map<int, TWatchedGame> Games;
    std::set<int> MessageIds;
};

} // namespace cubrix

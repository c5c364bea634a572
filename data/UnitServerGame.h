// TServerGame: keeps this computer's copy of a server game in step with the game server. It opens a
// game (and starts one that is still being created), stores the position after every move, and
// polls for the opponents' moves. The lobby and the main window call it; it reaches the windows
// only through TServerGameLink, so it works (and is tested) without them.
#pragma once

#include "UnitMainWindowLink.h"
#include "UnitServerExchange.h"

#include <QDateTime>
#include <array>

namespace cubrix {

class TServerGameLink {
  public:
    virtual ~TServerGameLink() = default;
    virtual void NextTurn(bool advance) = 0;
    virtual void FinishMove(bool save, bool advance) = 0;
    virtual void RefreshView() = 0;
    virtual void ShowGameInfo(const TGameInfo& info) = 0;
    // White, Black, Yellow, Brown.
    virtual void SetPlayersOnline(const std::array<bool, 4>& online) = 0;
    // The move sound, when the sound setting is on.
    virtual void PlayMoveSound() = 0;
};

class TServerGame {
  public:
    TServerGame(TGame& game, TServerExchange& server, TMessageLink& messages, TServerGameLink& window);

    // Opens the game; true when the lobby is to close (also when the answer held no record).
    bool LoadServerGame(int gameId);
    // Stores the current position as the game's next record; false when the user gave up.
    bool SaveMove();
    // Takes over the opponents' move when the server's status differs from ours.
    void PollGame();

    // A poll or a store is exchanging with the server (also set by the main window while it copies
    // a server game into the local database).
    bool SaveBusy = false;

  private:
    // The position fields of a game record, checked before anything is applied.
    std::optional<TSnapshot> RecordSnapshot(const QJsonValue& record);

    TGame& Game;
    TServerExchange& Server;
    TMessageLink& Messages;
    TServerGameLink& Window;
    bool PollEvaluating = false;
};

// The server's dates: "dd.MM.yyyy" or "dd.MM.yyyy hh:mm:ss", whatever this computer's own date format.
QDateTime ParseServerDate(const QString& text);

} // namespace cubrix

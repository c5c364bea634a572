// TServerGame: keeps this computer's copy of a server game in step with the game server. It opens a
// game (and starts one that is still being created), stores the position after every move, and
// polls for the opponents' moves. The lobby and the main window call it; the positions it brings are
// shown through the game flow, whose server store it is, and it reaches the windows only through
// TServerGameLink, so it works (and is tested) without them.
#pragma once

#include "UnitGameFlow.h"
#include "UnitMainWindowLink.h"
#include "UnitNotices.h"
#include "UnitServerExchange.h"

#include <QDateTime>
#include <array>
#include <deque>

namespace cubrix {

class TServerGameLink {
  public:
    virtual ~TServerGameLink() = default;
    virtual void ShowGameInfo(const TGameInfo& info) = 0;
    // White, Black, Yellow, Brown.
    virtual void SetPlayersOnline(const std::array<bool, 4>& online) = 0;
    // Moves stored on this computer only, waiting to be sent again.
    virtual void UnsentMovesChanged(int /*count*/) {}
    // Something to tell the player without stopping him.
    virtual void ShowNotice(const TNotice& /*notice*/) {}
    // The open game has taken over a new position from the server.
    virtual void PositionArrived() {}
};

// A store that got no answer, kept to be sent again.
struct TUnsentMove {
    int GameId = 0;
    QStringList Parameters; // p4 .. p29 of action 32
    TSnapshot Position;     // the position it stores
};

// The server store of the game flow, once the program attaches it: moves made here are stored through
// SaveMove. Destroying it detaches it.
class TServerGame : public TPositionStore {
  public:
    TServerGame(TGameFlow& flow, TGame& game, TServerExchange& server, TMessageLink& messages,
                TServerGameLink& window);
    ~TServerGame() override;
    TServerGame(const TServerGame&) = delete;
    TServerGame& operator=(const TServerGame&) = delete;

    // Opens the game; true when the lobby is to close (also when the answer held no record).
    bool LoadServerGame(int gameId);
    // Stores the current position as the game's next record. A store that gets no answer and the
    // player wants tried again waits among the unsent moves; false when the player gave up (the move
    // has then been taken back).
    bool SaveMove();
    void StorePosition() override { SaveMove(); }
    // Takes over the opponents' move when the server's status differs from ours. While a move of
    // this player waits to be sent, the server's older position is not shown.
    void PollGame();

    // A change the wait for changes brought (action 34's records), taken over as a poll's answer would
    // be; false when it came while another exchange holds the game (the poll will bring it then).
    bool TakeChange(const QJsonValue& records);

    // The background work of one refresh tick, without a box: the unsent moves in order, else the
    // poll. False when the server gave no answer.
    bool BackgroundExchange();
    const std::deque<TUnsentMove>& UnsentMoves() const { return Unsent; }
    // The open game is polled (open, and neither being created nor over).
    bool Polled() const;

    // A poll or a store is exchanging with the server (also set by the main window while it copies
    // a server game into the local database).
    bool SaveBusy = false;

  private:
    // The position fields of a game record, checked before anything is applied.
    std::optional<TSnapshot> RecordSnapshot(const QJsonValue& record);
    QStringList StoreParameters() const;
    // The records of a poll's answer: a new status brings the position over, and the online flags.
    void ApplyRecords(const QJsonValue& answer);
    // Puts the last position the server acknowledged back on the boards; false when there is none
    // for that game (its start record) or another game is open by now.
    bool TakeBack(int gameId);
    // Sends the unsent moves in order; false when the server gave no answer.
    bool SendUnsent();
    // New draw offers of the other sides in a position that arrived.
    void TellDrawOffers(int before, int now);

    TGameFlow& Flow;
    TGame& Game;
    TServerExchange& Server;
    TMessageLink& Messages;
    TServerGameLink& Window;
    std::deque<TUnsentMove> Unsent;
    // The last position of a game that the server is known to hold.
    int AcknowledgedGameId = 0;
    TSnapshot Acknowledged;
};

// The server's dates: "dd.MM.yyyy" or "dd.MM.yyyy hh:mm:ss", whatever this computer's own date format.
QDateTime ParseServerDate(const QString& text);

} // namespace cubrix

// TChangeWaiter: waits on the game server for the next change of one game (action 34), so that an
// opponent's move shows at once instead of at the next poll. It runs on a network connection of its
// own, asynchronously: the window never waits for it and it never counts as the request in flight
// of the synchronous exchange. The server answers at once when it holds more records than this
// computer has seen, else when a store arrives, else {"re":0} after its wait time; every answer with
// a record is handed on, and the next wait begins with the record count the server named.
//
// Anything but a record or a timeout (no connection, a refusal, a server that does not know the
// action) ends the waiting; the 5-second poll goes on regardless, and Start() may be called again.
#pragma once

#include "UnitGame.h"
#include "UnitProtocolDefaults.h"

#include <QJsonValue>
#include <QObject>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace cubrix {

class TChangeWaiter : public QObject {
  public:
    explicit TChangeWaiter(const TGame& game, QObject* parent = nullptr);
    ~TChangeWaiter() override;

    void SetSettings(const protocol::TProtocolSettings& settings) { Settings = settings; }
    // Called with each answer that holds a game record (action 31's members and "COUNT"), as a list
    // of game records like the poll's answer.
    std::function<void(const QJsonValue& records)> OnChange;
    // Called when the waiting ends on its own; `refused` when the server answered with a refusal
    // (it may not know the action), else the connection failed.
    std::function<void(bool refused)> OnStopped;

    // Begins waiting for changes of `gameId`; a wait for another game ends first.
    void Start(int gameId);
    void Stop();
    bool Waiting() const { return Reply != nullptr; }
    int GameId() const { return WaitedGame; }
    // The number of the game's records the server named last (0 before its first answer).
    int Records() const { return KnownRecords; }
    // Seconds a wait may take before the connection is given up (the server's wait time and more).
    int TimeoutSeconds = 60;
    // An answer that names no more records than this computer had is no progress: the next wait
    // begins only after this pause, so a server that keeps answering at once is not hammered.
    int NoProgressPauseMs = 1000;

  private:
    void Send();
    void Finished();

    const TGame& Game;
    protocol::TProtocolSettings Settings = protocol::DefaultProtocolSettings();
    QNetworkAccessManager* Network = nullptr;
    QNetworkReply* Reply = nullptr;
    int WaitedGame = 0;
    int KnownRecords = 0;
    int SentRecords = 0;
    int Generation = 0; // counts Start and Stop, so a handler that called either is obeyed
};

// The game records of an answer of action 34 (one record, or a list of them like action 31's) and the
// largest "COUNT" among them and the answer itself; -1 when the answer names none.
QJsonValue ChangeRecords(const QJsonValue& answer, int& count);

} // namespace cubrix

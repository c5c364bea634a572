// TServerExchange: the one kind of exchange with the game server. Every action is an HTTP POST of a
// small JSON object to one endpoint, with the player's credentials encrypted afresh each time; the
// answer is checked for a result code whose refusals are told to the user here.
//
// Requests are synchronous for the caller, as the program's flow expects, but the event loop keeps
// painting while one runs; user input is held back and Busy() tells the refresh tick to wait, so no
// two requests ever overlap.
#pragma once

#include "UnitGame.h"
#include "UnitMessageLink.h"
#include "UnitProtocolCodes.h"
#include "UnitProtocolDefaults.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QNetworkAccessManager;

namespace cubrix {

// The main window's hourglass while a request runs.
class TRequestIndicator {
  public:
    virtual ~TRequestIndicator() = default;
    virtual void RequestStarted() = 0;
    virtual void RequestFinished() = 0;
};

class TServerExchange {
  public:
    TServerExchange(TGame& game, TMessageLink& messages);
    ~TServerExchange();
    TServerExchange(const TServerExchange&) = delete;
    TServerExchange& operator=(const TServerExchange&) = delete;

    void SetSettings(const protocol::TProtocolSettings& settings) { Settings = settings; }
    const protocol::TProtocolSettings& GetSettings() const { return Settings; }
    void SetIndicator(TRequestIndicator* indicator) { Indicator = indicator; }
    // Seconds until a request that gets no answer is given up (0: wait for ever).
    void SetTimeoutSeconds(int seconds) { TimeoutSeconds = seconds; }

    // Sends `action` with its extra parameters ("p4" on) and the game's e-mail and password.
    // Returns the response body, or the empty text after a transport error, which has been shown.
    QString ServerRequest(protocol::TAction action, const QStringList& extra) {
        return ServerRequest(protocol::Code(action), extra);
    }
    // The same for a raw action number (tests send unknown ones).
    QString ServerRequest(int code, const QStringList& extra);
    QString EncryptCredential(const QString& plain) const;
    static QString UnscrambleKey(const QString& scrambled, const QString& seed, int offset);
    // True when the caller may read the answer; otherwise the user has been told why (or, for codes
    // below -5, nothing is said).
    bool CheckResult(const std::optional<QJsonValue>& answer);
    // The body parsed as JSON; empty for an empty or unparsable body.
    static std::optional<QJsonValue> ParseAnswer(const QString& body);
    // ServerRequest, ParseAnswer and CheckResult in one: the answer when it may be read.
    std::optional<QJsonValue> Call(protocol::TAction action, const QStringList& extra = {}) {
        return Call(protocol::Code(action), extra);
    }
    std::optional<QJsonValue> Call(int code, const QStringList& extra = {});

    // A request is in flight.
    bool Busy() const { return InFlight; }

    // Background requests (the poll, the lobby check, resending unsent moves) tell nobody of a
    // failure: while a TQuietRequests lives, no box is shown and the hourglass stays off.
    class TQuietRequests {
      public:
        explicit TQuietRequests(TServerExchange& server) : Server(server), Was(server.Quiet) {
            Server.Quiet = true;
        }
        ~TQuietRequests() { Server.Quiet = Was; }
        TQuietRequests(const TQuietRequests&) = delete;
        TQuietRequests& operator=(const TQuietRequests&) = delete;

      private:
        TServerExchange& Server;
        bool Was;
    };
    bool IsQuiet() const { return Quiet; }
    // The last request got no answer at all (no connection, a broken one, an HTTP error status).
    bool LastRequestUnanswered() const { return Unanswered; }

  private:
    TGame& Game;
    TMessageLink& Messages;
    protocol::TProtocolSettings Settings = protocol::DefaultProtocolSettings();
    TRequestIndicator* Indicator = nullptr;
    QNetworkAccessManager* Network = nullptr;
    int TimeoutSeconds = 60;
    bool InFlight = false;
    bool Quiet = false;
    bool Unanswered = false;
};

// Reading answers: records of a list (the member values of an object, or the elements of an array),
// and members that read as 0 or the empty text when they are missing.
std::vector<QJsonValue> AnswerRecords(const QJsonValue& answer);
int MemberInt(const QJsonValue& record, const char* name);
QString MemberText(const QJsonValue& record, const char* name);

} // namespace cubrix

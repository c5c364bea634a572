#pragma once
// The actions of the exchange: authenticates the player and answers each action from the database.
// Thread-safe: every call takes its own connection from the pool.
#include "UnitDatabase.h"
#include "UnitGameWaiters.h"
#include "UnitLoginThrottle.h"
#include "UnitPasswords.h"
#include "UnitRegistrationLimit.h"
#include "UnitRequest.h"
#include "UnitServerConfig.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace cubrix::server {

struct TServiceAnswer {
    int HttpStatus = 200;
    std::string Body;
    std::string LogNote; // action and outcome, never credentials or texts
    // Set: the answer is not ready; run this on the password-hashing pool to get it (a registration, whose
    // slow hash must not hold a worker that polls and stores wait for).
    std::function<TServiceAnswer()> Deferred;
    // Set: nothing new in this game (action 34); the request waits until the game changes after `Version`
    // (TGameWaiters) and is then handled again, or is answered {"re":0} when the wait is over.
    struct TWait {
        std::int64_t Game = 0;
        std::uint64_t Version = 0;
    };
    std::optional<TWait> Wait;
};

class TGameService {
  public:
    TGameService(TDbPool& pool, const TServerConfig& config, TGameWaiters& waiters);
    TGameWaiters& Waiters() { return GameWaiters; }
    // `address`: the player's address (see ClientAddress). A request whose password needs the slow hash
    // (not verified before) comes back Deferred, to be run again with `onHashPool` set.
    TServiceAnswer Handle(const std::string& body, const std::string& address, bool onHashPool = false);

    using TJson = nlohmann::ordered_json;
    struct TPlayer {
        std::int64_t Id = 0;
        std::string Login;
    };

  private:
    TPlayer Authenticate(TDbConnection& db, const TRequest& request, const std::string& address,
                         bool onHashPool);
    TJson Dispatch(TDbConnection& db, const TRequest& request, const std::string& address, bool onHashPool,
                   std::optional<TServiceAnswer::TWait>& wait);

    struct TNewPlayer {
        std::string Login, LoginKey, Country, Email, EmailKey, Password;
    };
    TNewPlayer CheckRegistration(TDbConnection& db, const TRequest& r, const std::string& address);
    TServiceAnswer FinishRegistration(const TNewPlayer& player);
    TJson Login(TDbConnection& db, const TPlayer& p);
    TJson Logout(TDbConnection& db, const TPlayer& p);
    TJson Messages(TDbConnection& db, const TPlayer& p);
    TJson ReadMessage(TDbConnection& db, const TPlayer& p, const TRequest& r);
    TJson Rating(TDbConnection& db, const TPlayer& p);
    TJson OwnRecord(TDbConnection& db, const TPlayer& p);

    TDbPool& Pool;
    TGameWaiters& GameWaiters;
    protocol::TProtocolSettings Protocol;
    TPasswords Passwords;
    TLoginThrottle Throttle;
    TRegistrationLimit Registrations;
    std::size_t RatingRows;
};

// The game actions (lobby, create, join, open, poll, store, move list), in UnitGameActions.cpp.
namespace game_actions {
using TJson = TGameService::TJson;
TJson Lobby(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r);
TJson Create(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r);
TJson Join(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r);
TJson Open(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r);
TJson Poll(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r);
// Action 34: the record of action 31 with "COUNT" (the game's number of records) when the game has more
// records than p5; null when it has not, and the request is to wait. Refuses exactly as action 31.
TJson Changes(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r);
TJson Store(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r);
TJson MoveList(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r);
// The server resigns the side to move of a running game, exactly as if that side had resigned; `side` is
// the side number that was resigned. With `expectedRecords` (not -1) only while the game still has that many
// records, so that a side that has just got the turn is not resigned. The reason when nothing was done.
std::optional<std::string> ResignSideToMove(TDbConnection& db, std::int64_t id, int& side,
                                            int expectedRecords = -1);
} // namespace game_actions

// Seconds a player stays online after their last request.
constexpr std::int64_t OnlineSeconds = 30;
// A request refreshes the stored "last seen" time only when it is older than this, to spare the database:
// a program polling every 5 s writes it every second poll, well inside the online window.
constexpr std::int64_t PresenceRefreshSeconds = 10;

} // namespace cubrix::server

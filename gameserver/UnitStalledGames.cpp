/*
 * Finds running games whose last record is older than a number of days and resigns their side to
 * move, both on demand and from a background thread. ListStalledGames picks the games from the
 * database and EndStalledGames resigns each one through game_actions, reporting every outcome
 * through `note`. TStalledGamesSweeper repeats that on a fresh connection of its own until it is
 * destroyed.
 */
#include "UnitStalledGames.h"

#include "UnitDates.h"
#include "UnitGameService.h"

namespace cubrix::server {

namespace {
constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;
// Indexed by the game's status, which is 2 to 5 for the side to move, as the query below selects;
// indices 0 and 1 are blank.
const char* const SideNames[6] = {"", "", "White", "Black", "Yellow", "Brown"};
} // namespace

// The cutoff is `now` minus whole days. With days 3, a game qualifies once its latest record (seq
// records - 1) was stored 259200 seconds or more ago.
std::vector<TStalledGame> ListStalledGames(TDbConnection& db, unsigned days, std::int64_t now) {
    std::vector<TStalledGame> games;
    for (const TDbRow& row :
         db.Query("SELECT g.id, g.title, g.status, r.stored, g.records FROM games g JOIN records r ON "
                  "r.game_id = g.id AND "
                  "r.seq = g.records - 1 WHERE g.status BETWEEN 2 AND 5 AND r.stored <= ? ORDER BY r.stored",
                  {now - static_cast<std::int64_t>(days) * SecondsPerDay}))
        games.push_back({row.Int(0), row.Text(1), static_cast<int>(row.Int(2)), row.Int(3),
                         static_cast<int>(row.Int(4))});
    return games;
}

int EndStalledGames(TDbConnection& db, unsigned days, std::int64_t now,
                    const std::function<void(const std::string&)>& note) {
    int ended = 0;
    for (const TStalledGame& game : ListStalledGames(db, days, now)) {
        int side = 0;
        if (auto refusal = game_actions::ResignSideToMove(db, game.Id, side, game.Records)) {
            note("game " + std::to_string(game.Id) + " not ended: " + *refusal);
            continue;
        }
        ++ended;
        note("game " + std::to_string(game.Id) + ": " + SideNames[side] + " resigned after " +
             std::to_string(days) + (days == 1 ? " day" : " days") + " without a move");
    }
    return ended;
}

TStalledGamesSweeper::TStalledGamesSweeper(std::string databaseLocation, unsigned days,
                                           std::chrono::seconds interval,
                                           std::function<void(const std::string&)> note)
    : Location(std::move(databaseLocation)), Days(days), Interval(interval), Note(std::move(note)),
      Thread([this] { Run(); }) {}

TStalledGamesSweeper::~TStalledGamesSweeper() {
    {
        std::lock_guard lock(Mutex);
        Stopping = true;
    }
    Wake.notify_all();
    Thread.join();
}

void TStalledGamesSweeper::Run() {
    std::unique_lock lock(Mutex);
    while (!Stopping) {
        // The mutex is released during a sweep, so setting Stopping never waits on one. Each pass
        // opens its own connection, and a failure is noted and tried again after the interval.
        lock.unlock();
        try {
            auto db = OpenDatabase(Location);
            EndStalledGames(*db, Days, NowSeconds(), Note);
        } catch (const std::exception& error) {
            Note(std::string("stalled games not checked: ") + error.what());
        }
        lock.lock();
        // The predicate returns at once if Stopping was set before the wait began.
        Wake.wait_for(lock, Interval, [this] { return Stopping; });
    }
}

} // namespace cubrix::server

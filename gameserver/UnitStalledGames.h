#pragma once
// Stalled games: running games whose side to move has not stored for days. The server resigns that side
// exactly as if it had resigned itself (the game goes on or ends by the rules, with its messages); an
// administrator lists them and ends one at once.
#include "UnitDatabase.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cubrix::server {

struct TStalledGame {
    std::int64_t Id = 0;
    std::string Title;
    int SideToMove = 0;         // 2 White .. 5 Brown
    std::int64_t LastStore = 0; // Unix seconds of the game's last record
    int Records = 0;
};

// Running games whose last record is at least `days` days old, oldest first.
std::vector<TStalledGame> ListStalledGames(TDbConnection& db, unsigned days, std::int64_t now);

// Resigns the side to move of every game stalled for `days`; `note` hears of each game ended. Returns how
// many.
int EndStalledGames(TDbConnection& db, unsigned days, std::int64_t now,
                    const std::function<void(const std::string&)>& note);

// Runs EndStalledGames at start and then every `interval` on a thread of its own, until destroyed.
class TStalledGamesSweeper {
  public:
    TStalledGamesSweeper(std::string databaseLocation, unsigned days, std::chrono::seconds interval,
                         std::function<void(const std::string&)> note);
    ~TStalledGamesSweeper();

  private:
    void Run();
    std::string Location;
    unsigned Days;
    std::chrono::seconds Interval;
    std::function<void(const std::string&)> Note;
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Stopping = false;
    std::thread Thread;
};

} // namespace cubrix::server

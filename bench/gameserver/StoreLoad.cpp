// Load benchmark of checked stores (action 32) on cubrix-server. Players sit in pairs in started two-side
// games; every store is a real move made with the rules engine (the knights ride out and back), so the
// server checks each one against the rules.
//   cubrix-bench-storeload PORT flat GAMES SECONDS      every game stores flat out: stores/s and latency
//   cubrix-bench-storeload PORT paced PLAYERS SECONDS   every player polls every 5 s and stores every 30 s
#include "BenchGames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <queue>
#include <random>
#include <thread>

using namespace cubrix::bench;
using TClock = std::chrono::steady_clock;

namespace {

int ResultOf(const std::string& answer) {
    const nlohmann::json json = nlohmann::json::parse(answer);
    return json.is_object() ? json.value("re", 0) : 0;
}

// Latencies time the exchange alone: bodies are built before and answers parsed after, so that the tool's
// own work on the cores it shares with the server counts as little as possible.
struct TLatencies {
    std::mutex Mutex;
    std::vector<double> Stores, Polls;
    int Refused = 0;
    void Add(std::vector<double>& list, double ms) {
        std::lock_guard lock(Mutex);
        list.push_back(ms);
    }
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

double Since(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

void Report(const char* what, const std::vector<double>& v, double seconds) {
    std::printf(
        "%-8s %8zu in %5.1f s = %8.1f /s   p50 %6.2f ms   p95 %6.2f ms   p99 %6.2f ms   max %7.2f ms\n", what,
        v.size(), seconds, static_cast<double>(v.size()) / seconds, Percentile(v, 0.5), Percentile(v, 0.95),
        Percentile(v, 0.99), v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
}

// Each game on its own connection stores move after move, as fast as the server answers.
int Flat(unsigned short port, int gameCount, int seconds) {
    std::vector<TBenchGame> games = SeatGames(port, gameCount, "load");
    TLatencies latencies;
    const auto end = TClock::now() + std::chrono::seconds(seconds);
    const auto start = TClock::now();
    std::vector<std::thread> threads;
    for (TBenchGame& g : games)
        threads.emplace_back([&, gp = &g] {
            TConnection c(port);
            while (TClock::now() < end) {
                const std::string body = gp->NextStore().second;
                const auto sent = TClock::now();
                const std::string answer = c.Post(body);
                latencies.Add(latencies.Stores, Since(sent));
                if (ResultOf(answer) <= 0) {
                    std::lock_guard lock(latencies.Mutex);
                    ++latencies.Refused;
                    return;
                }
            }
        });
    for (auto& t : threads) t.join();
    const double elapsed = Since(start) / 1000;
    Report("stores", latencies.Stores, elapsed);
    std::printf("refused  %d\n", latencies.Refused);
    return latencies.Refused == 0 ? 0 : 1;
}

// Every player polls every 5 s; in every game a store is due every 15 s, so each player stores every 30 s.
// Workers take the due requests in time order, each on its own keep-alive connection.
int Paced(unsigned short port, int players, int seconds) {
    std::vector<TBenchGame> games = SeatGames(port, players / 2, "load");
    struct TEvent {
        TClock::time_point Due;
        int Game;
        int Side; // -1: the game's next store
        bool operator>(const TEvent& o) const { return Due > o.Due; }
    };
    std::priority_queue<TEvent, std::vector<TEvent>, std::greater<>> queue;
    std::mt19937 random(3);
    const auto start = TClock::now() + std::chrono::milliseconds(200);
    auto offset = [&](int ms) {
        return start + std::chrono::milliseconds(random() % static_cast<unsigned>(ms));
    };
    for (int g = 0; g < static_cast<int>(games.size()); ++g) {
        queue.push({offset(5000), g, 0});
        queue.push({offset(5000), g, 1});
        queue.push({offset(15000), g, -1});
    }
    std::vector<std::mutex> gameLocks(games.size());
    std::mutex queueLock;
    const auto end = start + std::chrono::seconds(seconds);
    TLatencies latencies;
    auto work = [&] {
        TConnection c(port);
        for (;;) {
            TEvent e;
            {
                std::lock_guard lock(queueLock);
                e = queue.top();
                if (e.Due >= end) return;
                queue.pop();
                queue.push({e.Due + std::chrono::milliseconds(e.Side < 0 ? 15000 : 5000), e.Game, e.Side});
            }
            std::this_thread::sleep_until(e.Due);
            TBenchGame& g = games[static_cast<std::size_t>(e.Game)];
            if (e.Side >= 0) {
                const auto sent = TClock::now();
                c.Post(g.PollBodies[static_cast<std::size_t>(e.Side)]);
                latencies.Add(latencies.Polls, Since(sent));
                continue;
            }
            std::lock_guard lock(gameLocks[static_cast<std::size_t>(e.Game)]);
            const std::string body = g.NextStore().second;
            const auto sent = TClock::now();
            const std::string answer = c.Post(body);
            latencies.Add(latencies.Stores, Since(sent));
            if (ResultOf(answer) <= 0) {
                std::lock_guard count(latencies.Mutex);
                ++latencies.Refused;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 64; ++i) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(end - start).count();
    Report("polls", latencies.Polls, elapsed);
    Report("stores", latencies.Stores, elapsed);
    std::printf("refused  %d\n", latencies.Refused);
    return latencies.Refused == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::string(argv[2]) != "flat" && std::string(argv[2]) != "paced")) {
        std::cerr << "usage: cubrix-bench-storeload PORT flat GAMES SECONDS\n"
                     "       cubrix-bench-storeload PORT paced PLAYERS SECONDS\n";
        return 2;
    }
    try {
        const auto port = static_cast<unsigned short>(std::stoi(argv[1]));
        const int count = std::stoi(argv[3]), seconds = std::stoi(argv[4]);
        return std::string(argv[2]) == "flat" ? Flat(port, count, seconds) : Paced(port, count, seconds);
    } catch (const std::exception& e) {
        std::cerr << "storeload: " << e.what() << "\n";
        return 1;
    }
}

// Load benchmark of checked stores (action 32) on cubrix-server. Players sit in pairs in started two-side
// games; every store is a real move made with the rules engine (the knights ride out and back), so the
// server checks each one against the rules.
//   cubrix-bench-storeload PORT flat GAMES SECONDS      every game stores flat out: stores/s and latency
//   cubrix-bench-storeload PORT paced PLAYERS SECONDS   every player polls every 5 s and stores every 30 s
#include <utility> // before Asio: Boost 1.74 uses std::exchange without including it

#include "UnitCredential.h"
#include "UnitGame.h"
#include "UnitMoveList.h"
#include "UnitRequestBody.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <queue>
#include <random>
#include <thread>

namespace beast = boost::beast;
namespace http = beast::http;
using namespace cubrix;
using namespace cubrix::protocol;
using TClock = std::chrono::steady_clock;

namespace {

class TConnection {
  public:
    explicit TConnection(unsigned short port) : Stream(Io) {
        Stream.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    }
    nlohmann::json Post(const std::string& body) {
        http::request<http::string_body> request(http::verb::post, "/actionV.php", 11);
        request.set(http::field::host, "127.0.0.1");
        request.body() = body;
        request.prepare_payload();
        http::write(Stream, request);
        http::response<http::string_body> response;
        http::read(Stream, Buffer, response);
        return nlohmann::json::parse(response.body());
    }

  private:
    boost::asio::io_context Io;
    beast::tcp_stream Stream;
    beast::flat_buffer Buffer;
};

const TProtocolSettings Settings = DefaultProtocolSettings();
const std::string Password = "bench-secret";
const std::array<const char*, 4> Cycle = {"I:b1-I:c3", "I:b9-I:c7", "I:c3-I:b1", "I:c7-I:b9"};

struct TBenchGame {
    std::string Id;
    std::array<std::string, 2> Emails;
    TGame Game;
    std::size_t Plies = 0;

    // The next store: the side to move's knight move, as its program would send it.
    std::pair<int, std::string> NextStore() {
        TBoardMove move{};
        MoveFromText(Cycle[Plies++ % Cycle.size()], move);
        const int side = Game.Status - 2;
        PlayBoardMove(Game, move);
        return {side, Store(Game.LastMover, Game.MoveText)};
    }
    std::string Store(int lastMover, const std::string& text) const {
        const TSnapshot s = Game.WriteSnapshot();
        std::vector<std::string> p = {Id, std::to_string(s.Status)};
        for (int v : s.SideState) p.push_back(std::to_string(v));
        for (int v : s.VexorMovesLeft) p.push_back(std::to_string(v));
        for (int v : s.EnPassant) p.push_back(std::to_string(v));
        p.push_back(std::to_string(s.DrawOffers));
        for (const std::string& level : s.Levels) p.push_back(level);
        p.push_back(std::to_string(lastMover));
        p.push_back(text);
        const std::size_t who = lastMover == 1 ? 0 : static_cast<std::size_t>(lastMover - 2);
        return BuildRequestBody(32, p, Emails[who], Password, Settings);
    }
    std::string Poll(int side) const {
        return BuildRequestBody(31, {Id}, Emails[static_cast<std::size_t>(side)], Password, Settings);
    }
};

std::vector<TBenchGame> SeatGames(unsigned short port, int count) {
    std::vector<TBenchGame> games(static_cast<std::size_t>(count));
    std::atomic<int> next{0}, failures{0};
    const std::string stamp = std::to_string(std::time(nullptr));
    auto work = [&] {
        TConnection c(port);
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            TBenchGame& g = games[static_cast<std::size_t>(i)];
            try {
                for (int k = 0; k < 2; ++k) {
                    const std::string name = "load" + std::to_string(i * 2 + k);
                    g.Emails[static_cast<std::size_t>(k)] = name + "." + stamp + "@example.org";
                    const auto& email = g.Emails[static_cast<std::size_t>(k)];
                    if (c.Post(BuildRequestBody(
                                   13, {name, "DE", EncryptRegistrationBlock(email, Password, Settings)},
                                   email, Password, Settings))
                            .value("re", 0) <= 0)
                        throw std::runtime_error("registration refused");
                }
                g.Id = std::to_string(c.Post(BuildRequestBody(22, {"Load", "2", "1", "1", "192", "7"},
                                                              g.Emails[0], Password, Settings))["re"]
                                          .get<int>());
                c.Post(BuildRequestBody(23, {g.Id}, g.Emails[1], Password, Settings));
                TGameOptions options;
                options.Sides = {true, true, false, false};
                g.Game.Mode = 2;
                g.Game.NewGame(options);
                if (c.Post(g.Store(1, "")).value("re", 0) != 1) throw std::runtime_error("start refused");
            } catch (const std::exception& e) {
                if (failures++ == 0) std::cerr << "storeload: " << e.what() << "\n";
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    if (failures > 0) throw std::runtime_error("the games could not be set up");
    return games;
}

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
    std::printf("%-8s %8zu in %5.1f s = %8.1f /s   p50 %6.2f ms   p99 %6.2f ms   max %7.2f ms\n", what,
                v.size(), seconds, static_cast<double>(v.size()) / seconds, Percentile(v, 0.5),
                Percentile(v, 0.99), v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
}

// Each game on its own connection stores move after move, as fast as the server answers.
int Flat(unsigned short port, int gameCount, int seconds) {
    std::vector<TBenchGame> games = SeatGames(port, gameCount);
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
                const int re = c.Post(body).value("re", 0);
                latencies.Add(latencies.Stores, Since(sent));
                if (re <= 0) {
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
    std::vector<TBenchGame> games = SeatGames(port, players / 2);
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
                c.Post(g.Poll(e.Side));
                latencies.Add(latencies.Polls, Since(sent));
                continue;
            }
            std::lock_guard lock(gameLocks[static_cast<std::size_t>(e.Game)]);
            const std::string body = g.NextStore().second;
            const auto sent = TClock::now();
            const int re = c.Post(body).value("re", 0);
            latencies.Add(latencies.Stores, Since(sent));
            if (re <= 0) {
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

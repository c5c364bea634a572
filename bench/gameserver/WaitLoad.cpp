// Load benchmark of "wait for change" (action 34) on cubrix-server.
//   cubrix-bench-wait PORT delay GAMES STORES
//       GAMES games side by side; in each, the player not to move waits while the other stores a real move.
//       Prints the time from the store's answer to the waiting opponent's answer (p50, p95, p99, max) over
//       STORES stores.
//   cubrix-bench-wait PORT hold WAITERS PLAYERS SECONDS [SPREAD]
//       WAITERS connections wait (each asks again when its wait ends) while PLAYERS players poll (action 31)
//       every 5 s for SECONDS; prints the polls' latency (p50, p95, p99, max) and what the waiters saw. The
//       waiters arrive over SPREAD seconds (default 2) before the polls begin.
// The machine's load average is printed at the start and the end: on a shared machine the latencies say as
// much about the load as about the server.
#include "BenchGames.h"

#include "UnitRequestBody.h"

#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <thread>

using namespace cubrix::bench;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using TClock = std::chrono::steady_clock;

namespace {

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

double Ms(TClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* what, const std::vector<double>& v) {
    std::printf("%-8s %7zu   p50 %7.2f ms   p95 %7.2f ms   p99 %7.2f ms   max %8.2f ms\n", what, v.size(),
                Percentile(v, 0.5), Percentile(v, 0.95), Percentile(v, 0.99),
                v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Thousands of connections need as many descriptors as this process may have.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

std::string WaitBody(const TBenchGame& g, std::size_t side, std::size_t known) {
    return cubrix::protocol::BuildRequestBody(cubrix::protocol::TAction::WaitForChange,
                                              {g.Id, std::to_string(known)}, g.Emails[side], BenchPassword,
                                              cubrix::protocol::DefaultProtocolSettings());
}

// The player not to move waits on their connection while the other stores; the wait must have been parked
// before the store (it is sent first and given a moment), or the turn is not counted.
int Delay(unsigned short port, int gameCount, int stores) {
    std::vector<TBenchGame> games = SeatGames(port, gameCount, "delay");
    std::printf("load average at start: %s\n", LoadAverage().c_str());
    std::mutex mutex;
    std::vector<double> delays;
    std::atomic<int> left{stores}, early{0}, failed{0};
    std::vector<std::thread> threads;
    for (TBenchGame& game : games)
        threads.emplace_back([&, g = &game] {
            std::array<std::unique_ptr<TConnection>, 2> players = {std::make_unique<TConnection>(port),
                                                                   std::make_unique<TConnection>(port)};
            try {
                while (left-- > 0) {
                    const std::size_t known = g->Plies + 1; // the start record and the moves so far
                    const auto [mover, body] = g->NextStore();
                    const std::size_t waiter = 1 - static_cast<std::size_t>(mover);
                    const std::string wait = WaitBody(*g, waiter, known);
                    std::atomic<bool> storeSent{false};
                    auto answer = std::async(std::launch::async, [&] {
                        const std::string text = players[waiter]->Post(wait);
                        return std::make_pair(TClock::now(), storeSent.load() ? text : std::string());
                    });
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    storeSent = true;
                    const std::string re = players[static_cast<std::size_t>(mover)]->Post(body);
                    const TClock::time_point storedAt = TClock::now();
                    const auto [answeredAt, text] = answer.get();
                    if (nlohmann::json::parse(re).value("re", 0) <= 0)
                        throw std::runtime_error("store refused");
                    if (text.empty()) {
                        ++early; // answered before the store was sent: not a wake-up
                        continue;
                    }
                    const auto json = nlohmann::json::parse(text);
                    if (!json.is_array() || json.at(0).value("COUNT", 0) != static_cast<int>(known) + 1)
                        throw std::runtime_error("unexpected answer to the wait: " + text);
                    std::lock_guard lock(mutex);
                    delays.push_back(Ms(answeredAt - storedAt));
                }
            } catch (const std::exception& e) {
                if (failed++ == 0) std::cerr << "wait bench: " << e.what() << "\n";
            }
        });
    for (auto& t : threads) t.join();
    std::printf("load average at end:   %s\n", LoadAverage().c_str());
    Report("wake", delays);
    std::printf("answered before the store: %d, failed games: %d\n", early.load(), failed.load());
    return failed == 0 ? 0 : 1;
}

// One waiting connection: sends its wait, reads the answer, and asks again.
struct TWaiter : std::enable_shared_from_this<TWaiter> {
    TWaiter(net::io_context& io, std::string body) : Socket(io), Body(std::move(body)) {}
    tcp::socket Socket;
    std::string Body;
    http::request<http::string_body> Request;
    http::response<http::string_body> Response;
    beast::flat_buffer Buffer;

    struct TCounts {
        std::atomic<int> Connected{0}, Sent{0}, NothingNew{0}, Changed{0}, Failed{0};
        void Fail(const char* step, const beast::error_code& ec) {
            if (Failed++ < 3) std::fprintf(stderr, "waiter: %s: %s\n", step, ec.message().c_str());
        }
    };

    void Start(unsigned short port, TCounts& counts) {
        Socket.async_connect({net::ip::make_address("127.0.0.1"), port},
                             [self = shared_from_this(), &counts](beast::error_code ec) {
                                 if (ec) return counts.Fail("connect", ec);
                                 ++counts.Connected;
                                 self->Ask(counts);
                             });
    }
    void Ask(TCounts& counts) {
        Request = {http::verb::post, "/actionV.php", 11};
        Request.set(http::field::host, "127.0.0.1");
        Request.body() = Body;
        Request.prepare_payload();
        http::async_write(Socket, Request,
                          [self = shared_from_this(), &counts](beast::error_code ec, std::size_t) {
                              if (ec) return counts.Fail("write", ec);
                              ++counts.Sent;
                              self->Response = {};
                              http::async_read(self->Socket, self->Buffer, self->Response,
                                               [self, &counts](beast::error_code ec, std::size_t) {
                                                   if (ec) return counts.Fail("read", ec);
                                                   (self->Response.body().find("COUNT") != std::string::npos
                                                        ? counts.Changed
                                                        : counts.NothingNew)++;
                                                   self->Ask(counts);
                                               });
                          });
    }
};

int Hold(unsigned short port, int waiterCount, int players, int seconds, int spread) {
    RaiseDescriptorLimit();
    std::vector<TBenchGame> games = SeatGames(port, players / 2, "hold");
    // The waiters spread over the games, on the players' own credentials, each knowing the one record.
    net::io_context io;
    TWaiter::TCounts counts;
    std::vector<std::shared_ptr<TWaiter>> waiters;
    for (int i = 0; i < waiterCount; ++i) {
        const TBenchGame& g = games[static_cast<std::size_t>(i) % games.size()];
        waiters.push_back(
            std::make_shared<TWaiter>(io, WaitBody(g, (static_cast<std::size_t>(i) / games.size()) % 2, 1)));
    }
    // The waiters arrive one after another over `spread` seconds (at least 2 s, not to flood the listen
    // queue): spread over the server's wait_seconds, their waits end as evenly as those of players who came
    // at different times; all at once, they end together and ask again in one burst.
    const auto spreadOver = std::chrono::milliseconds(std::max(spread, 2) * 1000);
    const auto arrival = TClock::now();
    std::thread network([&] {
        auto busy = net::make_work_guard(io);
        for (std::size_t i = 0; i < waiters.size(); ++i) {
            io.run_until(arrival + spreadOver * static_cast<long>(i) / static_cast<long>(waiters.size()));
            waiters[i]->Start(port, counts);
        }
        io.run_until(TClock::now() + std::chrono::seconds(seconds + 5));
    });
    const auto settle = arrival + spreadOver + std::chrono::seconds(20);
    while (counts.Sent + counts.Failed < waiterCount && TClock::now() < settle)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("waiters: %d connected, %d waits sent, %d failed\n", counts.Connected.load(),
                counts.Sent.load(), counts.Failed.load());
    std::printf("load average at start: %s\n", LoadAverage().c_str());

    // Every player polls every 5 s, the players' first polls spread over the first 5 s.
    struct TEvent {
        TClock::time_point Due;
        int Game;
        int Side;
        bool operator>(const TEvent& o) const { return Due > o.Due; }
    };
    std::priority_queue<TEvent, std::vector<TEvent>, std::greater<>> queue;
    std::mt19937 random(5);
    const auto start = TClock::now() + std::chrono::milliseconds(200);
    for (int g = 0; g < static_cast<int>(games.size()); ++g)
        for (int side = 0; side < 2; ++side)
            queue.push({start + std::chrono::milliseconds(random() % 5000), g, side});
    const auto end = start + std::chrono::seconds(seconds);
    const int nothingNewBefore = counts.NothingNew;
    std::mutex lock;
    std::vector<double> polls;
    auto work = [&] {
        TConnection c(port);
        for (;;) {
            TEvent e;
            {
                std::lock_guard guard(lock);
                e = queue.top();
                if (e.Due >= end) return;
                queue.pop();
                queue.push({e.Due + std::chrono::seconds(5), e.Game, e.Side});
            }
            std::this_thread::sleep_until(e.Due);
            const auto sent = TClock::now();
            c.Post(games[static_cast<std::size_t>(e.Game)].PollBodies[static_cast<std::size_t>(e.Side)]);
            const double ms = Ms(TClock::now() - sent);
            std::lock_guard guard(lock);
            polls.push_back(ms);
        }
    };
    std::vector<std::thread> pollers;
    for (int i = 0; i < 32; ++i) pollers.emplace_back(work);
    for (auto& t : pollers) t.join();
    std::printf("load average at end:   %s\n", LoadAverage().c_str());
    Report("polls", polls);
    std::printf("waits answered during the polls: %d nothing new (asked again), %d changed; %d failed\n",
                counts.NothingNew - nothingNewBefore, counts.Changed.load(), counts.Failed.load());
    io.stop();
    network.join();
    return counts.Failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[2] : "";
    if (!((mode == "delay" && argc == 5) || (mode == "hold" && (argc == 6 || argc == 7)))) {
        std::cerr << "usage: cubrix-bench-wait PORT delay GAMES STORES\n"
                     "       cubrix-bench-wait PORT hold WAITERS PLAYERS SECONDS [SPREAD]\n";
        return 2;
    }
    try {
        const auto port = static_cast<unsigned short>(std::stoi(argv[1]));
        if (mode == "delay") return Delay(port, std::stoi(argv[3]), std::stoi(argv[4]));
        return Hold(port, std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]),
                    argc == 7 ? std::stoi(argv[6]) : 0);
    } catch (const std::exception& e) {
        std::cerr << "cubrix-bench-wait: " << e.what() << "\n";
        return 1;
    }
}

// Attacks on cubrix-server over loopback, each for a bounded time, while an honest player polls its game;
// prints the poll latencies that player saw. Different 127.x.y.z source addresses stand for different places.
//   abuse PORT PHASE SECONDS SERVER_PID
// PHASE: baseline, lockout-address, lockout-email, register-flood, long-emails, rating, connections.
#include <utility> // before Asio: Boost 1.74 uses std::exchange without including it

#include "BenchGames.h"
#include "UnitCredential.h"
#include "UnitRequestBody.h"

#include <poll.h>
#include <sys/resource.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using namespace cubrix::protocol;
using TClock = std::chrono::steady_clock;

namespace {

const TProtocolSettings Settings = DefaultProtocolSettings();
unsigned short Port = 0;

class TConnection {
  public:
    explicit TConnection(const std::string& source = "127.0.0.1") : Source(source), Stream(Io) {}
    // The answer's body, or throws on a broken or refused connection (the next call reconnects).
    std::string Post(const std::string& body, std::chrono::seconds timeout = std::chrono::seconds(30)) {
        try {
            if (!Stream.socket().is_open()) Connect();
            http::request<http::string_body> request(http::verb::post, "/actionV.php", 11);
            request.set(http::field::host, "127.0.0.1");
            request.body() = body;
            request.prepare_payload();
            Stream.expires_after(timeout);
            http::write(Stream, request);
            http::response<http::string_body> response;
            http::read(Stream, Buffer, response);
            if (!response.keep_alive()) Close();
            return response.body();
        } catch (...) {
            Close();
            throw;
        }
    }
    void Connect() {
        Stream.socket().open(net::ip::tcp::v4());
        Stream.socket().bind({net::ip::make_address(Source), 0});
        Stream.expires_after(std::chrono::seconds(5));
        Stream.connect({net::ip::make_address("127.0.0.1"), Port});
    }
    void Close() {
        beast::error_code ec;
        Stream.socket().close(ec);
        Buffer.clear();
    }

  private:
    std::string Source;
    net::io_context Io;
    beast::tcp_stream Stream;
    beast::flat_buffer Buffer;
};

int Result(const std::string& answer) {
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    return json.is_object() && json.contains("re") && json["re"].is_number() ? json["re"].get<int>() : -100;
}

std::string Stamp() {
    return std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1000000000);
}

struct TPlayer {
    std::string Email, Password;
};

// Two players in a started game, seated by the load tools' set-up; returns the poll body of the first.
std::string SetUp(TPlayer& a, TPlayer& b) {
    const std::vector<cubrix::bench::TBenchGame> games = cubrix::bench::SeatGames(Port, 1, "gamer" + Stamp());
    a = {games[0].Emails[0], cubrix::bench::BenchPassword};
    b = {games[0].Emails[1], cubrix::bench::BenchPassword};
    return games[0].PollBodies[0];
}

struct TPollStats {
    std::vector<double> Ms;
    int Wrong = 0, Failed = 0;
};

// The honest player: a poll every 50 ms (or as soon as the last one is answered, when it took longer).
TPollStats Poll(const std::string& body, const std::string& source, bool newConnectionEach,
                TClock::time_point end) {
    TPollStats stats;
    TConnection c(source);
    while (TClock::now() < end) {
        const auto started = TClock::now();
        try {
            if (newConnectionEach) c.Close();
            const std::string answer = c.Post(body, std::chrono::seconds(60));
            const auto json = nlohmann::json::parse(answer, nullptr, false);
            if (!json.is_array() || json.empty() || !json[0].contains("STATUS")) ++stats.Wrong;
        } catch (const std::exception&) {
            ++stats.Failed;
        }
        const auto took = TClock::now() - started;
        stats.Ms.push_back(std::chrono::duration<double, std::milli>(took).count());
        if (took < std::chrono::milliseconds(50))
            std::this_thread::sleep_for(std::chrono::milliseconds(50) - took);
    }
    return stats;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

long RssKib(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Runs `attack` on `threads` threads until `end`; each thread gets its number.
void Attack(int threads, TClock::time_point end, const std::function<void(int)>& attack,
            std::vector<std::thread>& running) {
    for (int i = 0; i < threads; ++i)
        running.emplace_back([=] {
            while (TClock::now() < end) {
                try {
                    attack(i);
                } catch (const std::exception&) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
        });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: abuse PORT PHASE SECONDS SERVER_PID\n";
        return 2;
    }
    Port = static_cast<unsigned short>(std::stoi(argv[1]));
    const std::string phase = argv[2];
    const auto duration = std::chrono::seconds(std::stoi(argv[3]));
    const int serverPid = std::stoi(argv[4]);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    TPlayer honest, partner;
    const std::string pollBody = SetUp(honest, partner);
    auto end = TClock::now() + duration;
    std::vector<std::thread> attackers;
    // Shared with the attack threads, which outlive the blocks below.
    std::atomic<long> attempts{0}, successes{0}, refusedTooOften{0}, bytes{0};
    std::atomic<int> next{0};
    std::string note;
    // The address every player shares behind one proxy; in the connection flood a new player elsewhere.
    const std::string honestSource = phase == "connections" ? "127.0.0.200" : "127.0.0.1";
    const bool newConnections = phase == "connections";
    TConnection(honestSource).Post(pollBody); // the player has played from there before the attack
    const long rssBefore = RssKib(serverPid);
    net::io_context idleIo; // before the sockets, which must close first
    std::vector<std::unique_ptr<net::ip::tcp::socket>> idle;

    if (phase == "lockout-address") {
        // Failed logins for an e-mail nobody has, from the honest player's address.
        Attack(
            4, end,
            [&](int) {
                thread_local TConnection c("127.0.0.1");
                const int re = Result(
                    c.Post(BuildRequestBody(TAction::Login, {}, "nobody@example.org", "guess", Settings)));
                ++attempts;
                if (re == -6) ++refusedTooOften;
            },
            attackers);
    } else if (phase == "lockout-email") {
        // Wrong passwords for the honest player's e-mail from ten other addresses.
        Attack(
            10, end,
            [&](int i) {
                thread_local TConnection c("127.0.0." + std::to_string(2 + i));
                const int re = Result(
                    c.Post(BuildRequestBody(TAction::Login, {}, honest.Email, "guess" + Stamp(), Settings)));
                ++attempts;
                if (re == -6) ++refusedTooOften;
            },
            attackers);
    } else if (phase == "register-flood") {
        // 32 clients registering in a loop, each from its own address.
        Attack(
            32, end,
            [&](int i) {
                thread_local TConnection c("127.0.1." + std::to_string(1 + i));
                const std::string email = "flood" + std::to_string(i) + "." + Stamp() + "@example.org";
                const int re =
                    Result(c.Post(BuildRequestBody(TAction::Register,
                                                   {"flooder" + std::to_string(i) + "." + Stamp(), "DE",
                                                    EncryptRegistrationBlock(email, "secret", Settings)},
                                                   email, "secret", Settings)));
                ++attempts;
                if (re > 0) ++successes;
                if (re == -6) ++refusedTooOften;
            },
            attackers);
    } else if (phase == "long-emails") {
        // 2,000 failed logins with 40 KB e-mails, all different, each from an address of its own.
        Attack(
            8, end,
            [&](int) {
                const int n = next++;
                if (n >= 2000) return std::this_thread::sleep_for(std::chrono::milliseconds(50));
                TConnection c("127.0." + std::to_string(3 + n / 250) + "." + std::to_string(1 + n % 250));
                const std::string email = Stamp() + std::string(40 * 1024, 'x') + "@example.org";
                Result(c.Post(BuildRequestBody(TAction::Login, {}, email, "guess", Settings)));
                ++attempts;
            },
            attackers);
    } else if (phase == "rating") {
        // 20 clients asking for the rating in a loop (the script filled the table with 100,000 players).
        Attack(
            20, end,
            [&](int i) {
                thread_local TConnection c("127.0.2." + std::to_string(1 + i));
                const std::string answer =
                    c.Post(BuildRequestBody(TAction::Rating, {}, partner.Email, partner.Password, Settings));
                ++attempts;
                bytes = static_cast<long>(answer.size());
            },
            attackers);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        note = "answer " + std::to_string(bytes / 1024) + " KiB";
    } else if (phase == "connections") {
        // Idle connections from one address until the server stops taking them (at most 20,000, and fewer
        // than this tool's own descriptors); then the honest player, a new player elsewhere opening a
        // connection for every poll, polls for the whole time while they stay open.
        const int most = static_cast<int>(std::min<rlim_t>(20000, limit.rlim_cur - 300));
        for (int i = 0; i < most && TClock::now() < end; ++i) {
            auto s = std::make_unique<net::ip::tcp::socket>(idleIo);
            boost::system::error_code ec;
            s->open(net::ip::tcp::v4(), ec);
            const timeval oneSecond{1, 0}; // a connect that the server's backlog leaves waiting gives up
            if (!ec) setsockopt(s->native_handle(), SOL_SOCKET, SO_SNDTIMEO, &oneSecond, sizeof oneSecond);
            if (!ec) s->bind({net::ip::make_address("127.0.0.1"), 0}, ec);
            if (!ec) s->connect({net::ip::make_address("127.0.0.1"), Port}, ec);
            if (ec) break;
            idle.push_back(std::move(s));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        int open = 0;
        for (auto& s : idle) { // count the ones the server kept
            pollfd p{s->native_handle(), POLLIN, 0};
            if (::poll(&p, 1, 0) == 0) ++open;
        }
        note = std::to_string(idle.size()) + " opened, " + std::to_string(open) + " kept by the server";
        end = TClock::now() + duration;
    } else if (phase != "baseline") {
        std::cerr << "abuse: unknown phase " << phase << "\n";
        return 2;
    }

    const TPollStats stats = Poll(pollBody, honestSource, newConnections, end);
    for (auto& t : attackers) t.join();
    const long rssAfter = RssKib(serverPid);
    std::printf(
        "%-16s polls %5zu  p50 %8.1f ms  p99 %8.1f ms  max %8.1f ms  wrong %4d  failed %4d | attacks %ld",
        phase.c_str(), stats.Ms.size(), Percentile(stats.Ms, 0.50), Percentile(stats.Ms, 0.99),
        stats.Ms.empty() ? 0.0 : *std::max_element(stats.Ms.begin(), stats.Ms.end()), stats.Wrong,
        stats.Failed, attempts.load());
    if (phase == "register-flood") std::printf(", registered %ld", successes.load());
    if (refusedTooOften > 0) std::printf(", answered -6 %ld", refusedTooOften.load());
    std::printf(", server RSS %ld -> %ld MiB%s%s\n", rssBefore / 1024, rssAfter / 1024,
                note.empty() ? "" : ", ", note.c_str());
    std::fflush(stdout);
    return 0;
}

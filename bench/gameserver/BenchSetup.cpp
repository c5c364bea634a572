// Prepares a load test of cubrix-server: registers the players, seats them in pairs in started two-side games
// and writes one poll request body (action 31) per player, one per line, for the load tool.
//   bench_setup PORT PLAYERS OUTPUT
#include <utility> // before Asio: Boost 1.74 uses std::exchange without including it

#include "UnitCredential.h"
#include "UnitGame.h"
#include "UnitRequestBody.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace beast = boost::beast;
namespace http = beast::http;
using namespace cubrix::protocol;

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

// The start record of a two-side game (White and Black, 7 Vexor moves) as the engine sets it up: the server
// accepts no other.
std::vector<std::string> StartRecord(const std::string& id) {
    cubrix::TGame game;
    cubrix::TGameOptions options;
    options.Sides = {true, true, false, false};
    game.NewGame(options);
    const cubrix::TSnapshot s = game.WriteSnapshot();
    std::vector<std::string> p = {id, std::to_string(s.Status)};
    for (int v : s.SideState) p.push_back(std::to_string(v));
    for (int v : s.VexorMovesLeft) p.push_back(std::to_string(v));
    for (int v : s.EnPassant) p.push_back(std::to_string(v));
    p.push_back(std::to_string(s.DrawOffers));
    for (const std::string& level : s.Levels) p.push_back(level);
    p.push_back("1");
    p.push_back("");
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bench_setup PORT PLAYERS OUTPUT\n";
        return 2;
    }
    const auto port = static_cast<unsigned short>(std::stoi(argv[1]));
    const int players = std::stoi(argv[2]) / 2 * 2;
    const TProtocolSettings settings = DefaultProtocolSettings();
    std::vector<std::string> bodies(static_cast<std::size_t>(players));
    std::atomic<int> next{0}, failures{0};
    const std::string stamp = std::to_string(std::time(nullptr));
    auto work = [&] {
        TConnection c(port);
        for (int pair = next.fetch_add(1); pair < players / 2; pair = next.fetch_add(1)) {
            try {
                std::string email[2], password = "bench-secret";
                for (int k = 0; k < 2; ++k) {
                    email[k] = "bench" + std::to_string(pair * 2 + k) + "." + stamp + "@example.org";
                    const auto re =
                        c.Post(BuildRequestBody(13,
                                                {"bench" + std::to_string(pair * 2 + k), "DE",
                                                 EncryptRegistrationBlock(email[k], password, settings)},
                                                email[k], password, settings));
                    if (re.value("re", 0) <= 0) throw std::runtime_error("registration refused");
                }
                const int game = c.Post(BuildRequestBody(22, {"Bench", "2", "1", "1", "192", "7"}, email[0],
                                                         password, settings))["re"];
                const std::string id = std::to_string(game);
                c.Post(BuildRequestBody(23, {id}, email[1], password, settings));
                if (c.Post(BuildRequestBody(32, StartRecord(id), email[0], password, settings))
                        .value("re", 0) <= 0)
                    throw std::runtime_error("start refused");
                for (int k = 0; k < 2; ++k)
                    bodies[static_cast<std::size_t>(pair * 2 + k)] =
                        BuildRequestBody(31, {id}, email[k], password, settings);
            } catch (const std::exception& e) {
                if (failures++ == 0) std::cerr << "bench_setup: " << e.what() << "\n";
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    if (failures > 0) return 1;
    std::ofstream out(argv[3]);
    for (const auto& b : bodies) out << b << "\n";
    std::cout << players << " players seated in " << players / 2 << " started games\n";
    return 0;
}

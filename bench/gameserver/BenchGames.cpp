#include "BenchGames.h"

#include "UnitCredential.h"
#include "UnitMoveList.h"
#include "UnitRequestBody.h"

#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace cubrix::bench {

namespace http = boost::beast::http;
using namespace cubrix::protocol;

const std::string BenchPassword = "bench-secret";

namespace {

const TProtocolSettings Settings = DefaultProtocolSettings();
const std::string& Password = BenchPassword;
const std::array<const char*, 4> Cycle = {"I:b1-I:c3", "I:b9-I:c7", "I:c3-I:b1", "I:c7-I:b9"};

} // namespace

TConnection::TConnection(unsigned short port) : Stream(Io) {
    Stream.connect({boost::asio::ip::make_address("127.0.0.1"), port});
}

std::string TConnection::Post(const std::string& body) {
    http::request<http::string_body> request(http::verb::post, "/actionV.php", 11);
    request.set(http::field::host, "127.0.0.1");
    request.body() = body;
    request.prepare_payload();
    http::write(Stream, request);
    http::response<http::string_body> response;
    http::read(Stream, Buffer, response);
    return std::move(response.body());
}

int TConnection::PostForResult(const std::string& body) {
    const nlohmann::json answer = nlohmann::json::parse(Post(body));
    return answer.is_object() ? answer.value("re", 0) : 0;
}

std::pair<int, std::string> TBenchGame::NextStore() {
    TBoardMove move{};
    MoveFromText(Cycle[Plies++ % Cycle.size()], move);
    const int side = Game.Status - 2;
    PlayBoardMove(Game, move);
    return {side, Store(Game.LastMover, Game.MoveText)};
}

std::string TBenchGame::Store(int lastMover, const std::string& text) const {
    std::vector<std::string> p{Id};
    const std::vector<std::string> fields = SnapshotFieldTexts(Game.WriteSnapshot());
    p.insert(p.end(), fields.begin(), fields.end());
    p.push_back(std::to_string(lastMover));
    p.push_back(text);
    const std::size_t who = lastMover == 1 ? 0 : static_cast<std::size_t>(lastMover - 2);
    return BuildRequestBody(TAction::Store, p, Emails[who], Password, Settings);
}

std::vector<TBenchGame> SeatGames(unsigned short port, int count, const std::string& prefix) {
    std::vector<TBenchGame> games(static_cast<std::size_t>(count));
    std::atomic<int> next{0}, failures{0};
    // Logins and e-mails are unique on a server that has seen earlier runs and earlier calls of this run.
    static std::atomic<int> calls{0};
    const std::string stamp = std::to_string(std::time(nullptr)) + "." + std::to_string(++calls);
    auto work = [&] {
        TConnection c(port);
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            TBenchGame& g = games[static_cast<std::size_t>(i)];
            try {
                for (std::size_t k = 0; k < 2; ++k) {
                    const std::string name =
                        prefix + std::to_string(i * 2 + static_cast<int>(k)) + "." + stamp;
                    g.Emails[k] = name + "@example.org";
                    const std::string registration =
                        EncryptRegistrationBlock(g.Emails[k], Password, Settings);
                    if (c.PostForResult(BuildRequestBody(TAction::Register, {name, "DE", registration},
                                                         g.Emails[k], Password, Settings)) <= 0)
                        throw std::runtime_error("registration refused");
                }
                const int id = c.PostForResult(BuildRequestBody(TAction::CreateGame,
                                                                {"Bench", "2", "1", "1", "192", "7"},
                                                                g.Emails[0], Password, Settings));
                if (id <= 0) throw std::runtime_error("game creation refused");
                g.Id = std::to_string(id);
                if (c.PostForResult(
                        BuildRequestBody(TAction::JoinGame, {g.Id}, g.Emails[1], Password, Settings)) <= 0)
                    throw std::runtime_error("joining refused");
                TGameOptions options;
                options.Sides = {true, true, false, false};
                g.Game.Mode = 2;
                g.Game.NewGame(options); // the server accepts no other start record
                if (c.PostForResult(g.Store(1, "")) != 1) throw std::runtime_error("start refused");
                for (std::size_t k = 0; k < 2; ++k)
                    g.PollBodies[k] =
                        BuildRequestBody(TAction::Poll, {g.Id}, g.Emails[k], Password, Settings);
            } catch (const std::exception& e) {
                if (failures++ == 0) std::cerr << "bench: " << e.what() << "\n";
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    if (failures > 0) throw std::runtime_error("the games could not be set up");
    return games;
}

} // namespace cubrix::bench

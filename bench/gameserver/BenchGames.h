#pragma once
// The set-up shared by the load tools of cubrix-server: a keep-alive connection, and players registered and
// seated in pairs in started two-side games whose moves are real moves of the rules engine.
#include <utility> // before Asio: Boost 1.74 uses std::exchange without including it

#include "UnitGame.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>

#include <array>
#include <string>
#include <vector>

namespace cubrix::bench {

// The password of every player the set-up registers.
extern const std::string BenchPassword;

class TConnection {
  public:
    explicit TConnection(unsigned short port);
    // One POST to the game endpoint; the answer's body.
    std::string Post(const std::string& body);
    // The answer's "re", or 0 when it has none.
    int PostForResult(const std::string& body);

  private:
    boost::asio::io_context Io;
    boost::beast::tcp_stream Stream;
    boost::beast::flat_buffer Buffer;
};

struct TBenchGame {
    std::string Id;
    std::array<std::string, 2> Emails;
    std::array<std::string, 2> PollBodies; // action 31 of each player, built once
    TGame Game;
    std::size_t Plies = 0;

    // The next store: the side to move's knight move (the knights ride out and back), as its program sends
    // it; the side index (0 White, 1 Black) and the request body.
    std::pair<int, std::string> NextStore();
    // The store (action 32) of the engine's current position by `lastMover`.
    std::string Store(int lastMover, const std::string& text) const;
};

// Registers 2 × `count` players (logins PREFIX0, PREFIX1, ...) and seats them in `count` started games,
// on eight connections at once; throws when any step is refused.
std::vector<TBenchGame> SeatGames(unsigned short port, int count, const std::string& prefix);

} // namespace cubrix::bench

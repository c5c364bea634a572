#pragma once
// A player's program in miniature for the server tests: the engine game that mirrors a server game, and
// the parameters (p4 ... p29) of the store requests its program would send.
#include "UnitGame.h"

#include <string>
#include <vector>

namespace cubrix::test {

class TMirrorGame {
  public:
    // The start position of a game created with these options.
    TMirrorGame(std::string gameId, const TGameOptions& options);
    // The store of the current position with its last mover and move text.
    std::vector<std::string> Params() const;
    // The start record as the creator's program stores it: last mover 1, no text.
    std::vector<std::string> StartParams() const;
    // Plays a move written FROM-TO ("I:e2-I:e4", "=Q" for a promotion); throws when it is illegal.
    std::vector<std::string> Move(const std::string& move);
    std::vector<std::string> Resign();
    // The offer is stored with the next action of the same turn, or at once when it ends the game.
    void OfferDraw() { Game.OfferDraw(); }

    std::string Id;
    TGame Game;
};

// The parameters with one of them (numbered as in the request, 5 ... 29) replaced.
std::vector<std::string> WithParam(std::vector<std::string> params, int number, const std::string& value);

} // namespace cubrix::test

// Computer against computer from the start position: two players, A and B, each a level (0 plays
// random legal moves) and a search algorithm for games of three or four sides. A holds one seat (one
// team in Light against Dark) and B all the others; A's seat turns with every game. A game cut at the
// ply limit goes to the side (or team) with the most material.
#pragma once

#include "Search.h"

#include <array>
#include <cstdint>
#include <ostream>

namespace cubrix::cli {

struct TMatchPlayer {
    int Level = 6;
    search::TMultiAlgorithm Algorithm = search::TMultiAlgorithm::BestReply;
};

struct TMatchOptions {
    std::array<bool, 4> Sides{true, true, false, false};
    bool Cooperative = false;
    int VexorMoves = 7;
    int Games = 10;
    int MaxPlies = 400;
    int MoveTimeMs = -1; // the level's own budget when negative
    uint64_t Seed = 1;
    bool Verbose = false; // one line per finished game on the log stream
    TMatchPlayer A, B;
};

// Plays the match and writes the results table to `out` (and the game lines to `log`).
void RunMatch(const TMatchOptions& options, std::ostream& out, std::ostream& log);

const char* AlgorithmName(search::TMultiAlgorithm algorithm);

} // namespace cubrix::cli

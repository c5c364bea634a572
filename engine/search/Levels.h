// The six strengths of the computer opponent. Each level is a time budget, a depth limit and some
// randomness among moves of nearly equal value; the search stops at whichever limit comes first.
//
//   level  budget   depth  randomness
//     1    100 ms     1    up to 0.8 pawn
//     2    250 ms     2    up to 0.3 pawn
//     3    500 ms     3    up to 0.1 pawn
//     4      1 s      4    none
//     5    1.5 s      6    none
//     6      2 s     64    none   (the whole budget)
#pragma once

namespace cubrix::search {

constexpr int MinLevel = 1;
constexpr int MaxLevel = 6;

struct TLevel {
    int TimeMs;
    int MaxDepth;
    int Noise; // the largest random change of a root move's score, in hundredths of a pawn
};

// The limits of a level 1..6 (a value outside is taken as the nearest level).
TLevel LevelLimits(int level);

} // namespace cubrix::search

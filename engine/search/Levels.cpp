/*
 * Looks up a level's limits in a fixed table.
 */
#include "Levels.h"

#include <algorithm>
#include <array>

namespace cubrix::search {

TLevel LevelLimits(int level) {
    static constexpr std::array<TLevel, MaxLevel> Levels{{
        {100, 1, 80},
        {250, 2, 30},
        {500, 3, 10},
        {1000, 4, 0},
        {1500, 6, 0},
        {2000, 64, 0},
    }};
    // Level 0 clamps to 1, giving index 0, and level 9 clamps to 6, giving index 5.
    return Levels[std::clamp(level, MinLevel, MaxLevel) - MinLevel];
}

} // namespace cubrix::search

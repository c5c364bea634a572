// Plays the demo script through the rules engine and records every position it passes.
#pragma once

#include "UnitGame.h"

#include <QString>
#include <vector>

namespace cubrix {

struct TDemoRecord {
    TSnapshot Position;
    QString MoveText;
};

// The records of the demo: the start position, then one per move or resignation. Throws
// std::runtime_error naming the line when the script is malformed or a move is not legal.
std::vector<TDemoRecord> PlayDemoScript(const QString& scriptText);

} // namespace cubrix

#pragma once
// A position as stored and sent (status, side states, Vexor counters, en-passant markers, draw offers and
// the nine level texts), and the checks a stored position must pass so that no participant's program is
// handed a record it cannot read.
#include "UnitGame.h"
#include "UnitRequest.h"

#include <array>
#include <string>

namespace cubrix::server {

struct TStoredRecord {
    TSnapshot Position;
    int LastMover = 0;
    std::string MoveText;
};

// Reads p5 ... p29 of a store request; refuses (-4) values outside their ranges and malformed level texts.
TStoredRecord ReadStoredRecord(const TRequest& request);

// True for a level text of the form the server stores: exactly 81 piece codes (-1 ... 27), each
// followed by "|" (the codec's exact form).
bool ValidLevelText(const std::string& text);

} // namespace cubrix::server

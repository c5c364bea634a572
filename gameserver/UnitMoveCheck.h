#pragma once
// The rules behind a stored record: a store is accepted only when the rules engine, playing one action of
// the side to move on the game's last record, arrives at exactly the submitted record. Nothing here touches
// the database; the game actions call these before they write.
#include "UnitGame.h"
#include "UnitPositionCheck.h"

#include <array>
#include <optional>
#include <string>

namespace cubrix::server {

// The options a game was created with.
struct TGameSetup {
    std::array<bool, 4> Sides{true, true, false, false}; // which sides take part; White always does
    int VexorMoves = 7;
    int Param = 0; // bits 128 ShowVexorMoves, 64 MoveToFrozen, 32 Cooperative
};

// The engine game's current position with its last mover and move text, as its program would store it.
TStoredRecord RecordOf(const TGame& game);

// The first record of a started game: the engine's start position for the options, with last mover 1 and
// an empty move text.
TStoredRecord StartRecord(const TGameSetup& setup);

// Nothing when `submitted` is the start record of the options; otherwise the reason.
std::optional<std::string> CheckStart(const TGameSetup& setup, const TStoredRecord& submitted);

// Nothing when `submitted` is what one action of the side to move makes of `previous`: a move (with its
// promotion choice), a resignation, or a draw offer alone (only when it ends the game) or followed by a
// move or a resignation in the same turn; the end of move evaluated, the engine's move text and the acting
// side as last mover. Otherwise the reason, for the log.
std::optional<std::string> CheckStore(const TSnapshot& previous, const TGameSetup& setup,
                                      const TStoredRecord& submitted);

// The record of the side to move of `previous` resigning; the reason when no side is to move.
std::optional<std::string> ResignRecord(const TSnapshot& previous, const TGameSetup& setup,
                                        TStoredRecord& out);

} // namespace cubrix::server

// The server's request body parser with the check of a stored position (action 32), against the engine:
// a position the server accepts must be one the engine reads, with the same fields and the same cells.
#include "UnitGame.h"
#include "UnitMoveCheck.h"
#include "UnitRequest.h"

#include <cstdint>
#include <cstdlib>

using namespace cubrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    server::TStoredRecord record;
    try {
        const server::TRequest request = server::TRequest::Parse(body);
        if (request.Action() != protocol::Code(protocol::TAction::Store)) return 0;
        record = server::ReadStoredRecord(request);
    } catch (const server::TRefusal&) {
        return 0;
    }
    const TSnapshot& p = record.Position;
    TGame game;
    if (auto error = game.ApplySnapshot(p)) std::abort(); // the server stored what players cannot read
    const TSnapshot read = game.WriteSnapshot();
    if (read.Status != p.Status || read.SideState != p.SideState || read.VexorMovesLeft != p.VexorMovesLeft ||
        read.EnPassant != p.EnPassant || read.DrawOffers != p.DrawOffers)
        std::abort();
    for (int level = 0; level < 9; ++level) {
        std::array<int, 81> stored{}, engine{};
        int storedCount = 0, engineCount = 0;
        if (ParseLevelText(p.Levels[level], stored, storedCount) || storedCount != 81) std::abort();
        if (ParseLevelText(read.Levels[level], engine, engineCount) || stored != engine) std::abort();
    }
    return 0;
}

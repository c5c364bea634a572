// The engine's level text and snapshot reader: any text must be read or refused with a message, never
// crash; a snapshot the engine accepts must come back unchanged through WriteSnapshot and a second read.
#include "UnitGame.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace cubrix;

namespace {

// Splits the input at newlines: the first 14 lines are the integer fields, the next 9 the level texts.
TSnapshot SnapshotFrom(const std::string& input) {
    std::vector<std::string> lines(1);
    for (char c : input) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    lines.resize(23);
    auto number = [&](int i) { return std::atoi(lines[static_cast<std::size_t>(i)].substr(0, 9).c_str()); };
    TSnapshot s;
    s.Status = number(0);
    for (int i = 0; i < 4; ++i) {
        s.SideState[i] = number(1 + i);
        s.VexorMovesLeft[i] = number(5 + i);
        s.EnPassant[i] = number(9 + i);
    }
    s.DrawOffers = number(13);
    for (int level = 0; level < 9; ++level) s.Levels[level] = lines[static_cast<std::size_t>(14 + level)];
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::array<int, 81> codes{};
    int count = 0;
    if (!ParseLevelText(input, codes, count) && (count < 0 || count > 81)) std::abort();

    TGame game;
    const TSnapshot snapshot = SnapshotFrom(input);
    if (game.ReadSnapshot(snapshot)) return 0; // refused with a message
    const TSnapshot written = game.WriteSnapshot();
    TGame again;
    if (again.ApplySnapshot(written)) std::abort(); // what the engine writes it must read
    if (!(again.WriteSnapshot() == written)) std::abort();
    return 0;
}

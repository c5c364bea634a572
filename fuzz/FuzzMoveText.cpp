// The move-text parser: any text is parsed or refused with a message; a parsed move written as text parses
// back to the same move.
#include "UnitMoveList.h"

#include <cstdint>
#include <cstdlib>

using namespace cubrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TBoardMove move{};
    if (MoveFromText(text, move)) return 0;
    for (const TCoord& c : {move.From, move.To})
        if (c.Level < 0 || c.Level > 8 || c.Col < 0 || c.Col > 8 || c.Row < 0 || c.Row > 8) std::abort();
    TBoardMove again{};
    if (MoveFromText(MoveToText(move), again) || !(again == move)) std::abort();
    return 0;
}

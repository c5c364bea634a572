// cubrix-cli's position file: any text is read or refused with a message; a position that is read and
// written again reads back to the same file.
#include "PositionFile.h"

#include <cstdint>
#include <cstdlib>

using namespace cubrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TGame game;
    if (cli::ReadPosition(text, game)) return 0;
    const std::string written = cli::WritePosition(game).dump();
    TGame again;
    if (cli::ReadPosition(written, again)) std::abort();
    if (cli::WritePosition(again).dump() != written) std::abort();
    return 0;
}

// Position files of cubrix-cli: one JSON object with the snapshot fields and the game options.
#pragma once

#include "UnitGame.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace cubrix::cli {

// Reads the position into `game` (snapshot plus options) and runs the re-evaluation of the end of move.
std::optional<std::string> ReadPosition(const std::string& text, TGame& game);
// The position as the ordered JSON object of a position file.
nlohmann::ordered_json WritePosition(const TGame& game);

} // namespace cubrix::cli

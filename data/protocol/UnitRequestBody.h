#pragma once
// The request body of the game server exchange: one JSON object on one line, every member a string,
// in the order "p1", "p4" ... "pN", "p2", "p3".
#include "UnitProtocolCodes.h"
#include "UnitProtocolDefaults.h"

#include <string>
#include <vector>

namespace cubrix::protocol {

// A JSON string literal (with its quotes) for UTF-8 text.
std::string JsonQuote(const std::string& text);

// The body for action `code` with its extra parameters (the first becomes "p4") and freshly encrypted
// credentials.
std::string BuildRequestBody(TAction action, const std::vector<std::string>& extra, const std::string& email,
                             const std::string& password, const TProtocolSettings& settings);
// The same for a raw action number, as tests and tools send unknown ones.
std::string BuildRequestBody(int code, const std::vector<std::string>& extra, const std::string& email,
                             const std::string& password, const TProtocolSettings& settings);

} // namespace cubrix::protocol

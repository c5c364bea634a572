#pragma once
// The messages the server writes to players, and the administrator's messages.
#include "UnitDatabase.h"

#include <array>
#include <cstdint>
#include <string>

namespace cubrix::server {

void PostMessage(TDbConnection& db, std::int64_t playerId, const std::string& title, const std::string& text);

std::string WelcomeText(const std::string& login);
std::string JoinedText(const std::string& joiner, const std::string& gameTitle, bool seatsLeft);
std::string StartedText(const std::string& gameTitle);
// The result of a finished game for one player: every side that took part with its login and outcome.
std::string ResultText(const std::string& gameTitle, const std::array<std::string, 4>& logins,
                       const std::array<int, 4>& finalStates, const std::array<bool, 4>& tookPart,
                       int ownSide);

// True for well-formed UTF-8 (the encoding of every text the exchange carries).
bool ValidUtf8(const std::string& text);

// Writes an administrator's message to the player with this e-mail (case-insensitive) or, with an empty
// e-mail, to every player. Returns the number of players written to; throws TDbError.
std::size_t PostAdminMessage(TDbConnection& db, const std::string& email, const std::string& title,
                             const std::string& text);

} // namespace cubrix::server

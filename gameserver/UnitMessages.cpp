#include "UnitMessages.h"

#include "UnitDates.h"
#include "UnitEmail.h"

namespace cubrix::server {

namespace {
const char* const SideNames[4] = {"White", "Black", "Yellow", "Brown"};

const char* Outcome(int state) {
    switch (state) {
    case 10:
        return "won";
    case 8:
        return "draw";
    case 9:
        return "resigned (lost)";
    case 7:
        return "mated (lost)";
    case 6:
        return "stalemated (lost)";
    default:
        return "lost";
    }
}
} // namespace

void PostMessage(TDbConnection& db, std::int64_t playerId, const std::string& title,
                 const std::string& text) {
    db.Query("INSERT INTO messages (player_id, created, title, content) VALUES (?, ?, ?, ?)",
             {playerId, NowSeconds(), title, text});
}

std::string WelcomeText(const std::string& login) {
    return "Welcome to Cubrix, " + login +
           "!\r\n\r\nCreate a game in the Games window or join one under \"Suggestions to play\". "
           "Your results appear in the rating table. Good luck!";
}

std::string JoinedText(const std::string& joiner, const std::string& gameTitle, bool seatsLeft) {
    return joiner + " joined your game \"" + gameTitle + "\"." +
           (seatsLeft ? "" : "\r\nEvery seat is taken now: you can start the game.");
}

std::string StartedText(const std::string& gameTitle) {
    return "The game \"" + gameTitle + "\" has started. Open it from the Games window.";
}

std::string ResultText(const std::string& gameTitle, const std::array<std::string, 4>& logins,
                       const std::array<int, 4>& finalStates, const std::array<bool, 4>& tookPart,
                       int ownSide) {
    std::string text = "The game \"" + gameTitle + "\" has ended.\r\nYour result: " +
                       Outcome(finalStates[static_cast<std::size_t>(ownSide)]) + ".\r\n";
    for (std::size_t side = 0; side < 4; ++side)
        if (tookPart[side])
            text += std::string("\r\n") + SideNames[side] + " (" + logins[side] +
                    "): " + Outcome(finalStates[side]);
    return text;
}

std::size_t PostAdminMessage(TDbConnection& db, const std::string& email, const std::string& title,
                             const std::string& text) {
    TWriteTransaction tx(db);
    TDbRows players = email.empty()
                          ? db.Query("SELECT id FROM players ORDER BY id")
                          : db.Query("SELECT id FROM players WHERE email_key = ?", {EmailKey(email)});
    for (const TDbRow& p : players) PostMessage(db, p.Int(0), title, text);
    tx.Commit();
    return players.size();
}

} // namespace cubrix::server

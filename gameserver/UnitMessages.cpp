/*
 * Builds the texts the server posts to players and stores each one as a row of the messages table,
 * stamped with the current time. PostAdminMessage writes one text either to the player found by
 * e-mail key or to every player, inside one write transaction. ValidUtf8 is a standalone check of
 * the UTF-8 encoding.
 */
#include "UnitMessages.h"

#include "UnitDates.h"
#include "UnitEmail.h"

namespace cubrix::server {

namespace {
const char* const SideNames[4] = {"White", "Black", "Yellow", "Brown"};

// Any state not listed here reads as a plain loss.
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

bool ValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xE  ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size()) return false;
        // 0xFF >> (length + 1) keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three,
        // and 0x07 for four.
        std::uint32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values beyond Unicode are not UTF-8.
        static constexpr std::uint32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // For example, C0 80 decodes to 0, which is below the two-byte minimum 0x80, so it is
        // refused even though each byte has the right shape. ED A0 80 decodes to 0xD800 and is
        // refused as a surrogate.
        if (code < Smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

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
    // ownSide indexes the four-entry arrays directly, so it must be a side number from 0 to 3.
    // Sides that did not take part are left out of the list below.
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
    // Every insert runs inside the transaction, and Commit is reached only after all of them, so a
    // Query that throws skips the Commit.
    for (const TDbRow& p : players) PostMessage(db, p.Int(0), title, text);
    tx.Commit();
    return players.size();
}

} // namespace cubrix::server

/*
 * Watches a logged-in player's lobby games and messages between checks and turns the differences
 * into notices. Check reads the games, then the messages, then polls any game whose turn has just
 * come to the player, and compares all of it with the state kept from the last successful check.
 * That state (Known, Games, MessageIds) is replaced only at the end of a check that got its
 * answers. Forget clears it, so the following check only records.
 */
#include "UnitLobbyWatch.h"

#include "UnitGame.h"

namespace cubrix {

namespace {
// Indexed by seat 0..3 in the order White, Black, Yellow, Brown, matching the Seats and Logins
// arrays.
const char* const SeatMembers[4] = {"WHITE", "BLACK", "YELLOW", "BROWN"};
const char* const LoginMembers[4] = {"LOGIN_WHITE", "LOGIN_BLACK", "LOGIN_YELLOW", "LOGIN_BROWN"};
} // namespace

TLobbyWatch::TLobbyWatch(TGame& game, TServerExchange& server, TMessageLink& messages)
    : Game(game), Server(server), Messages(messages) {}

void TLobbyWatch::Forget() {
    Known = false;
    Games.clear();
    MessageIds.clear();
}

// Asks for lobby view 1 and keys each record by its ID, so a repeated ID keeps the later record.
// With no answer it returns false before touching `games`.
bool TLobbyWatch::ReadGames(std::map<int, TWatchedGame>& games) {
    const auto answer = Server.Call(protocol::TAction::Lobby, {QStringLiteral("1")});
    if (!answer) return false;
    for (const QJsonValue& record : AnswerRecords(*answer)) {
        TWatchedGame game;
        game.Status = MemberInt(record, "STATUS");
        for (int side = 0; side < 4; ++side) {
            game.Seats[side] = MemberInt(record, SeatMembers[side]);
            game.Logins[side] = MemberText(record, LoginMembers[side]);
        }
        game.Title = MemberText(record, "TITLE");
        games[MemberInt(record, "ID")] = game;
    }
    return true;
}

bool TLobbyWatch::ReadMessages(std::map<int, QString>& messages) {
    const auto answer = Server.Call(protocol::TAction::Messages);
    if (!answer) return false;
    for (const QJsonValue& record : AnswerRecords(*answer))
        messages[MemberInt(record, "ID")] = MemberText(record, "TITLE");
    return true;
}

// mySide is 2..5 and colour is 0..3, so `colour != mySide - 2` drops the player's own offer. For
// example, with mySide 3 (seat 1) colour 1 is skipped. Found colours are appended, not cleared.
bool TLobbyWatch::DrawOffers(int gameId, int mySide, std::vector<int>& colours) {
    const auto answer = Server.Call(protocol::TAction::Poll, {QString::number(gameId)});
    if (!answer) return false;
    for (const QJsonValue& record : AnswerRecords(*answer)) {
        const int offers = MemberInt(record, "DRAW");
        for (int colour = 0; colour < 4; ++colour)
            if ((offers & DrawOfferBit(colour)) && colour != mySide - 2) colours.push_back(colour);
    }
    return true;
}

bool TLobbyWatch::Check(std::vector<TNotice>& notices) {
    TServerExchange::TQuietRequests quiet(Server);
    std::map<int, TWatchedGame> games;
    std::map<int, QString> messages;
    // A refused check (a blocked player, say) is an answer: nothing to tell, nothing to retry sooner.
    if (!ReadGames(games)) return !Server.LastRequestUnanswered();
    // A message read that was refused but still answered goes on with an empty message map.
    if (!ReadMessages(messages) && Server.LastRequestUnanswered()) return false;

    // Messages first: the news of a game (which may offer to open it) is told last and stays shown.
    std::vector<TNotice> found;
    for (const auto& [id, title] : messages)
        if (Known && !MessageIds.count(id)) found.push_back({MessageNoticeText(Messages, title), 0});
    const int me = Game.PlayerId;
    for (const auto& [id, now] : games) {
        const auto before = Games.find(id);
        if (!Known || before == Games.end()) continue;
        const TWatchedGame& was = before->second;
        const bool mine = now.Seats[0] == me;
        // Joins are reported only for a game that had not started at the last check, for a seat
        // that was open and is now taken by someone other than the player.
        if (mine && was.Status == StatusNoGame)
            for (int side = 1; side < 4; ++side)
                if (was.Seats[side] == 0 && now.Seats[side] != 0 && now.Seats[side] != me)
                    found.push_back({JoinedNoticeText(Messages, now.Logins[side], now.Title), 0});
        // The creator starts a game himself; the others learn of it here.
        if (!mine && was.Status == StatusNoGame && IsSideNumber(now.Status))
            found.push_back({StartedNoticeText(Messages, now.Title), id});
        // A draw is offered with a move: a game that moved on to this player's turn is read whole.
        int mySide = 0;
        // The seat is turned into a side number the same way status values name the side to move:
        // seat 1 gives 3.
        for (int side = 0; side < 4; ++side)
            if (now.Seats[side] == me) mySide = side + 2;
        // Fires only when the turn moved from one side to this player's. For example, status 2
        // becomes 3 while the player holds seat 1.
        if (was.Status != now.Status && IsSideNumber(was.Status) && now.Status == mySide) {
            std::vector<int> colours;
            // A refused poll adds no offers and the check goes on; only an unanswered one ends it
            // without learning anything.
            if (!DrawOffers(id, mySide, colours) && Server.LastRequestUnanswered()) return false;
            for (int colour : colours) found.push_back({DrawOfferNoticeText(Messages, colour), id});
        }
    }

    // An early return leaves the previous state in place, so the next check compares against the
    // same baseline. Message ids only accumulate until Forget.
    Games = std::move(games);
    for (const auto& entry : messages) MessageIds.insert(entry.first);
    Known = true;
    // Message notices come before game notices, in the order they were found.
    notices.insert(notices.end(), found.begin(), found.end());
    return true;
}

} // namespace cubrix

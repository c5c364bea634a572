#pragma once
// The numbers of the exchange between the program and the game server: the action a request asks for
// (its first parameter) and the "re" of a refused request. Both programs name them from here; the values
// are what travels on the wire and must never change.
#include <optional>

namespace cubrix::protocol {

enum class TAction : int {
    Login = 11,
    Logout = 12,
    Register = 13,
    Lobby = 21,
    CreateGame = 22,
    JoinGame = 23,
    OpenGame = 24,
    Poll = 31,
    Store = 32,
    MoveList = 33,
    WaitForChange = 34,
    Messages = 41,
    ReadMessage = 42,
    Rating = 51,
    OwnRecord = 61,
};

// A refused request is answered {"re": code}. Actions without data answer a positive "re" on success;
// the wait for a change (34) answers "re" 0 when nothing changed in its time.
enum class TResult : int {
    AccountNotFound = 0,
    EmailTaken = -1,
    Blocked = -2,
    SeatsTaken = -3,
    RequestError = -4,
    MessageError = -5,
    // Failed logins of one e-mail, or registrations from one address, coming too often: the client tells
    // the player to wait instead of reporting a wrong password.
    TooManyAttempts = -6,
    // A registration whose login another player has (compared without case), or whose e-mail is not of
    // the form local@domain: the client says which, so the player can correct that field.
    LoginTaken = -7,
    BadEmail = -8,
};

// The options of a server game: bits of its "PARAM".
inline constexpr int OptionShowVexorMoves = 128; // the opponents' Vexor moves left are shown
inline constexpr int OptionMoveToFrozen = 64;    // pieces may move to frozen cells
inline constexpr int OptionCooperative = 32;     // Light against Dark

// The "re" of a wait for a change (34) that ended without one.
inline constexpr int NoChangeInTime = 0;

constexpr int Code(TAction action) {
    return static_cast<int>(action);
}
constexpr int Code(TResult result) {
    return static_cast<int>(result);
}

// The action a request's number names; nothing for a number that is not an action.
constexpr std::optional<TAction> ActionOf(long long number) {
    switch (number) {
    case Code(TAction::Login):
    case Code(TAction::Logout):
    case Code(TAction::Register):
    case Code(TAction::Lobby):
    case Code(TAction::CreateGame):
    case Code(TAction::JoinGame):
    case Code(TAction::OpenGame):
    case Code(TAction::Poll):
    case Code(TAction::Store):
    case Code(TAction::MoveList):
    case Code(TAction::WaitForChange):
    case Code(TAction::Messages):
    case Code(TAction::ReadMessage):
    case Code(TAction::Rating):
    case Code(TAction::OwnRecord):
        return static_cast<TAction>(number);
    default:
        return std::nullopt;
    }
}

} // namespace cubrix::protocol

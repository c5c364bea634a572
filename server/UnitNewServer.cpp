/*
 * Turns the new-game choice into the server's create-game parameters and sends them.
 */
#include "UnitNewServer.h"

namespace cubrix {

QStringList NewGameParameters(const TNewGameChoice& choice) {
    const auto plays = [](bool on) { return on ? QStringLiteral("2") : QStringLiteral("1"); };
    // For example, title " Duel ", only Black ticked, options 192 and 7 moves give "Duel", "2",
    // "1", "1", "192", "7".
    return {choice.Title.trimmed(),
            plays(choice.Black),
            plays(choice.Yellow),
            plays(choice.Brown),
            QString::number(choice.Options),
            QString::number(choice.VexorMoves)};
}

bool CreateServerGame(TServerExchange& server, const TNewGameChoice& choice) {
    return server.Call(protocol::TAction::CreateGame, NewGameParameters(choice)).has_value();
}

} // namespace cubrix

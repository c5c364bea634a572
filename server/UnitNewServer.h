// The new-game dialog's server part: a new online game as the server's action 22 takes it.
#pragma once

#include "UnitServerExchange.h"

#include <QString>
#include <QStringList>

namespace cubrix {

struct TNewGameChoice {
    QString Title;      // trimmed before sending
    bool Black = false; // the side plays
    bool Yellow = false;
    bool Brown = false;
    int Options = 0;    // 128 Vexor moves shown, 64 moves to frozen cells, 32 Light against Dark
    int VexorMoves = 7; // 5 .. 9
};

// p4 title, p5 .. p7 Black, Yellow, Brown (2 plays, 1 not), p8 option bits, p9 Vexor moves.
QStringList NewGameParameters(const TNewGameChoice& choice);
// Asks the server to create the game; false after a refusal, which has been shown.
bool CreateServerGame(TServerExchange& server, const TNewGameChoice& choice);

} // namespace cubrix

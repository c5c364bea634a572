// The move list of a server game: one row per move number, one column per side, from the server's
// action 33. A side without a move text in a row shows the end marker of its present state.
#pragma once

#include "UnitServerExchange.h"

class QTreeWidget;

namespace cubrix {

class TGame;

// "x" not playing, "STALE" stalemated, "MATE" mated, "RESING" resigned; empty otherwise.
QString EndMarker(int sideState);
// Fills `list` (columns: number, White, Black, Yellow, Brown) with the moves of the game's GameId,
// in ascending move numbers, and selects the last row. An empty list after a refusal.
void LoadServerMoves(QTreeWidget* list, TServerExchange& server, const TGame& game);

} // namespace cubrix

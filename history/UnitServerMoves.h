// The move list of a server game: one row per move number, one column per side, from the server's
// action 33. A side without a move text in a row shows the end marker of its present state.
#pragma once

#include "UnitServerExchange.h"

#include <array>
#include <optional>
#include <vector>

class QTreeWidget;

namespace cubrix {

class TGame;

// "x" not playing, "STALE" stalemated, "MATE" mated, "RESING" resigned; empty otherwise.
QString EndMarker(int sideState);

// One row of the list: the move number and the text each side stored in it (empty where it did not).
struct TServerMoveRow {
    QString Number;
    std::array<QString, 4> Texts;
};

// The rows of game `gameId` in ascending move numbers (a number that cannot be read goes last); within
// a row the sides stored in the order White, Black, Yellow, Brown. None after a refusal.
std::optional<std::vector<TServerMoveRow>> ServerMoveRows(TServerExchange& server, int gameId);

// Fills `list` (columns: number, White, Black, Yellow, Brown) with the moves of the game's GameId,
// in ascending move numbers, and selects the last row. An empty list after a refusal.
void LoadServerMoves(QTreeWidget* list, TServerExchange& server, const TGame& game);

} // namespace cubrix

// The hint of every cell of the cube, in English and Russian, built from what the rules engine
// answers about the cell: its zone, the piece that starts there, its part in castling, the sides
// whose pawns promote there and the Vexor cells that freeze it.
#pragma once

#include "UnitType.h"

#include <QString>
#include <vector>

namespace cubrix {

struct TCellHint {
    TCoord Cell;
    QString Eng, Rus;
};

// All 729 cells in the order level, column, row. Throws std::runtime_error when the engine's
// answers contradict each other (a castling that cannot be made, say).
std::vector<TCellHint> MakeCellHints();

} // namespace cubrix

// What the rules engine says about each cell, gathered once for the hint texts.
#pragma once

#include "UnitType.h"

#include <array>
#include <vector>

namespace cubrix {

enum class TCastlingRole { KingStart, RookStart, KingLands, RookLands };

struct TCastlingFact {
    int Colour = 0;
    bool Long = false;
    TCastlingRole Role = TCastlingRole::KingStart;
};

struct TCellFacts {
    bool MiddleCross = false;
    int HomeOf = -1;          // colour whose home zone holds the cell, -1 for none
    int StartPiece = NoPiece; // in a game of four sides
    std::vector<TCastlingFact> Castling;
    std::array<bool, 4> PromotesFor{};
    std::vector<TCoord> FrozenFrom; // Vexor cells from which the cell is frozen
};

// Facts of every cell, indexed [level][col][row].
using TCubeFacts = std::array<std::array<std::array<TCellFacts, 9>, 9>, 9>;
void GatherCellFacts(TCubeFacts& facts);

} // namespace cubrix

// The static evaluation: how well each colour stands, in hundredths of a pawn. It knows the game's own
// pieces and rules: Vexors and the Vexor moves left, frozen pieces, pawns near a promotion cell, the
// pieces crowding a king, and the moves each piece has on the cube.
#pragma once

#include "core/Position.h"

#include <array>

namespace cubrix::search {

// Values of the kinds Vexor .. Pawn; the king is never traded, its loss is scored by the rules.
constexpr std::array<int, 7> KindValue{110, 0, 950, 500, 350, 350, 100};
constexpr int VexorMoveValue = 12;

// Whether the colour takes part in the play still (side states 2..5).
inline bool InPlay(const TPosition& position, int colour) {
    const int state = position.SideState[colour];
    return state >= StateBothWings && state <= StateNoCastling;
}

// The strength of every colour on its own; 0 for a colour out of play.
std::array<int, 4> ColourStrengths(const TPosition& position);

// The position seen by `colour`: its strength (with its partner's in a team game) against the mean
// strength of the opposing colours still in play.
int EvaluateFor(const TPosition& position, int colour, const std::array<int, 4>& strengths);
inline int EvaluateFor(const TPosition& position, int colour) {
    return EvaluateFor(position, colour, ColourStrengths(position));
}

// The material of a colour alone (pieces, Vexors and Vexor moves): what a game cut short is scored by.
int Material(const TPosition& position, int colour);

} // namespace cubrix::search

// Legality decided once per side: the king's checkers and the pinned lines are found once, so that
// most targets need no test at all; king moves, checks and odd positions (no king, several kings, a
// piece lifted for another side) are tested exactly on a trial board.
#pragma once

#include "Position.h"

namespace cubrix::legality {

struct TPin {
    int16_t Cell;     // the own piece on the line
    int8_t Direction; // from the king outwards
    int8_t Length;    // steps from the king to the enemy slider behind it
};

class TGuard {
  public:
    TGuard(const TPosition& position, int guardColour);
    // Does moving the piece on `from` to `to` leave the guarded king unattacked?
    bool Legal(int from, int to) const;
    // Does some target of the piece on `from` keep the king safe? (the end of move's test)
    bool AnyLegal(int from) const;
    bool InCheck() const { return !Checkers.Empty(); }
    bool HasKing() const { return KingCell >= 0; }
    // The cell of the king the check is about: the first in scan order when there are several.
    int King() const { return KingCell; }

    // Everything about the moving piece that does not depend on its target: describe it once, then
    // test each target.
    struct TMover {
        int From, Piece;
        bool Fast;        // the shortcut applies (own piece, one king, not the king itself)
        bool Discovers;   // leaving `from` lets a knight jump onto the king whatever the target
        int PinDirection; // -1 when not pinned
        int PinLength;
    };
    TMover Describe(int from) const;
    bool LegalFor(const TMover& mover, int to) const;
    // Every target of the mover keeps the king safe: not in check, and the piece neither pinned nor
    // opening a jump.
    bool AllLegal(const TMover& mover) const {
        return mover.Fast && !mover.Discovers && mover.PinDirection < 0 && Checkers.Empty();
    }

  private:
    bool TrialSafe(int from, int piece, int to) const;
    bool GenericSafe(int from, int piece, int to) const;

    TPosition& Board; // the cells are changed for a trial and restored at once
    int Colour;
    int KingCell = -1;       // the first king of the colour in scan order, -1 when it has none
    bool UniqueKing = false; // exactly one king: the shortcuts hold
    TFixedList<int16_t, CellCount> Checkers;
    TFixedList<TPin, 26> Pins;
    bool SliderChecksOnly = false; // in check by queens, rooks and bishops only
    TCellSet Resolving;            // then: the cells a move must land on to end every check
    // The enemy sliders, found at the first king move tried.
    mutable TCellSet Sliders;
    mutable bool SlidersFound = false;
};

} // namespace cubrix::legality

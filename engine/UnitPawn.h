// TPawn: the move generator of the Pawn.
#pragma once

#include "UnitMove.h"

namespace cubrix {

class TPawn : public TMove {
  public:
    using TMove::TMove;
    void GetMoves(TMoveCoord& list) override;
    // Whether GetMoves would list `target`, without listing anything.
    static bool Reaches(const TGame& game, const TPiecePlace& place, const TCoord& target);
};

} // namespace cubrix

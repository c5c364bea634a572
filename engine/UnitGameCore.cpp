// The bridge between the game of the boards and the rules core: the position value of a TGame and
// back. The fast rules of TGame run on the core through these.
#include "UnitGame.h"

#include <bit>
#include <cstring>

namespace cubrix {

TPosition TGame::ToPosition() const {
    TPosition p;
    const TCell* cells = &Cells[0][0][0];
    static_assert(sizeof(TCell::FrozenBy) == 4 && std::endian::native == std::endian::little);
    for (int cell = 0; cell < CellCount; ++cell) {
        p.Piece[cell] = static_cast<int8_t>(cells[cell].Piece);
        // The four flags as one word, each byte 0 or 1; the product gathers them into bits 21..24.
        uint32_t flags;
        std::memcpy(&flags, cells[cell].FrozenBy.data(), sizeof flags);
        p.Frozen[cell] = static_cast<uint8_t>(((flags * 0x204081u) >> 21) & 0xF);
    }
    p.Rebuild();
    p.Status = static_cast<int8_t>(Status);
    for (int i = 0; i < 4; ++i) {
        p.SideState[i] = static_cast<int8_t>(SideState[i]);
        p.VexorMovesLeft[i] = static_cast<int8_t>(VexorMovesLeft[i]);
        p.EnPassant[i] = static_cast<int8_t>(EnPassant[i]);
    }
    p.InCheck = InCheck;
    p.DrawOffers = static_cast<uint8_t>(DrawOffers);
    p.ShowVexorMoves = ShowVexorMoves;
    p.MoveToFrozen = MoveToFrozen;
    p.Cooperative = Cooperative;
    return p;
}

void TGame::TakeCells(const TPosition& p, bool frozenToo) {
    TCell* cells = &Cells[0][0][0];
    for (int cell = 0; cell < CellCount; ++cell) {
        cells[cell].Piece = p.Piece[cell];
        if (frozenToo)
            for (int colour = 0; colour < 4; ++colour)
                cells[cell].FrozenBy[colour] = (p.Frozen[cell] >> colour) & 1;
    }
}

void TGame::TakeSideFields(const TPosition& p) {
    Status = p.Status;
    for (int i = 0; i < 4; ++i) {
        SideState[i] = p.SideState[i];
        VexorMovesLeft[i] = p.VexorMovesLeft[i];
        EnPassant[i] = p.EnPassant[i];
    }
    InCheck = p.InCheck;
    DrawOffers = p.DrawOffers;
}

void TGame::SetPosition(const TPosition& p) {
    ClearMarks();
    PieceLifted = false;
    TakeCells(p, true);
    TakeSideFields(p);
    ShowVexorMoves = p.ShowVexorMoves;
    MoveToFrozen = p.MoveToFrozen;
    Cooperative = p.Cooperative;
}

void TGame::TakeTrace(const TEvaluationTrace& trace) {
    if (trace.GuardSide != 0) GuardSide = trace.GuardSide;
    if (trace.ExaminedCell >= 0) {
        const TCoord c = CoordOf(trace.ExaminedCell);
        Lifted = {trace.ExaminedPiece, c.Level, c.Col, c.Row};
    }
}

} // namespace cubrix

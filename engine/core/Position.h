// TPosition: one position of Cubrix as a value — the cells, the frozen marks, the side states and
// counters, and the options of the game. No host, no login fields, no selection: copying it is all a
// search or a checker needs to try a move. The piece sets per colour and the king cells are kept up
// to date by Put, so nothing scans the whole cube to find a side's pieces.
#pragma once

#include "CoreTypes.h"

#include <bit>

namespace cubrix {

// A set of cells as bits in scan order; iterating visits the cells in ascending order.
struct TCellSet {
    std::array<uint64_t, 12> Words{};
    void Set(int cell) { Words[cell >> 6] |= uint64_t{1} << (cell & 63); }
    void Reset(int cell) { Words[cell >> 6] &= ~(uint64_t{1} << (cell & 63)); }
    bool Test(int cell) const { return (Words[cell >> 6] >> (cell & 63)) & 1; }
    template <class Visit> void ForEach(Visit&& visit) const {
        for (int w = 0; w < 12; ++w)
            for (uint64_t bits = Words[w]; bits; bits &= bits - 1) visit(w * 64 + std::countr_zero(bits));
    }
    // Stops when visit returns true; returns whether it did.
    template <class Visit> bool Any(Visit&& visit) const {
        for (int w = 0; w < 12; ++w)
            for (uint64_t bits = Words[w]; bits; bits &= bits - 1)
                if (visit(w * 64 + std::countr_zero(bits))) return true;
        return false;
    }
    friend bool operator==(const TCellSet&, const TCellSet&) = default;
};

struct TPosition {
    // --- the position ------------------------------------------------------------------------------
    std::array<int8_t, CellCount> Piece;     // piece code or NoPiece
    std::array<uint8_t, CellCount> Frozen{}; // bit c: frozen by the Vexors of colour c
    int8_t Status = StatusNoGame;
    std::array<int8_t, 4> SideState{StateBothWings, StateBothWings, StateBothWings, StateBothWings};
    std::array<int8_t, 4> VexorMovesLeft{};
    std::array<int8_t, 4> EnPassant{-1, -1, -1, -1};
    std::array<bool, 4> InCheck{};
    uint8_t DrawOffers = 0;
    // --- the game's options ------------------------------------------------------------------------
    bool ShowVexorMoves = false;
    bool MoveToFrozen = false;
    bool Cooperative = false;
    // --- kept by Put ---------------------------------------------------------------------------------
    std::array<TCellSet, 4> Pieces;                  // the cells holding each colour's pieces
    std::array<int16_t, 4> KingCell{-1, -1, -1, -1}; // the lowest cell holding the colour's king, -1 none
    std::array<int8_t, 4> KingCount{};
    uint64_t PieceHash = 0; // Zobrist key of the cells, kept by Put

    TPosition() { Piece.fill(NoPiece); }

    int At(int cell) const { return Piece[cell]; }
    // Sets a cell and keeps the piece sets and the king cells in step.
    void Put(int cell, int code);
    void Clear(int cell) { Put(cell, NoPiece); }
    // Derives the piece sets, king cells and piece hash from the cells (after writing Piece directly).
    void Rebuild();
    // Empties the cube (the side fields stay).
    void ClearPieces();
    // Puts every Vexor's freezing marks anew.
    void ComputeFrozen();
    bool FrozenForOthers(int cell, int colour) const { return (Frozen[cell] & ~(1u << colour) & 0xF) != 0; }

    // The start of a new game with these options (the fields a new-game dialog decides).
    static TPosition Start(const std::array<bool, 4>& sides, int vexorMoves, bool showVexorMoves,
                           bool moveToFrozen, bool cooperative);
    // A Zobrist key of the whole position: cells, status, side states, counters, markers and offers.
    uint64_t Key() const;
    // The side to move as a colour, or -1 when no side is to move.
    int ColourToMove() const { return IsSideNumber(Status) ? ColourOfSide(Status) : -1; }

    // Equal positions: every cell, frozen mark, field and option (the derived sets follow from them).
    friend bool operator==(const TPosition& a, const TPosition& b) {
        return a.Piece == b.Piece && a.Frozen == b.Frozen && a.Status == b.Status &&
               a.SideState == b.SideState && a.VexorMovesLeft == b.VexorMovesLeft &&
               a.EnPassant == b.EnPassant && a.InCheck == b.InCheck && a.DrawOffers == b.DrawOffers &&
               a.ShowVexorMoves == b.ShowVexorMoves && a.MoveToFrozen == b.MoveToFrozen &&
               a.Cooperative == b.Cooperative;
    }
};

} // namespace cubrix

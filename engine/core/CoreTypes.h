// Cell indices, move values and the fixed-capacity lists of the rules core.
#pragma once

#include "UnitType.h"

#include <array>
#include <cstdint>

namespace cubrix {

constexpr int CellCount = CubeSize * CubeSize * CubeSize;

// A cell as one number in the scan order of the cube: level, then column, then row.
constexpr int CellIndex(int level, int col, int row) {
    return (level * CubeSize + col) * CubeSize + row;
}
constexpr int CellIndex(const TCoord& c) {
    return CellIndex(c.Level, c.Col, c.Row);
}
constexpr int LevelOf(int cell) {
    return cell / (CubeSize * CubeSize);
}
constexpr int ColOf(int cell) {
    return (cell / CubeSize) % CubeSize;
}
constexpr int RowOf(int cell) {
    return cell % CubeSize;
}
constexpr TCoord CoordOf(int cell) {
    return {LevelOf(cell), ColOf(cell), RowOf(cell)};
}

enum class PlyKind : uint8_t { Move, Resign, OfferDraw };

// One action of the side to move. A castling move goes from the king's cell to its rook's cell; a
// promotion names the kind chosen (KindQueen .. KindPawn), every other move has Promotion -1.
// Trivial, so that a list of thousands costs nothing to set up; make one with the factories below.
struct TPly {
    int16_t From;
    int16_t To;
    int8_t Promotion;
    PlyKind Kind;
    static TPly Move(int from, int to, int promotion = -1) {
        return {static_cast<int16_t>(from), static_cast<int16_t>(to), static_cast<int8_t>(promotion),
                PlyKind::Move};
    }
    static TPly Resign() { return {0, 0, -1, PlyKind::Resign}; }
    static TPly OfferDraw() { return {0, 0, -1, PlyKind::OfferDraw}; }
    friend bool operator==(const TPly&, const TPly&) = default;
};

// A list on the stack: the legal moves of one side never exceed a few thousand.
template <class T, int Capacity> class TFixedList {
  public:
    // False, and the list marked as overflowed, when it is full.
    bool Add(const T& value) {
        if (Count < Capacity) {
            Items[Count++] = value;
            return true;
        }
        Overflowed = true;
        return false;
    }
    void Clear() {
        Count = 0;
        Overflowed = false;
    }
    // Keeps the first `count` items (a filter written in place).
    void Truncate(int count) {
        if (count < Count) Count = count;
    }
    bool Overflow() const { return Overflowed; }
    int Size() const { return Count; }
    bool Empty() const { return Count == 0; }
    const T& operator[](int i) const { return Items[i]; }
    T& operator[](int i) { return Items[i]; }
    const T* begin() const { return Items.data(); }
    const T* end() const { return Items.data() + Count; }
    T* begin() { return Items.data(); }
    T* end() { return Items.data() + Count; }

  private:
    std::array<T, Capacity> Items;
    int Count = 0;
    bool Overflowed = false;
};

// Every legal move of a side in play fits (36 pieces at most, the Vexors with at most the 217 cells of
// the middle cross); a hand-made position crowded with queens may overflow, which the list reports.
constexpr int MaxPlies = 8192;
using TPlyList = TFixedList<TPly, MaxPlies>;
using TCellList = TFixedList<int16_t, CellCount>;

// A position's draw field holds one bit per colour that has offered a draw: 128 White ... 16 Brown.
constexpr int DrawOfferBit(int colour) {
    return 128 >> colour;
}

} // namespace cubrix

/*
 * Keeps a position's derived state in step with its cells, and builds starting positions and hash
 * keys. Put changes one cell and updates, step by step, the colour's piece set, the king count,
 * the lowest king cell and the Zobrist piece hash. Rebuild derives the same fields in one pass
 * after Piece has been written directly, and ClearPieces empties both the cells and those fields.
 * Key combines PieceHash with keys for status, side states, Vexor counters, en-passant markers and
 * draw offers, all drawn once from a fixed-seed generator. Start places the home pieces through
 * Put and only then computes the freeze marks, since Put never touches Frozen.
 */
#include "Position.h"

#include "Geometry.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <random>

namespace cubrix {

namespace {

// One key per value of each field. EnPassant holds 19 keys per colour, for markers -1 to 17, which
// Key shifts by one. DrawOffers holds a key for every byte value.
struct TZobrist {
    std::array<std::array<uint64_t, PieceCount>, CellCount> Cell;
    std::array<uint64_t, 8> Status;
    std::array<std::array<uint64_t, 11>, 4> SideState;
    std::array<std::array<uint64_t, 10>, 4> VexorMoves;
    std::array<std::array<uint64_t, 19>, 4> EnPassant; // -1 .. 17
    std::array<uint64_t, 256> DrawOffers;
};

const TZobrist& Zobrist() {
    // A function-local static, so the table is built once, on the first call. It lives on the heap
    // behind a pointer kept for the whole program.
    static const std::unique_ptr<TZobrist> keys = [] {
        auto z = std::make_unique<TZobrist>();
        std::mt19937_64 random(0x43756272697856ull); // fixed: keys are the same in every run
        for (auto& cell : z->Cell)
            for (auto& k : cell) k = random();
        for (auto& k : z->Status) k = random();
        for (auto& side : z->SideState)
            for (auto& k : side) k = random();
        for (auto& side : z->VexorMoves)
            for (auto& k : side) k = random();
        for (auto& side : z->EnPassant)
            for (auto& k : side) k = random();
        for (auto& k : z->DrawOffers) k = random();
        return z;
    }();
    return *keys;
}

// Values outside 0..count-1 add nothing to the key.
uint64_t Pick(const uint64_t* keys, int count, int value) {
    return value >= 0 && value < count ? keys[value] : 0;
}

constexpr int BackRank[9] = {KindRook, KindKnight, KindBishop, KindQueen, KindVexor,
                             KindKing, KindBishop, KindKnight, KindRook};
struct THomeRows {
    int backLevel, backRow;
    int pawnRows[3][2]; // (level, row) of the rows with a Vexor and pawns
};
// Per colour: the back-rank level and row, and three (level, row) pairs filled with pawns and a
// Vexor on the middle column. Example: White's back rank is on level 0, row 8, with pawns on
// (0,7), (1,7) and (1,8).
constexpr THomeRows Homes[4] = {
    {0, 8, {{0, 7}, {1, 7}, {1, 8}}}, // White
    {0, 0, {{0, 1}, {1, 0}, {1, 1}}}, // Black
    {8, 8, {{8, 7}, {7, 7}, {7, 8}}}, // Yellow
    {8, 0, {{8, 1}, {7, 0}, {7, 1}}}, // Brown
};

// Bit i set when the i-th of these eight cells holds a piece (an empty cell is the byte 0xFF).
uint8_t OccupiedBytes(const int8_t* cells) {
    // Requires NoPiece to be -1 and byte order to be little-endian, so that byte i of the word is
    // cell i.
    static_assert(NoPiece == -1 && std::endian::native == std::endian::little);
    uint64_t bytes;
    std::memcpy(&bytes, cells, sizeof bytes);
    const uint64_t x = ~bytes; // an empty cell becomes 0
    constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
    // Adding 0x7F to the low seven bits of a byte carries into its top bit whenever any of them is
    // set, and OR-ing with x adds the top bit itself. The multiply then gathers byte i's flag into
    // bit i of the high byte. Example: cells {3, -1, -1, -1, -1, -1, -1, 0} give 0x81.
    const uint64_t nonZero = (((x & Low7) + Low7) | x) & ~Low7; // the top bit of every non-zero byte
    return static_cast<uint8_t>(((nonZero >> 7) * 0x0102040810204080ull) >> 56);
}

} // namespace

void TPosition::Put(int cell, int code) {
    const int old = Piece[cell];
    // Returning early also keeps the same hash key from being XORed out and back in.
    if (old == code) return;
    const TZobrist& z = Zobrist();
    if (old != NoPiece) {
        const int colour = ColourOf(old);
        Pieces[colour].Reset(cell);
        PieceHash ^= z.Cell[cell][old];
        if (KindOf(old) == KindKing) {
            --KingCount[colour];
            // When the removed king was the lowest, the search runs in ascending order over the
            // set, with this cell already reset. KingCell becomes the next king of that code, or
            // -1.
            if (KingCell[colour] == cell) {
                KingCell[colour] = -1;
                const int king = old;
                Pieces[colour].Any([&](int other) {
                    if (Piece[other] != king) return false;
                    KingCell[colour] = static_cast<int16_t>(other);
                    return true;
                });
            }
        }
    }
    Piece[cell] = static_cast<int8_t>(code);
    if (code != NoPiece) {
        const int colour = ColourOf(code);
        Pieces[colour].Set(cell);
        PieceHash ^= z.Cell[cell][code];
        if (KindOf(code) == KindKing) {
            ++KingCount[colour];
            // A new king replaces KingCell only when it is lower, so the lowest king is kept.
            if (KingCell[colour] < 0 || cell < KingCell[colour])
                KingCell[colour] = static_cast<int16_t>(cell);
        }
    }
}

void TPosition::Rebuild() {
    // Locals, not the members: the cells are bytes, which may alias any field, and would force each
    // update through memory.
    const TZobrist& z = Zobrist();
    std::array<TCellSet, 4> pieces{};
    std::array<int16_t, 4> kingCell{-1, -1, -1, -1};
    std::array<int8_t, 4> kingCount{};
    uint64_t hash = 0;
    for (int w = 0; w < 12; ++w) {
        // Twelve words of 64 cells each; the last word holds only CellCount - first cells.
        const int first = w * 64, count = std::min(64, CellCount - first);
        // The occupied cells of this word first, so that the loop below does not guess cell by cell.
        uint64_t occupied = 0;
        int i = 0;
        // Eight cells at a time through OccupiedBytes, then any leftover cells one by one.
        for (; i + 8 <= count; i += 8) occupied |= uint64_t{OccupiedBytes(&Piece[first + i])} << i;
        for (; i < count; ++i) occupied |= uint64_t{Piece[first + i] != NoPiece} << i;
        // One register per colour: a store per piece into the sets would wait for the one before.
        uint64_t white = 0, black = 0, yellow = 0, brown = 0;
        for (; occupied; occupied &= occupied - 1) {
            // The lowest remaining bit, which is the same cell countr_zero finds.
            const uint64_t bit = occupied & -occupied;
            const int cell = first + std::countr_zero(occupied);
            const int code = Piece[cell];
            const int colour = ColourOf(code);
            white |= colour == White ? bit : 0;
            black |= colour == Black ? bit : 0;
            yellow |= colour == Yellow ? bit : 0;
            brown |= colour == Brown ? bit : 0;
            hash ^= z.Cell[cell][code];
            // The first king seen for a colour is its lowest cell, matching what Put keeps.
            if (KindOf(code) == KindKing && kingCount[colour]++ == 0)
                kingCell[colour] = static_cast<int16_t>(cell);
        }
        pieces[White].Words[w] = white;
        pieces[Black].Words[w] = black;
        pieces[Yellow].Words[w] = yellow;
        pieces[Brown].Words[w] = brown;
    }
    Pieces = pieces;
    KingCell = kingCell;
    KingCount = kingCount;
    PieceHash = hash;
}

void TPosition::ClearPieces() {
    // Clears only the cells listed in the piece sets, so it assumes the sets match Piece. Frozen
    // is left as it was.
    for (int colour = 0; colour < 4; ++colour)
        Pieces[colour].ForEach([&](int cell) { Piece[cell] = NoPiece; });
    Pieces = {};
    KingCell = {-1, -1, -1, -1};
    KingCount = {};
    PieceHash = 0;
}

void TPosition::ComputeFrozen() {
    // Starts from zero, so a Vexor that was moved or taken leaves no stale marks.
    Frozen.fill(0);
    const auto& g = geometry::Tables();
    for (int colour = 0; colour < 4; ++colour) {
        const int vexor = CodeOf(colour, KindVexor);
        Pieces[colour].ForEach([&](int cell) {
            if (Piece[cell] != vexor) return;
            const int l = LevelOf(cell), c = ColOf(cell), r = RowOf(cell);
            auto freeze = [&](int target) {
                if (g.HomeZone[target]) return;
                const int p = Piece[target];
                if (p != NoPiece) {
                    if (ColourOf(p) == colour) return;
                    if (Cooperative && ColourOf(p) == AllyOf(colour)) return;
                    if (KindOf(p) == KindKing) return; // kings are never frozen
                }
                Frozen[target] |= static_cast<uint8_t>(1u << colour);
            };
            // Marks along the three lines through the Vexor, but only on lines whose two fixed
            // coordinates avoid Middle, and never the Middle cell of a line. Example: a Vexor at
            // level 0, column Middle, row 7 marks only (0, i, 7). Home-zone cells, its own colour
            // (the Vexor's own cell included), kings and, in cooperative games, allies stay
            // unmarked; empty cells are marked.
            for (int i = 0; i < CubeSize; ++i) {
                if (i == Middle) continue;
                if (l != Middle && r != Middle) freeze(CellIndex(l, i, r));
                if (l != Middle && c != Middle) freeze(CellIndex(l, c, i));
                if (c != Middle && r != Middle) freeze(CellIndex(i, c, r));
            }
        });
    }
}

uint64_t TPosition::Key() const {
    const TZobrist& z = Zobrist();
    // Status values 0 to 7 each have their own key.
    uint64_t key = PieceHash ^ Pick(z.Status.data(), 8, Status) ^ z.DrawOffers[DrawOffers];
    for (int colour = 0; colour < 4; ++colour) {
        key ^= Pick(z.SideState[colour].data(), 11, SideState[colour]);
        key ^= Pick(z.VexorMoves[colour].data(), 10, VexorMovesLeft[colour]);
        // Adding 1 maps markers -1 to 17 onto indices 0 to 18.
        key ^= Pick(z.EnPassant[colour].data(), 19, EnPassant[colour] + 1);
    }
    return key;
}

TPosition TPosition::Start(const std::array<bool, 4>& sides, int vexorMoves, bool showVexorMoves,
                           bool moveToFrozen, bool cooperative) {
    TPosition p;
    // Status 2 is White's side, so White moves first.
    p.Status = 2;
    p.ShowVexorMoves = showVexorMoves;
    p.MoveToFrozen = moveToFrozen;
    p.Cooperative = cooperative;
    for (int colour = 0; colour < 4; ++colour) {
        // White always plays, and a cooperative game seats all four colours.
        const bool plays = colour == White || sides[colour] || cooperative;
        p.SideState[colour] = static_cast<int8_t>(plays ? StateBothWings : StateAbsent);
        p.VexorMovesLeft[colour] = static_cast<int8_t>(vexorMoves);
        p.EnPassant[colour] = -1;
        p.InCheck[colour] = false;
    }
    p.DrawOffers = 0;
    for (int colour = 0; colour < 4; ++colour) {
        // Absent sides get no pieces.
        if (colour != White && p.SideState[colour] == StateAbsent) continue;
        const THomeRows& home = Homes[colour];
        for (int c = 0; c < CubeSize; ++c)
            p.Put(CellIndex(home.backLevel, c, home.backRow), CodeOf(colour, BackRank[c]));
        for (const auto& lr : home.pawnRows)
            for (int c = 0; c < CubeSize; ++c)
                p.Put(CellIndex(lr[0], c, lr[1]), CodeOf(colour, c == Middle ? KindVexor : KindPawn));
    }
    p.ComputeFrozen();
    return p;
}

} // namespace cubrix

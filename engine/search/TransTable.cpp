/*
 * Keeps search results in a fixed array indexed by the low bits of the key, one entry per slot,
 * and converts mate scores between root-relative and node-relative form on the way in and out.
 */
#include "TransTable.h"

namespace cubrix::search {

TTransTable::TTransTable(int bits) : Entries(std::size_t{1} << bits), Mask((uint64_t{1} << bits) - 1) {}

void TTransTable::Clear() {
    std::fill(Entries.begin(), Entries.end(), TTableEntry{});
}

const TTableEntry* TTransTable::Probe(uint64_t key) const {
    const TTableEntry& entry = Entries[key & Mask];
    return entry.Bound != TBound::None && entry.Key == key ? &entry : nullptr;
}

void TTransTable::Store(uint64_t key, int depth, int ply, int score, TBound bound, const TPly* move) {
    TTableEntry& entry = Entries[key & Mask];
    // A deeper result for the same position is kept unless the new one is exact; an entry with a
    // different key in the slot is always overwritten.
    if (entry.Key == key && entry.Depth > depth && bound != TBound::Exact) return;
    // A store without a move keeps the move already known for this same position, so the move to
    // try first is not lost.
    const bool keepMove = entry.Key == key && entry.HasMove && move == nullptr;
    entry.Key = key;
    entry.Depth = static_cast<int16_t>(depth);
    entry.Score = ToStored(score, ply);
    entry.Bound = bound;
    if (move) {
        entry.Move = *move;
        entry.HasMove = true;
    } else if (!keepMove) {
        entry.HasMove = false;
    }
}

int TTransTable::ToStored(int score, int ply) {
    // A mate 5 plies from the root is MateScore-5; stored at ply 2 it becomes MateScore-3, and
    // FromStored read at ply 4 gives MateScore-7.
    if (score > MateBound) return score + ply;
    if (score < -MateBound) return score - ply;
    return score;
}

int TTransTable::FromStored(int score, int ply) {
    if (score > MateBound) return score - ply;
    if (score < -MateBound) return score + ply;
    return score;
}

} // namespace cubrix::search

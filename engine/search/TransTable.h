// The transposition table: search results keyed by the position's Zobrist key, always-replace on a
// deeper or different entry. Mate scores are kept relative to the node so they stay right when the
// same position is met at another distance from the root.
#pragma once

#include "core/CoreTypes.h"

#include <cstdint>
#include <vector>

namespace cubrix::search {

constexpr int MateScore = 1'000'000;
constexpr int MateBound = MateScore - 1000; // scores beyond this are mates

enum class TBound : uint8_t { None, Exact, Lower, Upper };

struct TTableEntry {
    uint64_t Key = 0;
    int32_t Score = 0;
    int16_t Depth = -1;
    TBound Bound = TBound::None;
    TPly Move;
    bool HasMove = false;
};

class TTransTable {
  public:
    explicit TTransTable(int bits);
    void Clear();
    const TTableEntry* Probe(uint64_t key) const;
    void Store(uint64_t key, int depth, int ply, int score, TBound bound, const TPly* move);
    // Mate scores as stored (relative to the node) and as searched (relative to the root).
    static int ToStored(int score, int ply);
    static int FromStored(int score, int ply);

  private:
    std::vector<TTableEntry> Entries;
    uint64_t Mask;
};

} // namespace cubrix::search

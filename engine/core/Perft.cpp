// Perft: the leaf count of the tree of legal moves, the standard check of a move generator.
#include "Rules.h"

#include <memory>

namespace cubrix {

namespace {
uint64_t Count(const TPosition& position, int depth) {
    // The list lives on the heap: a few kilobytes per ply would crowd a thread's stack.
    std::unique_ptr<TPlyList> list(new TPlyList); // default-initialised: no need to clear 48 KB
    ListLegalPlies(position, *list);
    if (depth == 1) return static_cast<uint64_t>(list->Size());
    uint64_t total = 0;
    for (const TPly& ply : *list) {
        TPosition child = position;
        MakePly(child, ply);
        total += Count(child, depth - 1);
    }
    return total;
}
} // namespace

uint64_t PerftPositions(const TPosition& position, int depth) {
    if (depth <= 0) return 1;
    return Count(position, depth);
}

std::vector<std::pair<TPly, uint64_t>> PerftDivide(const TPosition& position, int depth) {
    std::vector<std::pair<TPly, uint64_t>> result;
    if (depth <= 0) return result;
    std::unique_ptr<TPlyList> list(new TPlyList); // default-initialised: no need to clear 48 KB
    ListLegalPlies(position, *list);
    for (const TPly& ply : *list) {
        TPosition child = position;
        MakePly(child, ply);
        result.emplace_back(ply, PerftPositions(child, depth - 1));
    }
    return result;
}

} // namespace cubrix

// The computer opponent's search: nodes per second, and the depth it finishes in one second, at the
// start and in a middle game, for two sides (alpha-beta) and four sides (Best-Reply Search).
// Counters: nodes/s, depth (deepest finished iteration), ms (time of one search), nodes (of one search).
#include "Search.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace cubrix;
using namespace cubrix::search;

namespace {

std::array<bool, 4> Sides(int count) {
    return {true, true, count >= 3, count >= 4};
}

// 80 plies of seeded random play that prefers pieces over Vexors: a crowded middle game.
TPosition MiddleGame(int sides) {
    TPosition position = TPosition::Start(Sides(sides), 7, true, true, false);
    std::mt19937_64 random(7);
    auto list = std::make_unique<TPlyList>();
    for (int ply = 0; ply < 80 && position.Status != StatusOver; ++ply) {
        list->Clear();
        ListLegalPlies(position, *list);
        std::vector<TPly> pieces;
        for (const TPly& p : *list)
            if (KindOf(position.At(p.From)) != KindVexor) pieces.push_back(p);
        if (pieces.empty()) break;
        MakePly(position, pieces[random() % pieces.size()]);
    }
    return position;
}

void RunSearch(benchmark::State& state, const TPosition& position, int timeMs, int maxDepth = 64) {
    TSearcher searcher;
    TSearchLimits limits;
    limits.TimeMs = timeMs;
    limits.MaxDepth = maxDepth;
    uint64_t nodes = 0;
    int64_t depth = 0, ms = 0;
    for (auto _ : state) {
        const TSearchResult result = searcher.Search(position, limits);
        nodes += result.Nodes;
        depth += result.Depth;
        ms += result.ElapsedMs;
        benchmark::DoNotOptimize(result.Best);
    }
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
    state.counters["depth"] = double(depth) / double(state.iterations());
    state.counters["ms"] = double(ms) / double(state.iterations());
    state.counters["nodes"] = double(nodes) / double(state.iterations());
}

void BM_SearchStart(benchmark::State& state) {
    RunSearch(state, TPosition::Start(Sides(int(state.range(0))), 7, true, true, false), int(state.range(1)));
}

// A fixed depth without a time limit: the same tree every run, so that changes to the search's speed
// show apart from changes to how deep it gets.
void BM_SearchMiddleGameDepth(benchmark::State& state) {
    RunSearch(state, MiddleGame(int(state.range(0))), 600000, int(state.range(1)));
}

void BM_SearchMiddleGame(benchmark::State& state) {
    RunSearch(state, MiddleGame(int(state.range(0))), int(state.range(1)));
}

} // namespace

// Arguments: sides, time budget in ms.
BENCHMARK(BM_SearchStart)
    ->Args({2, 1000})
    ->Args({4, 1000})
    ->Args({2, 2000})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchMiddleGame)
    ->Args({2, 1000})
    ->Args({4, 1000})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Arguments: sides, depth.
BENCHMARK(BM_SearchMiddleGameDepth)->Args({2, 3})->Args({4, 3})->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

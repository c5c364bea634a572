// The cost of checking a store on the game server: the rules engine replays the action of the side to
// move on the last record and compares the submitted record with the result. Positions: the start of a
// two-side game, and a crowded four-side middle game (80 plies of seeded random play).
#include "UnitGame.h"
#include "UnitMoveCheck.h"
#include "UnitMoveList.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace cubrix;
using cubrix::server::TGameSetup;
using cubrix::server::TStoredRecord;

namespace {

struct TCase {
    TGameSetup Setup;
    TGame Before;
};

TCase Game(bool fourSides, int plies) {
    TCase c;
    c.Setup.Sides = {true, true, fourSides, fourSides};
    c.Setup.VexorMoves = 7;
    c.Setup.Param = 192;
    TGameOptions options;
    options.Sides = c.Setup.Sides;
    c.Before.Mode = 2;
    c.Before.NewGame(options);
    std::mt19937 random(7);
    for (int ply = 0; ply < plies && IsSideNumber(c.Before.Status); ++ply) {
        std::vector<TBoardMove> moves = ListBoardMoves(c.Before), pieces;
        for (const TBoardMove& m : moves)
            if (!TGame::IsVexor(c.Before.PieceAt(m.From))) pieces.push_back(m);
        const auto& pool = pieces.empty() ? moves : pieces;
        if (pool.empty()) break;
        PlayBoardMove(c.Before, pool[random() % pool.size()]);
    }
    return c;
}

// Every legal move of the position in turn, each checked as a store.
void CheckMove(benchmark::State& state) {
    const TCase c = Game(state.range(0) == 4, static_cast<int>(state.range(1)));
    const auto previous = cubrix::server::RecordOf(c.Before).Position;
    std::vector<TStoredRecord> stores;
    for (const TBoardMove& m : ListBoardMoves(c.Before)) {
        TGame after = c.Before;
        PlayBoardMove(after, m);
        stores.push_back(cubrix::server::RecordOf(after));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        auto refusal = cubrix::server::CheckStore(previous, c.Setup, stores[i++ % stores.size()]);
        if (refusal) state.SkipWithError(refusal->c_str());
        benchmark::DoNotOptimize(refusal);
    }
    state.counters["moves"] = static_cast<double>(stores.size());
}
BENCHMARK(CheckMove)->Args({2, 0})->Args({4, 0})->Args({4, 80})->Unit(benchmark::kMicrosecond);

void CheckResignation(benchmark::State& state) {
    const TCase c = Game(true, 80);
    TGame after = c.Before;
    after.Resign();
    const auto previous = cubrix::server::RecordOf(c.Before).Position;
    const TStoredRecord store = cubrix::server::RecordOf(after);
    for (auto _ : state) benchmark::DoNotOptimize(cubrix::server::CheckStore(previous, c.Setup, store));
}
BENCHMARK(CheckResignation)->Unit(benchmark::kMicrosecond);

// Refused stores: a piece teleported across the cube (few changed cells), and the worst case, every piece
// of the side to move gone (which only the mover's own stalemate explains, so every move is tried).
void CheckForged(benchmark::State& state) {
    const TCase c = Game(true, 80);
    TGame forged = c.Before;
    const int colour = ColourOfSide(c.Before.Status);
    forged.Status = c.Before.Status == 5 ? 2 : c.Before.Status + 1;
    forged.LastMover = c.Before.Status;
    if (state.range(0) == 0) {
        TCoord from{};
        for (int kind : {KindQueen, KindRook, KindBishop, KindKnight})
            if (forged.FindPiece(CodeOf(colour, kind), from)) {
                forged.SetPiece(from.Level, from.Col, from.Row, NoPiece);
                forged.SetPiece(4, 4, 4, CodeOf(colour, kind));
                break;
            }
    } else {
        forged.RemoveSide(KingCode(colour));
    }
    const auto previous = cubrix::server::RecordOf(c.Before).Position;
    const TStoredRecord store = cubrix::server::RecordOf(forged);
    for (auto _ : state) {
        auto refusal = cubrix::server::CheckStore(previous, c.Setup, store);
        if (!refusal) state.SkipWithError("a forged store was accepted");
        benchmark::DoNotOptimize(refusal);
    }
}
BENCHMARK(CheckForged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

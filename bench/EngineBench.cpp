// Engine timings: a click that lifts a piece, the evaluation of the sides after a move, a whole move,
// and perft, each for the fast rules and for the literal reference rules (argument 1).
#include "UnitGame.h"
#include "UnitMoveList.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace cubrix;

namespace {

TGame StartPosition(bool reference) {
    TGame game;
    game.Mode = 2;
    game.NewGame({});
    game.ReferenceRules = reference;
    return game;
}

// A crowded four-side middle game: 80 plies of seeded random play that prefers pieces over Vexors.
TGame MiddleGame(bool reference) {
    TGame game = StartPosition(false);
    std::mt19937 random(7);
    for (int ply = 0; ply < 80 && IsSideNumber(game.Status); ++ply) {
        std::vector<TBoardMove> moves = ListBoardMoves(game), pieces;
        for (const TBoardMove& m : moves)
            if (!TGame::IsVexor(game.PieceAt(m.From))) pieces.push_back(m);
        const auto& pool = pieces.empty() ? moves : pieces;
        if (pool.empty()) break;
        PlayBoardMove(game, pool[random() % pool.size()]);
    }
    game.ReferenceRules = reference;
    return game;
}

void Lift(benchmark::State& state, const char* square) {
    TGame game = StartPosition(state.range(0) == 1);
    TCoord cell;
    ParseSquare(square, cell);
    for (auto _ : state) {
        game.ClearMarks();
        game.PieceLifted = false;
        game.ClickCell(cell.Level, cell.Col, cell.Row);
        benchmark::DoNotOptimize(game.PieceLifted);
    }
}

void BM_LiftVexor(benchmark::State& state) {
    Lift(state, "I:e2");
}
void BM_LiftQueen(benchmark::State& state) {
    Lift(state, "IX:d9");
}
void BM_LiftPawn(benchmark::State& state) {
    Lift(state, "I:c2");
}

void Evaluate(benchmark::State& state, TGame game) {
    for (auto _ : state) {
        game.EvaluateSides();
        benchmark::DoNotOptimize(game.SideState);
    }
}
void BM_EvaluateSidesStart(benchmark::State& state) {
    Evaluate(state, StartPosition(state.range(0) == 1));
}
void BM_EvaluateSidesMiddleGame(benchmark::State& state) {
    Evaluate(state, MiddleGame(state.range(0) == 1));
}

// A whole move in the middle game: lift, move, end of move (evaluation, turn, frozen cells).
void BM_MoveWithEndOfMove(benchmark::State& state) {
    const TGame game = MiddleGame(state.range(0) == 1);
    const std::vector<TBoardMove> moves = ListBoardMoves(game);
    size_t i = 0;
    for (auto _ : state) {
        TGame child = game;
        PlayBoardMove(child, moves[i++ % moves.size()]);
        benchmark::DoNotOptimize(child.Status);
    }
}

void BM_Perft2Start(benchmark::State& state) {
    const TGame game = StartPosition(state.range(0) == 1);
    for (auto _ : state) benchmark::DoNotOptimize(Perft(game, 2));
}

} // namespace

BENCHMARK(BM_LiftVexor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiftQueen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiftPawn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateSidesStart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateSidesMiddleGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveWithEndOfMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Perft2Start)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

// Engine timings, each for the fast rules (argument 0) and for the literal reference rules (argument 1)
// where the boards' game runs both: a click that lifts a piece of each kind (at the start also the
// click on a piece that cannot move), the evaluation of the sides after a move, a whole move through
// the boards, and perft; then the rules core alone: listing the moves, playing one, the end of move
// (argument 0 the start, 1 the middle game), the conversion of the boards' game into a position, and
// perft 3 on the four-side start.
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

// The first piece of this kind that the side to move can lift and move.
TCoord MovablePiece(const TGame& game, int kind) {
    for (const TBoardMove& m : ListBoardMoves(game))
        if (KindOf(game.PieceAt(m.From)) == kind) return m.From;
    return {-1, -1, -1};
}

void Lift(benchmark::State& state, const TGame& start, TCoord cell, bool lifts = true) {
    if (cell.Level < 0) {
        state.SkipWithError("no piece of this kind can move here");
        return;
    }
    TGame game = start;
    for (auto _ : state) {
        game.ClearMarks();
        game.PieceLifted = false;
        game.ClickCell(cell.Level, cell.Col, cell.Row);
        benchmark::DoNotOptimize(game.PieceLifted);
    }
    if (game.PieceLifted != lifts)
        state.SkipWithError(lifts ? "the click did not lift the piece"
                                  : "the piece was expected to be blocked");
}

// The start: the Vexor on I:e2 (the most targets), a pawn and a knight lift. The other kinds cannot move
// at the start: their click tests every target and lifts nothing.
void BM_ClickStart(benchmark::State& state, TCoord cell, bool lifts) {
    Lift(state, StartPosition(state.range(0) == 1), cell, lifts);
}

// The middle game: one piece of each kind of the side to move.
void BM_LiftMiddle(benchmark::State& state, int kind) {
    const TGame game = MiddleGame(state.range(0) == 1);
    Lift(state, game, MovablePiece(game, kind));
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

// A whole move in the middle game through the boards: lift, move, end of move, store and repaint calls.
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
    state.counters["leaves/s"] = benchmark::Counter(746536.0, benchmark::Counter::kIsRate);
}

// --- the rules core alone ------------------------------------------------------------------------

TPosition CorePosition(int which) {
    return which == 0 ? StartPosition(false).ToPosition() : MiddleGame(false).ToPosition();
}

void BM_CoreListMoves(benchmark::State& state) {
    const TPosition position = CorePosition(static_cast<int>(state.range(0)));
    TPlyList list;
    for (auto _ : state) {
        ListLegalPlies(position, list);
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["moves"] = list.Size();
}

// Copy, play a listed move and evaluate the end of move (the step of a search).
void BM_CoreMakeMove(benchmark::State& state) {
    const TPosition position = CorePosition(static_cast<int>(state.range(0)));
    TPlyList list;
    ListLegalPlies(position, list);
    int i = 0;
    for (auto _ : state) {
        TPosition child = position;
        MakePly(child, list[i++ % list.Size()]);
        benchmark::DoNotOptimize(child.Status);
    }
}

// The checked door: legality test, move, text and outcome.
void BM_CorePlayMove(benchmark::State& state) {
    const TPosition position = CorePosition(static_cast<int>(state.range(0)));
    TPlyList list;
    ListLegalPlies(position, list);
    int i = 0;
    for (auto _ : state) {
        TPosition child = position;
        TPlayOutcome outcome;
        PlayPly(child, list[i++ % list.Size()], &outcome);
        benchmark::DoNotOptimize(outcome.MoveText);
    }
}

// The end-of-move evaluation of every side on the position as it stands.
void BM_CoreEndOfMove(benchmark::State& state) {
    const TPosition position = CorePosition(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TPosition copy = position;
        FinishTurn(copy, false);
        benchmark::DoNotOptimize(copy.SideState);
    }
}

// The boards' game as a position value: every lift and end of move through the boards pays it once.
void BM_GameToPosition(benchmark::State& state) {
    const TGame game = state.range(0) == 0 ? StartPosition(false) : MiddleGame(false);
    for (auto _ : state) {
        TPosition position = game.ToPosition();
        benchmark::DoNotOptimize(position.PieceHash);
    }
}

void BM_CorePerft3Start(benchmark::State& state) {
    const TPosition position = CorePosition(0);
    uint64_t leaves = 0;
    for (auto _ : state) benchmark::DoNotOptimize(leaves = PerftPositions(position, 3));
    state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}

} // namespace

// Argument 0: the rules core; 1: the boards' literal rules (the reference).
BENCHMARK_CAPTURE(BM_ClickStart, LiftVexor, TCoord{0, 4, 7}, true)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClickStart, LiftPawn, TCoord{0, 2, 7}, true)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClickStart, LiftKnight, TCoord{0, 1, 8}, true)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClickStart, BlockedKing, TCoord{0, 5, 8}, false)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClickStart, BlockedQueen, TCoord{0, 3, 8}, false)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClickStart, BlockedRook, TCoord{0, 0, 8}, false)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClickStart, BlockedBishop, TCoord{0, 2, 8}, false)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiftMiddle, Vexor, KindVexor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiftMiddle, King, KindKing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiftMiddle, Queen, KindQueen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiftMiddle, Rook, KindRook)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiftMiddle, Bishop, KindBishop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiftMiddle, Knight, KindKnight)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiftMiddle, Pawn, KindPawn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateSidesStart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateSidesMiddleGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveWithEndOfMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Perft2Start)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CoreListMoves)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreMakeMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CorePlayMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreEndOfMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameToPosition)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CorePerft3Start)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();

// TSearcher: the computer opponent's search for two to four sides.
//
// Two sides, and Light against Dark, are searched with alpha-beta from the searching side's point of
// view (its team maximises, the other team minimises). Three or four sides playing each for itself
// are searched with Best-Reply Search by default: between two moves of the searching side only the
// opponent with the strongest reply moves. Paranoid (every opponent in turn, all against the
// searching side) and max-n (every side maximises its own score) are there to compare against.
//
// Iterative deepening runs until the depth limit, the time budget or the stop flag; the answer is the
// best move of the deepest finished iteration. Positions are copied and played with MakePly, so the
// searcher never changes the caller's position and shares nothing with other searchers.
#pragma once

#include "TransTable.h"
#include "core/Rules.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace cubrix::search {

enum class TMultiAlgorithm { BestReply, Paranoid, MaxN };

struct TSearchLimits {
    int MaxDepth = 64;
    int TimeMs = 2000;
    int Noise = 0;     // random change of each root move's score, up to this many hundredths of a pawn
    uint64_t Seed = 0; // of that randomness
    TMultiAlgorithm Multi = TMultiAlgorithm::BestReply;
    const std::atomic<bool>* Stop = nullptr; // set by another thread: answer at once
};

struct TSearchResult {
    bool HasMove = false; // false when the game is over or the side to move has no legal move
    TPly Best;
    int Score = 0; // for the side to move; beyond MateBound a mate
    int Depth = 0; // of the deepest finished iteration
    uint64_t Nodes = 0;
    int64_t ElapsedMs = 0;
};

class TSearcher {
  public:
    // A table of 2^tableBits entries (24 bytes each).
    explicit TSearcher(int tableBits = 20);
    ~TSearcher();
    TSearchResult Search(const TPosition& position, const TSearchLimits& limits);

    struct TMoveEntry {
        TPly Ply;
        int8_t Mover;
        int Score; // the order it is tried in: higher first
    };

  private:
    enum class TNode { Natural, BestReplyMax, BestReplyMin };

    int Node(const TPosition& position, int depth, int ply, int alpha, int beta, TNode kind);
    int Quiesce(const TPosition& position, int ply, int alpha, int beta, int qDepth);
    std::array<int, 4> MaxN(const TPosition& position, int depth, int ply);
    int Evaluate(const TPosition& position) const;
    bool Terminal(const TPosition& position, int ply, int& score) const;
    bool Friend(int colour) const;
    // The moves of the given colours (each as if it were to move) with their order scores, unsorted.
    void Generate(const TPosition& position, int ply, std::initializer_list<int> movers, const TPly* hashMove,
                  bool capturesOnly, std::vector<TMoveEntry>& out);
    void GenerateFor(const TPosition& position, int mover, int ply, const TPly* hashMove, bool capturesOnly,
                     std::vector<TMoveEntry>& out);
    void NoteCutoff(const TMoveEntry& move, const TPosition& position, int ply, int depth);
    bool TimeUp();

    TTransTable Table;
    std::vector<int> History; // [from * CellCount + to]
    std::vector<std::array<TPly, 2>> Killers;
    std::vector<std::vector<TMoveEntry>> MoveLists;
    std::unique_ptr<TPlyList> Scratch;
    std::vector<std::pair<int, std::size_t>> VexorCandidates;    // freeze gain, index in the list
    std::unique_ptr<std::array<int16_t, CellCount>> FreezeGains; // of the side being listed, by cell
    TSearchLimits Limits;
    int Root = 0;
    bool Team = false; // Light against Dark: the partner plays for the root too
    bool BestReply = false;
    bool Stopped = false;
    uint64_t Nodes = 0;
    std::chrono::steady_clock::time_point Started;
    std::mt19937_64 Random;
};

// One legal move of the side to move drawn at random (false when there is none): the weakest opponent.
bool RandomPly(const TPosition& position, std::mt19937_64& random, TPly& ply);

// Whether the side to move's colour plays alone against two or more sides still in play.
bool FreeForAll(const TPosition& position);

} // namespace cubrix::search

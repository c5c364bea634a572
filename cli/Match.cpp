/*
 * Plays a series of games between two players, A and B, and prints one summary line for each. Each
 * game starts from the options' sides. Player A takes one colour in turn, or one team in turn in
 * cooperative play, and B plays every other colour. Each move comes either from a random ply or
 * from a bounded search. A game ends when it is over, when no colour is to move, or at MaxPlies.
 * Shares turns each final position into a point share per colour, and those shares add up into
 * each player's tallies.
 */
#include "Match.h"

#include "Evaluate.h"
#include "Levels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace cubrix::cli {

namespace {

// One player's totals, first for a single game and then added into the match totals. Depth and
// Nodes grow only on moves that were searched, not on random ones.
struct TTally {
    double Points = 0;
    int Wins = 0, Draws = 0, Losses = 0;
    int64_t Moves = 0;
    int64_t MoveMs = 0;
    int64_t LongestMoveMs = 0;
    int64_t Depth = 0;
    uint64_t Nodes = 0;
};

struct TSeat {
    const TMatchPlayer* Player;
    search::TSearcher* Searcher;
    TTally* Tally;
};

// Each colour's share of the result: 1 for a lone winner, split among the winners or those sharing a draw.
std::array<double, 4> Shares(const TPosition& position, bool cutShort) {
    std::array<double, 4> shares{};
    std::array<bool, 4> first{};
    if (!cutShort) {
        for (int c = 0; c < 4; ++c)
            first[c] = position.SideState[c] == StateWon || position.SideState[c] == StateDraw;
    } else {
        // Scored by material among the colours (teams) still in play.
        std::array<int, 4> material{};
        int best = -1;
        for (int c = 0; c < 4; ++c) {
            if (!search::InPlay(position, c)) continue;
            material[c] = search::Material(position, c);
            if (position.Cooperative && search::InPlay(position, AllyOf(c)))
                material[c] += search::Material(position, AllyOf(c));
            best = std::max(best, material[c]);
        }
        // Every in-play colour whose material equals the best counts as first, so a tie shares the
        // result. With no colour in play, none is first and every share stays 0.
        for (int c = 0; c < 4; ++c) first[c] = search::InPlay(position, c) && material[c] == best;
    }
    if (position.Cooperative) {
        // Two teams: the winning team takes the point, a drawn game gives each team half; each team's
        // share is split between its two colours.
        const bool light = first[White] || first[Yellow], dark = first[Black] || first[Brown];
        // If only Light is first, White and Yellow get 0.5 each. If both teams are first, all four
        // colours get 0.25. If neither team is first, every share stays 0.
        const double team = light && dark ? 0.5 : 1.0;
        for (int c = 0; c < 4; ++c)
            if ((c == White || c == Yellow) ? light : dark) shares[c] = team / 2;
        return shares;
    }
    // Two colours sharing a draw get 0.5 each. With no winner, the division below is never reached
    // and every share is 0.
    int winners = 0;
    for (int c = 0; c < 4; ++c) winners += first[c];
    for (int c = 0; c < 4; ++c)
        if (first[c]) shares[c] = 1.0 / winners;
    return shares;
}

} // namespace

// Returns "?" for any value the switch does not list.
const char* AlgorithmName(search::TMultiAlgorithm algorithm) {
    switch (algorithm) {
    case search::TMultiAlgorithm::BestReply:
        return "brs";
    case search::TMultiAlgorithm::Paranoid:
        return "paranoid";
    case search::TMultiAlgorithm::MaxN:
        return "maxn";
    }
    return "?";
}

void RunMatch(const TMatchOptions& options, std::ostream& out, std::ostream& log) {
    std::vector<int> colours;
    for (int c = 0; c < 4; ++c)
        if (options.Sides[c]) colours.push_back(c);
    std::array<TTally, 2> tallies;
    // A player at level 0 or below still gets a searcher, but its moves never use it.
    auto searcherA = std::make_unique<search::TSearcher>(options.A.Level > 0 ? 20 : 4);
    auto searcherB = std::make_unique<search::TSearcher>(options.B.Level > 0 ? 20 : 4);
    // Random plies and every search's Seed are drawn from this one generator, so the order of
    // draws ties the games to options.Seed.
    std::mt19937_64 random(options.Seed);
    int cut = 0;
    for (int game = 0; game < options.Games; ++game) {
        // A's seat: one colour in turn, or one team in turn in Light against Dark.
        std::array<bool, 4> seatA{};
        if (options.Cooperative) {
            // A plays Light (White and Yellow) in even-numbered games and Dark in odd ones.
            // Without teams, A's colour cycles through the active colours; with White and Black
            // only, A plays White, then Black, then White again.
            const int light = game % 2 == 0;
            for (int c = 0; c < 4; ++c) seatA[c] = (c == White || c == Yellow) == light;
        } else {
            seatA[colours[game % colours.size()]] = true;
        }
        TPosition position =
            TPosition::Start(options.Sides, options.VexorMoves, true, true, options.Cooperative);
        int plies = 0;
        std::array<TTally, 2> gameTally;
        while (position.Status != StatusOver && plies < options.MaxPlies) {
            const int mover = position.ColourToMove();
            // A negative mover ends the loop with the status not over, so the game is scored as
            // cut.
            if (mover < 0) break;
            const int who = seatA[mover] ? 0 : 1;
            const TMatchPlayer& player = who == 0 ? options.A : options.B;
            search::TSearcher& searcher = who == 0 ? *searcherA : *searcherB;
            TPly ply;
            bool found = false;
            const auto started = std::chrono::steady_clock::now();
            if (player.Level <= 0) {
                found = search::RandomPly(position, random, ply);
            } else {
                const search::TLevel level = search::LevelLimits(player.Level);
                search::TSearchLimits limits;
                limits.MaxDepth = level.MaxDepth;
                // A negative MoveTimeMs keeps the level's own time limit.
                limits.TimeMs = options.MoveTimeMs >= 0 ? options.MoveTimeMs : level.TimeMs;
                limits.Noise = level.Noise;
                limits.Seed = random();
                limits.Multi = player.Algorithm;
                const search::TSearchResult result = searcher.Search(position, limits);
                found = result.HasMove;
                ply = result.Best;
                gameTally[who].Depth += result.Depth;
                gameTally[who].Nodes += result.Nodes;
            }
            const int64_t moveMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - started)
                                       .count();
            gameTally[who].MoveMs += moveMs;
            gameTally[who].LongestMoveMs = std::max(gameTally[who].LongestMoveMs, moveMs);
            ++gameTally[who].Moves;
            // A side left without a move (stalemated among three or more) can only resign.
            if (!found) ply = TPly::Resign();
            // A refused ply is logged and replaced by a resignation so the game still moves on.
            // The refused ply still counts in plies.
            if (auto error = PlayPly(position, ply)) {
                log << "game " << game + 1 << ": " << PlyToText(ply) << " refused: " << *error << "\n";
                PlayPly(position, TPly::Resign());
            }
            ++plies;
        }
        // A game stopped at MaxPlies, or with no mover, is scored by material instead of by its
        // result.
        const bool cutShort = position.Status != StatusOver;
        cut += cutShort;
        const std::array<double, 4> shares = Shares(position, cutShort);
        std::array<double, 2> points{};
        // Each player's points are the sum of the shares of the colours it held. In a four-colour
        // game where A's single colour drew with one of B's colours, A gets 0.5 and B gets 0.5.
        for (int c : colours) points[seatA[c] ? 0 : 1] += shares[c];
        for (int who = 0; who < 2; ++who) {
            TTally& total = tallies[who];
            total.Points += points[who];
            (points[who] >= 0.999 ? total.Wins : points[who] > 0.001 ? total.Draws : total.Losses)++;
            total.Moves += gameTally[who].Moves;
            total.MoveMs += gameTally[who].MoveMs;
            total.LongestMoveMs = std::max(total.LongestMoveMs, gameTally[who].LongestMoveMs);
            total.Depth += gameTally[who].Depth;
            total.Nodes += gameTally[who].Nodes;
        }
        if (options.Verbose)
            log << "game " << game + 1 << ": A " << points[0] << ", B " << points[1] << " after " << plies
                << " plies" << (cutShort ? " (cut, scored by material)" : "") << "\n";
    }
    char line[256];
    out << "player  level  algorithm  games  points   share  wins  draws  losses  moves  ms/move  max ms"
           "  depth\n";
    for (int who = 0; who < 2; ++who) {
        const TMatchPlayer& player = who == 0 ? options.A : options.B;
        const TTally& t = tallies[who];
        // A player with no moves divides by 1 so the per-move averages print as 0.
        const double moves = t.Moves > 0 ? double(t.Moves) : 1.0;
        std::snprintf(line, sizeof line,
                      "%-6s  %5d  %-9s  %5d  %6.1f  %5.1f%%  %4d  %5d  %6d  %5lld  %7.1f  %6lld  %5.2f\n",
                      who == 0 ? "A" : "B", player.Level,
                      player.Level <= 0                            ? "random"
                      : colours.size() == 2 || options.Cooperative ? "alphabeta"
                                                                   : AlgorithmName(player.Algorithm),
                      options.Games, t.Points, options.Games > 0 ? 100.0 * t.Points / options.Games : 0.0,
                      t.Wins, t.Draws, t.Losses, static_cast<long long>(t.Moves), t.MoveMs / moves,
                      static_cast<long long>(t.LongestMoveMs), player.Level > 0 ? t.Depth / moves : 0.0);
        out << line;
    }
    out << "games cut at " << options.MaxPlies << " plies: " << cut << "\n";
}

} // namespace cubrix::cli

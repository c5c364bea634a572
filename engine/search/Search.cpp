/*
 * Chooses a move for the side to move by iterative deepening over its root moves, in one of three
 * tree shapes. The first is alpha-beta in natural turn order, where the root and its partner
 * maximise one root-side score and the others minimise it. The second is Best-Reply Search, where
 * one minimising node holds every opponent's moves, and the third is MaxN, where each colour keeps
 * its own score. Search resets the shared state (root, limits, clock, table, killers, history)
 * before Node, Quiesce or MaxN recurse, and each ply fills its own move list through GenerateFor.
 * Once TimeUp sets Stopped, every level returns at once and callers drop the value.
 */
#include "Search.h"

#include "Evaluate.h"
#include "Geometry.h"

#include <algorithm>

namespace cubrix::search {

namespace {

// The per-ply buffers reach past MaxPly by the quiescence depth, since Node hands over to Quiesce
// at MaxPly and quiescence can go six plies deeper.
constexpr int MaxPly = 96;
constexpr int MaxQuiesceDepth = 6;
// This is one above any mate score, so MateScore - ply still lies strictly inside the window.
constexpr int Infinity = MateScore + 1;
constexpr int VexorMovesAtRoot = 24;
constexpr int VexorMovesInside = 6;
// This is XORed into the key at Best-Reply minimising nodes. Their move list holds every
// opponent's moves, so it differs from that of a natural or maximising node on the same position,
// and the salt keeps their table entries apart.
constexpr uint64_t MinNodeSalt = 0x9E3779B97F4A7C15ull;
constexpr int NodesBetweenClockReads = 16;

// The ordering bands, highest first, are the hash move, captures, queen promotions, killers and
// then history, which NoteCutoff caps at HistoryLimit so that it stays below the killers.
constexpr int HashMoveOrder = 1 << 30;
constexpr int CaptureOrder = 1 << 28;
constexpr int PromotionOrder = 1 << 27;
constexpr int KillerOrder = 1 << 26;
constexpr int HistoryLimit = 1 << 24;

// This range runs up to StateStalemated, while InPlay stops at StateNoCastling, so turn passing
// can count a side that InPlay does not.
bool ReceivesTurns(const TPosition& position, int colour) {
    const int state = position.SideState[colour];
    return state >= StateBothWings && state <= StateStalemated;
}

// The side after `colour` that receives turns, as turn passing finds it; -1 when none.
int NextReceiver(const TPosition& position, int colour) {
    // The steps wrap modulo 4, so colour 3 looks at 0, 1 and 2 in that order and never returns
    // itself.
    for (int step = 1; step < 4; ++step) {
        const int other = (colour + step) % 4;
        if (ReceivesTurns(position, other)) return other;
    }
    return -1;
}

// What a Vexor of `colour` would freeze from each cell: the opponents' pieces (kings aside) on the
// cell's freeze line. Built from the pieces, since far fewer pieces stand on the cube than a Vexor has
// targets.
using TFreezeGains = std::array<int16_t, CellCount>;

// Each opponent piece adds 10 + value / 10 to every cell it can be frozen from: a piece of value
// 500 adds 60 and a pawn adds 20, and pieces on a shared line add up. A partner's pieces are
// skipped in a cooperative game, and the table is refilled on each call.
void FreezeGainsFor(const TPosition& position, int colour, TFreezeGains& gains) {
    gains.fill(0);
    for (int other = 0; other < 4; ++other) {
        if (other == colour || (position.Cooperative && other == AllyOf(colour))) continue;
        position.Pieces[other].ForEach([&](int cell) {
            const int kind = KindOf(position.At(cell));
            if (kind == KindKing) return;
            const TCellLines& lines = LinesOf(cell);
            for (int i = 0; i < lines.FrozenFromCount; ++i)
                gains[lines.FrozenFrom[i]] =
                    static_cast<int16_t>(gains[lines.FrozenFrom[i]] + 10 + KindValue[kind] / 10);
        });
    }
}

// The core's filter for one side's moves: a Vexor's quiet target stays only when it freezes more than
// the Vexor's cell does now, or when it is the hash move or a killer.
struct TVexorFilter {
    // These refer to GenerateFor's locals, so the filter is used only while that call lists moves;
    // HashMove may be null, but Killers is always set.
    const TFreezeGains& Gains;
    const TPly* HashMove;
    const std::array<TPly, 2>* Killers;

    // The gain is negative when the Vexor would freeze less at `to` than where it stands.
    int Gain(int from, int to) const { return Gains[to] - Gains[from]; }
    // This is static and takes the filter through void*, so the core can call it as a plain
    // function pointer with a context. Moves by other pieces, and Vexor moves onto occupied cells,
    // pass untouched.
    static bool Keep(const void* context, const TPosition& position, int from, int to) {
        const auto& filter = *static_cast<const TVexorFilter*>(context);
        if (KindOf(position.At(from)) != KindVexor || position.At(to) != NoPiece) return true;
        const TPly move = TPly::Move(from, to);
        if ((filter.HashMove && *filter.HashMove == move) || (*filter.Killers)[0] == move ||
            (*filter.Killers)[1] == move)
            return true;
        return filter.Gain(from, to) > 0;
    }
};

bool IsCapture(const TPosition& position, const TPly& ply, int mover) {
    const int target = position.At(ply.To);
    return target != NoPiece && ColourOf(target) != mover; // a castling move lands on its own rook
}

// The sort is stable, so moves of equal score keep the generator's order; it is used where every
// move gets searched.
void SortBestFirst(std::vector<TSearcher::TMoveEntry>& moves) {
    std::stable_sort(moves.begin(), moves.end(), [](auto& a, auto& b) { return a.Score > b.Score; });
}

// Brings the best of the moves from `index` on to `index`, keeping the others in their order: most
// nodes end after their first few moves, so sorting the whole list would be wasted.
void PickNext(std::vector<TSearcher::TMoveEntry>& moves, std::size_t index) {
    std::size_t best = index;
    for (std::size_t i = index + 1; i < moves.size(); ++i)
        if (moves[i].Score > moves[best].Score) best = i;
    // The rotation shifts the skipped entries up by one, so scores 5, 9, 7 picked at index 0
    // become 9, 5, 7. The strict > keeps the earliest of equal scores.
    if (best != index) std::rotate(moves.begin() + index, moves.begin() + best, moves.begin() + best + 1);
}

} // namespace

// With only two colours left the game is a plain duel, and the natural alpha-beta tree is used.
bool FreeForAll(const TPosition& position) {
    if (position.Cooperative) return false;
    int inPlay = 0;
    for (int colour = 0; colour < 4; ++colour) inPlay += InPlay(position, colour);
    return inPlay >= 3;
}

// Picks a legal ply by a random index; when there is none, it returns false and leaves `ply` as it
// was.
bool RandomPly(const TPosition& position, std::mt19937_64& random, TPly& ply) {
    auto list = std::make_unique<TPlyList>();
    ListLegalPlies(position, *list);
    if (list->Empty()) return false;
    ply = (*list)[static_cast<int>(random() % static_cast<uint64_t>(list->Size()))];
    return true;
}

TSearcher::TSearcher(int tableBits)
    : Table(tableBits), History(std::size_t(CellCount) * CellCount), Killers(MaxPly + MaxQuiesceDepth + 2),
      MoveLists(MaxPly + MaxQuiesceDepth + 2), Scratch(std::make_unique<TPlyList>()),
      FreezeGains(std::make_unique<std::array<int16_t, CellCount>>()) {}

TSearcher::~TSearcher() = default;

// These are the maximising colours: the root, and its partner in a team game.
bool TSearcher::Friend(int colour) const {
    return colour == Root || (Team && colour == AllyOf(Root));
}

// Stopped stays set until the next Search. Only every 16th node count reads the stop flag and the
// clock, and callers raise Nodes before calling.
bool TSearcher::TimeUp() {
    if (Stopped) return true;
    if (Nodes % NodesBetweenClockReads != 0) return false;
    const bool stopFlag = Limits.Stop && Limits.Stop->load(std::memory_order_relaxed);
    const auto elapsed = std::chrono::steady_clock::now() - Started;
    if (stopFlag || elapsed >= std::chrono::milliseconds(Limits.TimeMs)) Stopped = true;
    return Stopped;
}

// Every node scores from the root's side, so minimising nodes minimise this same number.
int TSearcher::Evaluate(const TPosition& position) const {
    return EvaluateFor(position, Root);
}

// The game decided for the root: a won game, a drawn one, or the root (with its partner) out of play.
// Faster wins score higher and slower losses score higher.
bool TSearcher::Terminal(const TPosition& position, int ply, int& score) const {
    const int own = position.SideState[Root];
    const int partner = Team ? int{position.SideState[AllyOf(Root)]} : int{StateAbsent};
    // In a finished game, a win for the root or its partner at ply 3 scores MateScore - 3, which
    // is above a win found at ply 5.
    if (position.Status == StatusOver) {
        if (own == StateWon || partner == StateWon)
            score = MateScore - ply;
        else if (own == StateDraw || partner == StateDraw)
            score = 0;
        else
            score = -MateScore + ply;
        return true;
    }
    // A running game is decided for the root only once neither it nor its partner is in play.
    if (InPlay(position, Root) || (Team && InPlay(position, AllyOf(Root)))) return false;
    score = -MateScore + ply;
    return true;
}

void TSearcher::GenerateFor(const TPosition& position, int mover, int ply, const TPly* hashMove,
                            bool capturesOnly, std::vector<TMoveEntry>& out) {
    const TPosition* from = &position;
    TPosition turned;
    // The mover need not be the side to move, because Best-Reply nodes generate for every opponent
    // and for the root out of turn. So the core lists the moves from a copy whose Status names the
    // mover's side.
    if (position.ColourToMove() != mover) {
        turned = position;
        turned.Status = static_cast<int8_t>(SideOfColour(mover));
        from = &turned;
    }
    // Every Vexor reaches the whole middle cross: hundreds of moves, of which only those that freeze
    // something are worth a look, and only the best few of those. All are kept when the side is in
    // check (a Vexor may block it) or when nothing else is left.
    const bool keepAllVexorMoves = position.InCheck[mover];
    // Vexors never take, and one without moves left does not lift: then nobody asks for the gains.
    if (!capturesOnly && position.VexorMovesLeft[mover] > 0) FreezeGainsFor(position, mover, *FreezeGains);
    const TVexorFilter vexors{*FreezeGains, hashMove, &Killers[ply]};
    // When the filtered listing reports failure or leaves nothing, the full list is taken, so a
    // side whose only moves are Vexor moves without gain still has moves.
    if (capturesOnly)
        ListLegalCaptures(*from, *Scratch);
    else if (keepAllVexorMoves)
        ListLegalPlies(*from, *Scratch);
    else if (!ListLegalPlies(*from, *Scratch, TTargetFilter{&TVexorFilter::Keep, &vexors}) ||
             Scratch->Empty())
        ListLegalPlies(*from, *Scratch);
    // `out` may already hold another mover's entries, so the candidate indices and the compaction
    // below start from here.
    const std::size_t first = out.size();
    VexorCandidates.clear();
    for (const TPly& move : *Scratch) {
        if (move.Kind != PlyKind::Move) continue;
        const int piece = position.At(move.From);
        const int kind = KindOf(piece);
        const bool capture = IsCapture(position, move, mover);
        const bool queening = move.Promotion == KindQueen;
        if (capturesOnly && !capture && !queening) continue;
        int order = 0;
        if (hashMove && move == *hashMove) {
            order = HashMoveOrder;
        } else if (capture) {
            const int victim = position.At(move.To);
            // Taking a Vexor costs the taker too.
            int gain = KindValue[KindOf(victim)] - (KindOf(victim) == KindVexor ? KindValue[kind] : 0);
            if (KindOf(victim) == KindKing) gain = 5000;
            // For example, a pawn (100) taking a 950 piece orders at CaptureOrder + 15200 - 12. A
            // 350 piece taking a Vexor has gain 110 - 350 = -240 and sorts below quiet moves,
            // whose history is never negative.
            order = gain >= 0 ? CaptureOrder + gain * 16 - KindValue[kind] / 8 : gain;
        } else if (queening) {
            order = PromotionOrder;
        } else if (move.Promotion >= 0) {
            order = -HistoryLimit; // a lesser piece than the queen is rarely better
        } else if (Killers[ply][0] == move) {
            order = KillerOrder + 1;
        } else if (Killers[ply][1] == move) {
            order = KillerOrder;
        } else {
            order = History[std::size_t(move.From) * CellCount + move.To];
        }
        // Only moves below the killer band earn the bonus or a candidate slot, so the hash move
        // and the killers are never dropped. Each unit of gain is worth 64 order points.
        if (kind == KindVexor && order < KillerOrder) {
            const int gain = vexors.Gain(move.From, move.To);
            if (gain > 0 && !keepAllVexorMoves) VexorCandidates.push_back({gain, out.size()});
            order += gain * 64;
        }
        out.push_back({move, static_cast<int8_t>(mover), order});
    }
    const int keep = ply == 0 ? VexorMovesAtRoot : VexorMovesInside;
    // For example, 30 freezing candidates at ply 2 keep 6.
    if (static_cast<int>(VexorCandidates.size()) > keep) {
        // Only the `keep` best freezing moves stay; the rest are marked and dropped in place.
        std::nth_element(VexorCandidates.begin(), VexorCandidates.begin() + keep, VexorCandidates.end(),
                         [](auto& a, auto& b) { return a.first > b.first; });
        // Kind Resign only marks the losers, since every entry pushed above has kind Move.
        for (auto it = VexorCandidates.begin() + keep; it != VexorCandidates.end(); ++it)
            out[it->second].Ply.Kind = PlyKind::Resign;
        std::size_t write = first;
        for (std::size_t read = first; read < out.size(); ++read)
            if (out[read].Ply.Kind == PlyKind::Move) out[write++] = out[read];
        out.resize(write);
    }
}

void TSearcher::Generate(const TPosition& position, int ply, std::initializer_list<int> movers,
                         const TPly* hashMove, bool capturesOnly, std::vector<TMoveEntry>& out) {
    out.clear();
    for (int mover : movers) GenerateFor(position, mover, ply, hashMove, capturesOnly, out);
}

void TSearcher::NoteCutoff(const TMoveEntry& move, const TPosition& position, int ply, int depth) {
    // Only quiet moves become killers or gain history.
    if (IsCapture(position, move.Ply, move.Mover) || move.Ply.Promotion >= 0) return;
    // A move that is already first is not shifted in again, so a repeated cutoff does not fill
    // both slots with it.
    if (!(Killers[ply][0] == move.Ply)) {
        Killers[ply][1] = Killers[ply][0];
        Killers[ply][0] = move.Ply;
    }
    int& history = History[std::size_t(move.Ply.From) * CellCount + move.Ply.To];
    // Deeper cutoffs weigh more: one at depth 4 adds 16.
    history = std::min(HistoryLimit, history + depth * depth);
}

int TSearcher::Quiesce(const TPosition& position, int ply, int alpha, int beta, int qDepth) {
    ++Nodes;
    // Returning 0 here does no harm, because every caller checks Stopped and drops the value.
    if (TimeUp()) return 0;
    int score = 0;
    if (Terminal(position, ply, score)) return score;
    const int mover = position.ColourToMove();
    const int standPat = Evaluate(position);
    if (mover < 0 || qDepth >= MaxQuiesceDepth || ply >= MaxPly + MaxQuiesceDepth) return standPat;
    const bool maximising = Friend(mover);
    // Standing pat means the mover may decline every capture, so the evaluation bounds the result
    // from its side.
    if (maximising) {
        if (standPat >= beta) return standPat;
        alpha = std::max(alpha, standPat);
    } else {
        if (standPat <= alpha) return standPat;
        beta = std::min(beta, standPat);
    }
    // Children run at ply + 1, so this list is not overwritten while it is walked.
    std::vector<TMoveEntry>& moves = MoveLists[ply];
    Generate(position, ply, {mover}, nullptr, true, moves);
    int best = standPat;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        PickNext(moves, i);
        TPosition child = position;
        MakePly(child, moves[i].Ply);
        const int value = Quiesce(child, ply + 1, alpha, beta, qDepth + 1);
        if (Stopped) return 0;
        if (maximising ? value > best : value < best) best = value;
        if (maximising)
            alpha = std::max(alpha, value);
        else
            beta = std::min(beta, value);
        if (alpha >= beta) break;
    }
    return best;
}

int TSearcher::Node(const TPosition& position, int depth, int ply, int alpha, int beta, TNode kind) {
    int score = 0;
    // Decided games are scored before the depth test, so they count as mates even at the horizon.
    if (Terminal(position, ply, score)) return score;
    if (depth <= 0 || ply >= MaxPly) return Quiesce(position, ply, alpha, beta, 0);
    // Nodes are counted only after the hand-off, since Quiesce counts its own.
    ++Nodes;
    if (TimeUp()) return 0;

    const uint64_t key = position.Key() ^ (kind == TNode::BestReplyMin ? MinNodeSalt : 0);
    const TTableEntry* entry = Table.Probe(key);
    TPly hashMove;
    const bool haveHashMove = entry && entry->HasMove;
    if (haveHashMove) hashMove = entry->Move;
    // A stored result is reused only from an equal or deeper search, and a bound only when it
    // already settles this window.
    if (entry && entry->Depth >= depth) {
        const int stored = TTransTable::FromStored(entry->Score, ply);
        if (entry->Bound == TBound::Exact || (entry->Bound == TBound::Lower && stored >= beta) ||
            (entry->Bound == TBound::Upper && stored <= alpha))
            return stored;
    }

    std::vector<TMoveEntry>& moves = MoveLists[ply];
    bool maximising = true;
    // GenerateFor appends, so the list is cleared first; each entry keeps its own mover.
    if (kind == TNode::BestReplyMin) {
        maximising = false;
        moves.clear();
        for (int other = 0; other < 4; ++other)
            if (other != Root && InPlay(position, other))
                GenerateFor(position, other, ply, haveHashMove ? &hashMove : nullptr, false, moves);
    } else {
        const int mover = kind == TNode::BestReplyMax ? Root : position.ColourToMove();
        if (mover < 0) return Evaluate(position);
        maximising = Friend(mover);
        Generate(position, ply, {mover}, haveHashMove ? &hashMove : nullptr, false, moves);
    }

    if (moves.empty()) {
        // A side without pieces that still receives turns (stalemated among three or more) passes;
        // in Best-Reply Search the root moves again when no opponent can.
        TPosition passed = position;
        if (kind == TNode::Natural) {
            const int next = NextReceiver(position, position.ColourToMove());
            if (next < 0) return Evaluate(position);
            passed.Status = static_cast<int8_t>(SideOfColour(next));
            return Node(passed, depth - 1, ply + 1, alpha, beta, kind);
        }
        if (kind == TNode::BestReplyMin) {
            passed.Status = static_cast<int8_t>(SideOfColour(Root));
            return Node(passed, depth - 1, ply + 1, alpha, beta, TNode::BestReplyMax);
        }
        return Evaluate(position);
    }

    const int alphaAtStart = alpha, betaAtStart = beta;
    int best = maximising ? -Infinity : Infinity;
    int bestIndex = -1;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        PickNext(moves, i);
        const TMoveEntry move = moves[i];
        TPosition child = position;
        // This is needed at Best-Reply minimising nodes, whose moves belong to colours other than
        // the one Status names.
        if (child.ColourToMove() != move.Mover) child.Status = static_cast<int8_t>(SideOfColour(move.Mover));
        MakePly(child, move.Ply);
        TNode childKind = TNode::Natural;
        if (kind == TNode::BestReplyMax) childKind = TNode::BestReplyMin;
        if (kind == TNode::BestReplyMin) {
            childKind = TNode::BestReplyMax;
            // After an opponent's reply the turn goes straight back to the root, as long as the
            // game runs and the root is in play.
            if (child.Status != StatusOver && InPlay(child, Root))
                child.Status = static_cast<int8_t>(SideOfColour(Root));
        }
        // Late quiet moves are first searched a ply shallower, and again in full only if they surprise.
        const bool reduce = depth >= 3 && i >= 3 && move.Score < KillerOrder && move.Ply.Promotion < 0;
        // For example, at depth 5 the fourth and later quiet moves are tried at depth 3, and they
        // are searched again at depth 4 only if the value beats alpha (maximising) or undercuts
        // beta.
        int value = Node(child, depth - 1 - (reduce ? 1 : 0), ply + 1, alpha, beta, childKind);
        if (reduce && !Stopped && (maximising ? value > alpha : value < beta))
            value = Node(child, depth - 1, ply + 1, alpha, beta, childKind);
        if (Stopped) return 0;
        if (maximising ? value > best : value < best) {
            best = value;
            bestIndex = static_cast<int>(i);
        }
        if (maximising)
            alpha = std::max(alpha, value);
        else
            beta = std::min(beta, value);
        if (alpha >= beta) {
            NoteCutoff(move, position, ply, depth);
            break;
        }
    }
    // When every child fails low the result is an upper bound, and a cutoff gives a lower bound.
    const TBound bound = best <= alphaAtStart  ? TBound::Upper
                         : best >= betaAtStart ? TBound::Lower
                                               : TBound::Exact;
    Table.Store(key, depth, ply, best, bound, bestIndex >= 0 ? &moves[bestIndex].Ply : nullptr);
    return best;
}

std::array<int, 4> TSearcher::MaxN(const TPosition& position, int depth, int ply) {
    ++Nodes;
    std::array<int, 4> values{};
    // The clock is read on leaves too: most nodes are leaves, and the reading counts nodes.
    const bool timeUp = TimeUp();
    // Leaves are a game over, a spent depth, the ply cap or a time-up. The strengths are computed
    // once and shared by all four evaluations.
    if (position.Status == StatusOver || depth <= 0 || ply >= MaxPly || timeUp) {
        const std::array<int, 4> strengths = ColourStrengths(position);
        for (int colour = 0; colour < 4; ++colour) {
            // A win scores MateScore - ply and a draw 0, while a colour out of play, or one that
            // is not a winner of a finished game, scores -MateScore + ply.
            const int state = position.SideState[colour];
            if (state == StateWon)
                values[colour] = MateScore - ply;
            else if (state == StateDraw)
                values[colour] = 0;
            else if (!InPlay(position, colour))
                values[colour] = -MateScore + ply;
            else if (position.Status == StatusOver)
                values[colour] = -MateScore + ply;
            else
                values[colour] = EvaluateFor(position, colour, strengths);
        }
        return values;
    }
    const int mover = position.ColourToMove();
    std::vector<TMoveEntry>& moves = MoveLists[ply];
    Generate(position, ply, {mover}, nullptr, false, moves);
    SortBestFirst(moves);
    // A side without moves passes to the next receiver one ply deeper; with no receiver, the
    // position is scored as a leaf.
    if (moves.empty()) {
        TPosition passed = position;
        const int next = NextReceiver(position, mover);
        if (next < 0) return MaxN(position, 0, ply);
        passed.Status = static_cast<int8_t>(SideOfColour(next));
        return MaxN(passed, depth - 1, ply + 1);
    }
    const std::vector<TMoveEntry> own = moves; // the deeper plies reuse the list
    bool first = true;
    for (const TMoveEntry& move : own) {
        TPosition child = position;
        MakePly(child, move.Ply);
        const std::array<int, 4> childValues = MaxN(child, depth - 1, ply + 1);
        if (Stopped) break;
        // The mover keeps the child best for itself. The first child is taken whatever its values,
        // and ties keep the earlier, better-ordered move.
        if (first || childValues[mover] > values[mover]) values = childValues;
        first = false;
    }
    return values;
}

TSearchResult TSearcher::Search(const TPosition& position, const TSearchLimits& limits) {
    Started = std::chrono::steady_clock::now();
    Limits = limits;
    Stopped = false;
    Nodes = 0;
    Random.seed(limits.Seed);
    TSearchResult result;
    Root = position.ColourToMove();
    // With no side to move or a finished game, Search returns the default result, which has no
    // move.
    if (Root < 0 || position.Status == StatusOver) return result;
    Team = position.Cooperative;
    const bool freeForAll = FreeForAll(position);
    BestReply = freeForAll && limits.Multi == TMultiAlgorithm::BestReply;
    const bool maxN = freeForAll && limits.Multi == TMultiAlgorithm::MaxN;
    // The table, history and killers start empty, so nothing carries over from one Search call to
    // the next.
    Table.Clear();
    std::fill(History.begin(), History.end(), 0);
    for (auto& killers : Killers) killers = {};

    std::vector<TMoveEntry> rootMoves;
    Generate(position, 0, {Root}, nullptr, false, rootMoves);
    SortBestFirst(rootMoves);
    if (rootMoves.empty()) return result;
    result.HasMove = true;
    // The first move in order is the answer until an iteration finds a better one, so a move is
    // returned even if the first iteration is cut.
    result.Best = rootMoves.front().Ply;
    std::vector<int> noise(rootMoves.size(), 0);
    // Each root move gets one fixed offset in -Noise..Noise for the whole search; with Noise 80
    // this is Random() % 161 - 80.
    if (limits.Noise > 0)
        for (int& n : noise) n = static_cast<int>(Random() % (2 * limits.Noise + 1)) - limits.Noise;
    std::vector<int> order(rootMoves.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);

    const auto budget = std::chrono::milliseconds(limits.TimeMs);
    // At least depth 1 runs, even when MaxDepth is below 1.
    for (int depth = 1; depth <= std::max(1, limits.MaxDepth); ++depth) {
        int alpha = -Infinity;
        int bestScore = -Infinity;
        int bestIndex = -1;
        std::vector<std::pair<int, int>> scored; // the next iteration tries the best first
        for (int index : order) {
            TPosition child = position;
            MakePly(child, rootMoves[index].Ply);
            int value;
            if (maxN) {
                // MaxN returns all four values, and the root keeps its own.
                value = MaxN(child, depth - 1, 1)[Root];
            } else {
                const TNode kind = BestReply ? TNode::BestReplyMin : TNode::Natural;
                // With randomness every root move gets its own score; otherwise only the best counts.
                const int lower = limits.Noise > 0 ? -Infinity : alpha;
                value = Node(child, depth - 1, 1, lower, Infinity, kind);
            }
            if (Stopped) break;
            value += noise[index];
            scored.emplace_back(value, index);
            if (value > bestScore) {
                bestScore = value;
                bestIndex = index;
            }
            alpha = std::max(alpha, value);
        }
        // A cut iteration still counts when it has looked at the previous best first.
        if (bestIndex >= 0 && (!Stopped || bestIndex == order.front() || bestScore > result.Score)) {
            result.Best = rootMoves[bestIndex].Ply;
            result.Score = bestScore;
        }
        if (Stopped) break;
        result.Depth = depth;
        std::stable_sort(scored.begin(), scored.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < scored.size(); ++i) order[i] = scored[i].second;
        // A score above MateBound, or a single root move, ends the deepening.
        if (bestScore > MateBound || rootMoves.size() == 1) break;
        // Another iteration costs several times this one: do not start what cannot finish.
        if (std::chrono::steady_clock::now() - Started > budget / 3) break;
    }
    result.Nodes = Nodes;
    result.ElapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Started)
            .count();
    return result;
}

} // namespace cubrix::search

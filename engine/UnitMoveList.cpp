/*
 * Lists, plays and counts moves on a TGame in one of two ways. One goes through the rules core on
 * a TPosition. The other, used when ReferenceRules is set (and by Perft for server games), clicks
 * pieces on a scratch copy and reads the marks. Either way a move is made by MakeListedMove: two
 * ClickCell calls with the host swapped for a TChoosingHost, so that the promotion prompt returns
 * the move's kind. Scratch copies and Perft children run with SetHost(nullptr).
 */
#include "UnitMoveList.h"

#include <algorithm>

namespace cubrix {

namespace {

// Answers the promotion question with a fixed choice and passes everything else on.
class TChoosingHost : public TGameHost {
  public:
    TChoosingHost(TGameHost& inner, int kind) : Inner(inner), Kind(kind) {}
    // This is the default host's formula with Kind in place of 2; for example, side 3 and kind 4
    // give 11.
    int ChoosePromotion(int side) override { return (side - 2) * 7 + Kind; }
    void PlayMoveSound() override { Inner.PlayMoveSound(); }
    void ShowError(const std::string& text) override { Inner.ShowError(text); }
    void StorePosition() override { Inner.StorePosition(); }
    void RefreshView() override { Inner.RefreshView(); }
    void ShowCellHint(int l, int c, int r, int code, bool lift) override {
        Inner.ShowCellHint(l, c, r, code, lift);
    }

  private:
    TGameHost& Inner;
    int Kind;
};

// The literal path, kept as the oracle of the differential tests: the cells a first click on `from`
// marks as moves, with nothing lifted before.
std::vector<TCoord> MarkedTargets(TGame& scratch, const TCoord& from) {
    std::vector<TCoord> targets;
    scratch.ClearMarks();
    scratch.PieceLifted = false;
    scratch.ClickCell(from.Level, from.Col, from.Row);
    // A castling mark is a move only when the king itself lifted.
    if (!scratch.PieceLifted || scratch.Status != scratch.GuardSide) return targets;
    if (scratch.Mode == ModeServer && scratch.Status != scratch.MySide) return targets;
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r)
                if (scratch.GetMark(l, c, r) == 2) targets.push_back({l, c, r});
    return targets;
}
// Two clicks on the boards for a move known to be listed.
void MakeListedMove(TGame& game, const TBoardMove& move) {
    // The game's host is saved here and restored after the two clicks, so the chooser lives only
    // for this move. The chooser forwards everything except the promotion answer to GetHost().
    TGameHost* original = game.CurrentHost();
    // -1 means no promotion was requested, and Queen then answers any prompt.
    TChoosingHost chooser(game.GetHost(), move.Promotion == -1 ? KindQueen : move.Promotion);
    game.SetHost(&chooser);
    game.ClearMarks();
    game.PieceLifted = false;
    game.ClickCell(move.From.Level, move.From.Col, move.From.Row);
    game.ClickCell(move.To.Level, move.To.Col, move.To.Row);
    game.SetHost(original);
}
} // namespace

std::string MoveToText(const TBoardMove& move) {
    return PlyToText(TPly::Move(CellIndex(move.From), CellIndex(move.To), move.Promotion));
}

std::optional<std::string> MoveFromText(const std::string& text, TBoardMove& move) {
    TPly ply = TPly::Move(0, 0);
    // These words are refused here, so no board move is ever built from them.
    if (text == "resign" || text == "draw")
        return "malformed move \"" + text + "\" (expected FROM-TO such as I:e2-I:e3)";
    if (auto error = PlyFromText(text, ply)) return error;
    // A parse error returns earlier and leaves move untouched.
    move = {CoordOf(ply.From), CoordOf(ply.To), ply.Promotion};
    return std::nullopt;
}

namespace {
// The boards refuse every move while a server game waits for another player's side.
bool OnlyOthersMayMove(const TGame& game) {
    return game.Mode == ModeServer && game.Status != game.MySide;
}
TBoardMove BoardMoveOf(int from, int to, int promotion) {
    return {CoordOf(from), CoordOf(to), promotion};
}
} // namespace

namespace {
// The literal path: every piece of the side to move clicked on a scratch copy.
std::vector<TBoardMove> ListBoardMovesByClicks(const TGame& game) {
    std::vector<TBoardMove> moves;
    // A copy keeps the clicks off the caller's game. One scratch serves every piece because
    // MarkedTargets clears the marks and the lift before each click.
    TGame scratch = game;
    scratch.SetHost(nullptr);
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r) {
                if (!TGame::OfSide(game.Status, game.Cells[l][c][r].Piece)) continue;
                for (const TCoord& to : MarkedTargets(scratch, {l, c, r})) {
                    // WouldPromote is asked while the piece is still lifted on the scratch; a
                    // promoting target is listed once for each kind from KindQueen to KindPawn.
                    if (scratch.WouldPromote(to.Level, to.Col, to.Row)) {
                        for (int kind = KindQueen; kind <= KindPawn; ++kind)
                            moves.push_back({{l, c, r}, to, kind});
                    } else {
                        moves.push_back({{l, c, r}, to, -1});
                    }
                }
            }
    return moves;
}

uint64_t PerftByClicks(const TGame& game, int depth) {
    // Depth 0 counts the position itself as one leaf; depth 1 is just the list size and makes no
    // copies.
    if (depth <= 0) return 1;
    const std::vector<TBoardMove> moves = ListBoardMovesByClicks(game);
    if (depth == 1) return moves.size();
    uint64_t total = 0;
    for (const TBoardMove& move : moves) {
        // Each move is made on a fresh copy with a null host, so the parent stays unchanged for
        // the next move.
        TGame child = game;
        child.SetHost(nullptr);
        MakeListedMove(child, move);
        total += PerftByClicks(child, depth - 1);
    }
    return total;
}
} // namespace

std::vector<TBoardMove> ListBoardMoves(const TGame& game) {
    std::vector<TBoardMove> moves;
    // No moves are listed when Status is not a side number.
    if (!IsSideNumber(game.Status)) return moves;
    // The reference path comes before the server check because MarkedTargets makes that check
    // itself.
    if (game.ReferenceRules) return ListBoardMovesByClicks(game);
    if (OnlyOthersMayMove(game)) return moves;
    const TPosition position = game.ToPosition();
    // ForEachLegalTarget yields cell indices, and each one is turned back into coordinates.
    ForEachLegalTarget(position, [&](int from, int to) {
        if (PromotesOn(position, from, to)) {
            for (int kind = KindQueen; kind <= KindPawn; ++kind) moves.push_back(BoardMoveOf(from, to, kind));
        } else {
            moves.push_back(BoardMoveOf(from, to, -1));
        }
    });
    return moves;
}

std::optional<std::string> PlayBoardMove(TGame& game, const TBoardMove& move) {
    if (game.ReferenceRules) {
        TGame scratch = game;
        scratch.SetHost(nullptr);
        // Marks are listed only for a piece of the side to move on a cell inside the cube;
        // anything else yields no targets and so the illegal-move error.
        const std::vector<TCoord> targets = IsSideNumber(game.Status) && InCube(move.From) &&
                                                    TGame::OfSide(game.Status, game.PieceAt(move.From))
                                                ? MarkedTargets(scratch, move.From)
                                                : std::vector<TCoord>{};
        if (std::find(targets.begin(), targets.end(), move.To) == targets.end())
            return "illegal move " + MoveToText(move);
        // A promotion kind on a move that does not promote is refused. A -1 on a promoting move is
        // accepted and is answered with Queen in MakeListedMove.
        if (!scratch.WouldPromote(move.To.Level, move.To.Col, move.To.Row) && move.Promotion != -1)
            return "move " + MoveToText(move) + " does not promote";
        MakeListedMove(game, move);
        return std::nullopt;
    }
    if (!InCube(move.From) || !InCube(move.To) || !IsSideNumber(game.Status) || OnlyOthersMayMove(game))
        return "illegal move " + MoveToText(move);
    const TPosition position = game.ToPosition();
    // Legality is tested with promotion -1; the move's kind only answers the host when the clicks
    // promote.
    const TPly ply = TPly::Move(CellIndex(move.From), CellIndex(move.To), -1);
    if (!IsLegalPly(position, ply)) return "illegal move " + MoveToText(move);
    if (!PromotesOn(position, ply.From, ply.To) && move.Promotion != -1)
        return "move " + MoveToText(move) + " does not promote";
    MakeListedMove(game, move);
    return std::nullopt;
}

uint64_t Perft(const TGame& game, int depth) {
    if (depth <= 0) return 1;
    // Server games are counted by clicks, so the MySide check in MarkedTargets applies at every
    // depth.
    if (game.ReferenceRules || game.Mode == ModeServer) return PerftByClicks(game, depth);
    return PerftPositions(game.ToPosition(), depth);
}

} // namespace cubrix

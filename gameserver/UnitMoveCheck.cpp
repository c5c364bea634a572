// The store check on the rules engine. The game is loaded as a local game (Mode 2, no host) so that the
// engine's own click protocol, end of move and turn passing run exactly as in the players' programs.
#include "UnitMoveCheck.h"

#include "UnitGame.h"
#include "UnitProtocolCodes.h"
#include "core/CoreTypes.h"

#include <algorithm>
#include <vector>

namespace cubrix::server {

namespace {

constexpr int DrawBits[4] = {128, 64, 32, 16};
const char* const SideNames[6] = {"", "", "White", "Black", "Yellow", "Brown"};

// The piece codes by the rules core's cell index.
using TBoardCodes = std::array<int, CellCount>;

void ApplyOptions(TGame& game, const TGameSetup& setup) {
    game.Mode = 2; // the rules as in a local game: no server side, no player seat
    game.ShowVexorMoves = (setup.Param & protocol::OptionShowVexorMoves) != 0;
    game.MoveToFrozen = (setup.Param & protocol::OptionMoveToFrozen) != 0;
    game.Cooperative = (setup.Param & protocol::OptionCooperative) != 0;
}

// The game at `previous`, read back and re-evaluated as the players' programs read it.
std::optional<std::string> LoadGame(const TSnapshot& previous, const TGameSetup& setup, TGame& game) {
    ApplyOptions(game, setup);
    game.ClearPieces();
    if (auto error = game.ReadSnapshot(previous)) return "the stored position cannot be read: " + *error;
    if (!IsSideNumber(game.Status)) return std::string("the game is over");
    game.MySide = game.Status;
    return std::nullopt;
}

TBoardCodes BoardOf(const TGame& game) {
    TBoardCodes codes{};
    for (int level = 0; level < CubeSize; ++level)
        for (int col = 0; col < CubeSize; ++col)
            for (int row = 0; row < CubeSize; ++row)
                codes[CellIndex(level, col, row)] = game.Cells[level][col][row].Piece;
    return codes;
}

// The submitted levels; they passed the format check, so each has 81 codes, row by row.
TBoardCodes BoardOf(const TSnapshot& position) {
    TBoardCodes codes{};
    for (int level = 0; level < CubeSize; ++level) {
        std::array<int, CubeSize * CubeSize> levelCodes{};
        int count = 0;
        levelCodes.fill(NoPiece);
        ParseLevelText(position.Levels[static_cast<std::size_t>(level)], levelCodes, count);
        for (int i = 0; i < CubeSize * CubeSize; ++i)
            codes[CellIndex(level, i % CubeSize, i / CubeSize)] = levelCodes[static_cast<std::size_t>(i)];
    }
    return codes;
}

// What an action made of the game, against the submitted record.
enum class TMatch { Position, Exact };
std::optional<TMatch> Compare(const TGame& played, const TSnapshot& wanted, const TStoredRecord& submitted) {
    if (played.WriteSnapshot() != wanted) return std::nullopt;
    if (played.MoveText != submitted.MoveText || played.LastMover != submitted.LastMover)
        return TMatch::Position;
    return TMatch::Exact;
}

std::string Mismatch(const TGame& played, const TStoredRecord& submitted) {
    if (played.MoveText != submitted.MoveText)
        return "the move text is not the engine's \"" + played.MoveText + "\"";
    return "last mover " + std::to_string(submitted.LastMover) + " is not the side that acted (" +
           std::to_string(played.LastMover) + ")";
}

// Answers the promotion question with a fixed kind.
class TPromotionChoice : public TGameHost {
  public:
    explicit TPromotionChoice(int kind) : Kind(kind) {}
    int ChoosePromotion(int side) override { return (side - 2) * 7 + Kind; }

  private:
    int Kind;
};

// The game with the piece on `from` lifted by a first click (nothing lifted before), as the move list
// lifts it, and the cells it marks as moves.
std::vector<TCoord> LiftPiece(TGame& game, const TCoord& from) {
    game.ClearMarks();
    game.PieceLifted = false;
    game.ClickCell(from.Level, from.Col, from.Row);
    std::vector<TCoord> targets;
    if (!game.PieceLifted || game.Status != game.GuardSide) return targets;
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r)
                if (game.GetMark(l, c, r) == 2) targets.push_back({l, c, r});
    return targets;
}

class TMoveSearch {
  public:
    TMoveSearch(const TGame& base, const TSnapshot& wanted, const TStoredRecord& submitted)
        : Base(base), Wanted(wanted), Submitted(submitted), Before(BoardOf(base)), After(BoardOf(wanted)) {}

    // Nothing when a move gives the submitted record; otherwise the reason.
    std::optional<std::string> Run() {
        const int side = Base.Status;
        std::vector<int> changed;
        bool sideLeft = false;
        for (int cell = 0; cell < CellCount; ++cell) {
            if (Before[cell] != After[cell]) changed.push_back(cell);
            if (TGame::OfSide(side, After[cell])) sideLeft = true;
        }
        if (changed.empty()) return std::string("no piece moved");
        // The moving piece always leaves its cell: the candidates start from the side's changed cells.
        std::vector<int> froms;
        for (int cell : changed)
            if (TGame::OfSide(side, Before[cell])) froms.push_back(cell);
        if (froms.empty()) return std::string("no piece of the side to move left its cell");
        // Only the mover's own stalemate takes all its pieces off; then every move has to be tried.
        const int moverState = Wanted.SideState[static_cast<std::size_t>(side - 2)];
        if (!sideLeft && moverState != StateStalemated && moverState != StateMated)
            return std::string("every piece of the side to move is gone without its stalemate");
        for (int from : froms) {
            TGame lifted = Base;
            for (const TCoord& to : LiftPiece(lifted, CoordOf(from))) {
                if (sideLeft && !Plausible(side, CellIndex(to))) continue;
                if (Try(lifted, to)) return Result();
            }
        }
        if (Found) return Result();
        return "no legal move of " + std::string(SideNames[side]) + " gives this position";
    }

  private:
    // Without a stalemate of the mover itself (which takes all its pieces off), the target ends up
    // holding a piece of the mover, or is emptied by a Vexor taken with the mover, or is the rook's cell
    // of a castling.
    bool Plausible(int side, int cell) const {
        if (Before[cell] == After[cell]) return false;
        if (TGame::OfSide(side, After[cell])) return true;
        if (After[cell] == NoPiece && TGame::IsVexor(Before[cell])) return true;
        return TGame::OfSide(side, Before[cell]) && KindOf(Before[cell]) == KindRook;
    }

    // The second click onto `to`, once per promotion choice when the pawn promotes there.
    bool Try(const TGame& lifted, const TCoord& to) {
        const bool promotes = lifted.WouldPromote(to.Level, to.Col, to.Row);
        for (int kind = promotes ? KindQueen : -1; kind <= (promotes ? KindPawn : -1); ++kind) {
            TGame played = lifted;
            TPromotionChoice choice(kind < 0 ? KindQueen : kind);
            played.SetHost(&choice);
            played.ClickCell(to.Level, to.Col, to.Row);
            played.SetHost(nullptr);
            const auto match = Compare(played, Wanted, Submitted);
            if (!match) continue;
            if (*match == TMatch::Exact) {
                Found = true;
                Reason.reset();
                return true;
            }
            if (!Found) Reason = Mismatch(played, Submitted);
            Found = true;
        }
        return false;
    }

    std::optional<std::string> Result() const { return Reason; }

    const TGame& Base;
    const TSnapshot& Wanted;
    const TStoredRecord& Submitted;
    const TBoardCodes Before, After;
    bool Found = false;
    std::optional<std::string> Reason;
};

} // namespace

TStoredRecord RecordOf(const TGame& game) {
    return {game.WriteSnapshot(), game.LastMover, game.MoveText};
}

TStoredRecord StartRecord(const TGameSetup& setup) {
    TGame game;
    ApplyOptions(game, setup);
    TGameOptions options;
    for (std::size_t side = 0; side < 4; ++side) options.Sides[side] = setup.Sides[side];
    options.Sides[0] = true;
    options.VexorMoves = setup.VexorMoves;
    options.ShowVexorMoves = game.ShowVexorMoves;
    options.MoveToFrozen = game.MoveToFrozen;
    options.Cooperative = game.Cooperative;
    game.NewGame(options);
    TStoredRecord record;
    record.Position = game.WriteSnapshot();
    record.LastMover = 1;
    return record;
}

std::optional<std::string> CheckStart(const TGameSetup& setup, const TStoredRecord& submitted) {
    const TStoredRecord start = StartRecord(setup);
    if (submitted.Position != start.Position)
        return std::string("the start record is not the start position of the game's options");
    if (submitted.LastMover != 1) return std::string("the start record's last mover is not 1");
    if (!submitted.MoveText.empty()) return std::string("the start record has a move text");
    return std::nullopt;
}

std::optional<std::string> CheckStore(const TSnapshot& previous, const TGameSetup& setup,
                                      const TStoredRecord& submitted) {
    TGame base;
    if (auto error = LoadGame(previous, setup, base)) return error;
    const int side = base.Status;
    const TSnapshot& wanted = submitted.Position;
    const int bit = DrawBits[side - 2];

    // A draw offer of this turn is made first; the engine keeps the turn with the same side unless the
    // offer ends the game at once.
    if ((wanted.DrawOffers & bit) != 0 && (base.DrawOffers & bit) == 0) {
        base.OfferDraw();
        if (base.Status == StatusOver) {
            // The engine builds no move text for an offer: the position carries whatever text the
            // program last built, so only the position is compared.
            if (base.WriteSnapshot() != wanted) return std::string("not the drawn position of the offer");
            return std::nullopt;
        }
    }
    if (wanted.Status == side && wanted.SideState == base.SideState &&
        BoardOf(base) == BoardOf(submitted.Position))
        return std::string(
            "nothing was played: a draw offer is stored with the move or resignation after it");

    if (submitted.MoveText == "RESING") {
        TGame played = base;
        played.Resign();
        const auto match = Compare(played, wanted, submitted);
        if (!match) return "not the position of " + std::string(SideNames[side]) + " resigning";
        if (*match == TMatch::Position) return Mismatch(played, submitted);
        return std::nullopt;
    }
    return TMoveSearch(base, wanted, submitted).Run();
}

std::optional<std::string> ResignRecord(const TSnapshot& previous, const TGameSetup& setup,
                                        TStoredRecord& out) {
    TGame game;
    if (auto error = LoadGame(previous, setup, game)) return error;
    game.Resign();
    out = RecordOf(game);
    return std::nullopt;
}

} // namespace cubrix::server

#include "UnitMoveList.h"

#include <algorithm>

namespace cubrix {

namespace {
constexpr char PromotionLetters[] = "??QRBNP"; // by kind

// Answers the promotion question with a fixed choice and passes everything else on.
class TChoosingHost : public TGameHost {
  public:
    TChoosingHost(TGameHost& inner, int kind) : Inner(inner), Kind(kind) {}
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

// The cells a first click on `from` marks as moves, with nothing lifted before.
std::vector<TCoord> MarkedTargets(TGame& scratch, const TCoord& from) {
    std::vector<TCoord> targets;
    scratch.ClearMarks();
    scratch.PieceLifted = false;
    scratch.ClickCell(from.Level, from.Col, from.Row);
    // A castling mark is a move only when the king itself lifted.
    if (!scratch.PieceLifted || scratch.Status != scratch.GuardSide) return targets;
    if (scratch.Mode == 1 && scratch.Status != scratch.MySide) return targets;
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r)
                if (scratch.GetMark(l, c, r) == 2) targets.push_back({l, c, r});
    return targets;
}
// Two clicks on the boards for a move known to be listed.
void MakeListedMove(TGame& game, const TBoardMove& move) {
    TGameHost* original = game.CurrentHost();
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
    std::string text = SquareText(move.From) + "-" + SquareText(move.To);
    if (move.Promotion >= KindQueen && move.Promotion <= KindPawn) {
        text += '=';
        text += PromotionLetters[move.Promotion];
    }
    return text;
}

std::optional<std::string> MoveFromText(const std::string& text, TBoardMove& move) {
    std::string body = text;
    move.Promotion = -1;
    const auto equals = body.find('=');
    if (equals != std::string::npos) {
        const std::string suffix = body.substr(equals + 1);
        const std::string letters = "QRBNP";
        if (suffix.size() != 1 || letters.find(suffix[0]) == std::string::npos)
            return "bad promotion suffix in \"" + text + "\" (use =Q, =R, =B, =N or =P)";
        move.Promotion = KindQueen + static_cast<int>(letters.find(suffix[0]));
        body = body.substr(0, equals);
    }
    const auto dash = body.find('-');
    if (dash == std::string::npos || !ParseSquare(body.substr(0, dash), move.From) ||
        !ParseSquare(body.substr(dash + 1), move.To))
        return "malformed move \"" + text + "\" (expected FROM-TO such as I:e2-I:e3)";
    return std::nullopt;
}

std::vector<TBoardMove> ListBoardMoves(const TGame& game) {
    std::vector<TBoardMove> moves;
    if (!IsSideNumber(game.Status)) return moves;
    TGame scratch = game;
    scratch.SetHost(nullptr);
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r) {
                if (!TGame::OfSide(game.Status, game.Cells[l][c][r].Piece)) continue;
                for (const TCoord& to : MarkedTargets(scratch, {l, c, r})) {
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

std::optional<std::string> PlayBoardMove(TGame& game, const TBoardMove& move) {
    TGame scratch = game;
    scratch.SetHost(nullptr);
    const std::vector<TCoord> targets =
        IsSideNumber(game.Status) && TGame::OfSide(game.Status, game.PieceAt(move.From))
            ? MarkedTargets(scratch, move.From)
            : std::vector<TCoord>{};
    if (std::find(targets.begin(), targets.end(), move.To) == targets.end())
        return "illegal move " + MoveToText(move);
    const bool promotes = scratch.WouldPromote(move.To.Level, move.To.Col, move.To.Row);
    if (!promotes && move.Promotion != -1) return "move " + MoveToText(move) + " does not promote";

    MakeListedMove(game, move);
    return std::nullopt;
}

uint64_t Perft(const TGame& game, int depth) {
    if (depth <= 0) return 1;
    const std::vector<TBoardMove> moves = ListBoardMoves(game);
    if (depth == 1) return moves.size();
    uint64_t total = 0;
    for (const TBoardMove& move : moves) {
        TGame child = game;
        child.SetHost(nullptr);
        MakeListedMove(child, move);
        total += Perft(child, depth - 1);
    }
    return total;
}

} // namespace cubrix

// The text form of a ply: FROM-TO with a promotion suffix, or "resign" / "draw".
#include "Rules.h"

namespace cubrix {

namespace {
// Indexed by kind and read only for KindQueen..KindPawn, so the first two slots are never used.
// The order matches the letters PlyFromText reads.
constexpr char PromotionLetters[] = "??QRBNP"; // by kind
}

std::string PlyToText(const TPly& ply) {
    if (ply.Kind == PlyKind::Resign) return "resign";
    if (ply.Kind == PlyKind::OfferDraw) return "draw";
    std::string text = SquareText(CoordOf(ply.From)) + "-" + SquareText(CoordOf(ply.To));
    // A Promotion outside the letter range, such as -1, adds no suffix.
    if (ply.Promotion >= KindQueen && ply.Promotion <= KindPawn) {
        text += '=';
        text += PromotionLetters[ply.Promotion];
    }
    return text;
}

// Returns nullopt on success and an error text otherwise; ply is written only on success. A suffix
// letter maps back through its index: "=N" is the fourth letter, so promotion is KindQueen + 3.
// The text is split at its first '=' and first '-'.
std::optional<std::string> PlyFromText(const std::string& text, TPly& ply) {
    if (text == "resign") {
        ply = TPly::Resign();
        return std::nullopt;
    }
    if (text == "draw") {
        ply = TPly::OfferDraw();
        return std::nullopt;
    }
    std::string body = text;
    int promotion = -1;
    const auto equals = body.find('=');
    if (equals != std::string::npos) {
        const std::string suffix = body.substr(equals + 1);
        const std::string letters = "QRBNP";
        if (suffix.size() != 1 || letters.find(suffix[0]) == std::string::npos)
            return "bad promotion suffix in \"" + text + "\" (use =Q, =R, =B, =N or =P)";
        promotion = KindQueen + static_cast<int>(letters.find(suffix[0]));
        body = body.substr(0, equals);
    }
    TCoord from, to;
    const auto dash = body.find('-');
    if (dash == std::string::npos || !ParseSquare(body.substr(0, dash), from) ||
        !ParseSquare(body.substr(dash + 1), to))
        return "malformed move \"" + text + "\" (expected FROM-TO such as I:e2-I:e3)";
    ply = TPly::Move(CellIndex(from), CellIndex(to), promotion);
    return std::nullopt;
}

} // namespace cubrix

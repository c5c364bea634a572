// Level texts and position snapshots: the one format in which positions are stored and exchanged.
#include "UnitGame.h"

#include <charconv>

namespace cubrix {

namespace {
constexpr int CellsPerLevel = 81;

// The pieces of a level text: split at "|", spaces removed, empty pieces skipped.
template <class Each> std::optional<std::string> ForEachPiece(const std::string& text, Each&& each) {
    std::string piece;
    int index = 0;
    auto flush = [&]() -> std::optional<std::string> {
        if (piece.empty()) return std::nullopt;
        if (index >= CellsPerLevel) return "level text has more than 81 cells";
        int value = 0;
        const char* first = piece.data();
        const char* last = first + piece.size();
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last)
            return "level text: cell " + std::to_string(index + 1) + " is not a number: \"" + piece + "\"";
        if (value < NoPiece || value >= PieceCount)
            return "level text: cell " + std::to_string(index + 1) + " holds " + piece +
                   ", outside the piece codes -1..27";
        each(index++, value);
        piece.clear();
        return std::nullopt;
    };
    for (char ch : text) {
        if (ch == ' ') continue;
        if (ch == '|') {
            if (auto error = flush()) return error;
        } else {
            piece += ch;
        }
    }
    return flush();
}
} // namespace

std::optional<std::string> ParseLevelText(const std::string& text, std::array<int, 81>& codes, int& count) {
    count = 0;
    return ForEachPiece(text, [&](int index, int value) {
        codes[index] = value;
        count = index + 1;
    });
}

std::string TGame::LevelToText(int level) const {
    std::string text;
    text.reserve(CellsPerLevel * 3);
    for (int i = 0; i < CellsPerLevel; ++i) {
        text += std::to_string(Cells[level][i % 9][i / 9].Piece);
        text += '|';
    }
    return text;
}

std::optional<std::string> TGame::LevelFromText(int level, const std::string& text) {
    return ForEachPiece(text,
                        [&](int index, int value) { Cells[level][index % 9][index / 9].Piece = value; });
}

TSnapshot TGame::WriteSnapshot() const {
    TSnapshot s;
    s.Status = Status;
    s.SideState = SideState;
    s.VexorMovesLeft = VexorMovesLeft;
    s.EnPassant = EnPassant;
    s.DrawOffers = DrawOffers;
    for (int level = 0; level < CubeSize; ++level) s.Levels[level] = LevelToText(level);
    return s;
}

std::vector<std::string> SnapshotFieldTexts(const TSnapshot& s) {
    std::vector<std::string> fields{std::to_string(s.Status)};
    fields.reserve(23);
    for (int v : s.SideState) fields.push_back(std::to_string(v));
    for (int v : s.VexorMovesLeft) fields.push_back(std::to_string(v));
    for (int v : s.EnPassant) fields.push_back(std::to_string(v));
    fields.push_back(std::to_string(s.DrawOffers));
    fields.insert(fields.end(), s.Levels.begin(), s.Levels.end());
    return fields;
}

std::optional<std::string> TGame::ApplySnapshot(const TSnapshot& s) {
    static const char* const Names[4] = {"white", "black", "yellow", "brown"};
    auto outside = [](const std::string& field, int value, int low, int high) -> std::optional<std::string> {
        if (value >= low && value <= high) return std::nullopt;
        return field + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
               std::to_string(high);
    };
    if (auto e = outside("status", s.Status, 1, 6)) return e;
    for (int i = 0; i < 4; ++i) {
        if (auto e = outside(std::string("state_") + Names[i], s.SideState[i], 1, 10)) return e;
        if (auto e = outside(std::string("vexor_") + Names[i], s.VexorMovesLeft[i], 0, 9)) return e;
        if (auto e = outside(std::string("pawn_") + Names[i], s.EnPassant[i], -1, 17)) return e;
    }
    if (s.DrawOffers < 0 || (s.DrawOffers & ~0xF0) != 0)
        return "draw is " + std::to_string(s.DrawOffers) + ", not a sum of the offer bits 128, 64, 32, 16";
    std::array<std::array<int, 81>, 9> codes;
    std::array<int, 9> counts{};
    for (int level = 0; level < CubeSize; ++level) {
        codes[level].fill(NoPiece);
        if (auto e = ParseLevelText(s.Levels[level], codes[level], counts[level]))
            return "level_" + std::to_string(level + 1) + ": " + *e;
    }

    ClearMarks();
    PieceLifted = false;
    Status = s.Status;
    SideState = s.SideState;
    VexorMovesLeft = s.VexorMovesLeft;
    EnPassant = s.EnPassant;
    DrawOffers = s.DrawOffers;
    for (int level = 0; level < CubeSize; ++level)
        for (int i = 0; i < counts[level]; ++i) Cells[level][i % 9][i / 9].Piece = codes[level][i];
    // The loaded position is evaluated with its own frozen cells, not those of the position shown before.
    ComputeFrozen();
    return std::nullopt;
}

std::optional<std::string> TGame::ReadSnapshot(const TSnapshot& snapshot) {
    if (auto error = ApplySnapshot(snapshot)) return error;
    FinishMove(false, false);
    return std::nullopt;
}

} // namespace cubrix

// Level texts and position snapshots: the one format in which positions are stored and exchanged.
#include "UnitGame.h"
#include "UnitSnapshotCodec.h"

namespace cubrix {

namespace {
constexpr int CellsPerLevel = 81;
} // namespace

std::string TGame::LevelToText(int level) const {
    std::string text;
    text.reserve(CellsPerLevel * 3);
    for (int i = 0; i < CellsPerLevel; ++i) {
        // Cell i is column i % 9, row i / 9; for example, i = 10 is column 1, row 1. Each code is
        // followed by '|'.
        text += std::to_string(Cells[level][i % 9][i / 9].Piece);
        text += '|';
    }
    return text;
}

std::optional<std::string> TGame::LevelFromText(int level, const std::string& text) {
    std::array<int, CellsPerLevel> codes;
    int count = 0;
    const std::optional<std::string> error = ParseLevelText(text, codes, count);
    // Cells after count keep their previous pieces.
    for (int i = 0; i < count; ++i) Cells[level][i % 9][i / 9].Piece = codes[i]; // also those before an error
    return error;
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
    std::vector<std::string> fields;
    fields.reserve(SnapshotFieldCount);
    ForEachSnapshotField(s, [&](const TSnapshotField&, const auto& value) {
        if constexpr (IsNumberValue<decltype(value)>)
            fields.push_back(std::to_string(value));
        else
            fields.push_back(value);
    });
    return fields;
}

std::optional<std::string> TGame::ApplySnapshot(const TSnapshot& s) {
    // Both checks run before any field changes, so a rejected snapshot leaves the game as it was.
    if (auto e = CheckSnapshotNumbers(s)) return e;
    TSnapshotLevels codes;
    std::array<int, 9> counts{};
    if (auto e = ParseSnapshotLevels(s, codes, counts)) return e;

    // The marks and the lifted piece belong to the old position, so they are dropped.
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
    // SettlePosition runs only after a successful apply; ApplySnapshot alone leaves it out.
    SettlePosition();
    return std::nullopt;
}

} // namespace cubrix

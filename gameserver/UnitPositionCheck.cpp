#include "UnitPositionCheck.h"

namespace cubrix::server {

namespace {
constexpr int CellsPerLevel = 81, LastPieceCode = 27;
constexpr std::size_t MaxMoveText = 100;
} // namespace

bool ValidLevelText(const std::string& text) {
    std::size_t i = 0;
    for (int cell = 0; cell < CellsPerLevel; ++cell) {
        bool negative = false;
        if (i < text.size() && text[i] == '-') {
            negative = true;
            ++i;
        }
        int value = 0, digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 3) {
            value = value * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || i >= text.size() || text[i] != '|') return false;
        ++i;
        if (negative ? value != 1 : value > LastPieceCode) return false;
    }
    return i == text.size();
}

TStoredRecord ReadStoredRecord(const TRequest& r) {
    TStoredRecord record;
    TPosition& p = record.Position;
    p.Status = static_cast<int>(r.Int(5, 2, 6));
    for (int side = 0; side < 4; ++side) {
        p.States[static_cast<std::size_t>(side)] = static_cast<int>(r.Int(6 + side, 1, 10));
        p.Vexors[static_cast<std::size_t>(side)] = static_cast<int>(r.Int(10 + side, 0, 9));
        p.Pawns[static_cast<std::size_t>(side)] = static_cast<int>(r.Int(14 + side, -1, 17));
    }
    p.Draw = static_cast<int>(r.Int(18, 0, 240));
    if ((p.Draw & ~0xF0) != 0) throw TRefusal(TResult::RequestError, "unknown draw offer bits");
    for (int level = 0; level < 9; ++level) {
        const std::string& text = r.Text(19 + level);
        if (!ValidLevelText(text)) throw TRefusal(TResult::RequestError, "malformed level text");
        p.Levels[static_cast<std::size_t>(level)] = text;
    }
    record.LastMover = static_cast<int>(r.Int(28, 1, 5));
    record.MoveText = r.Text(29);
    if (record.MoveText.size() > MaxMoveText) throw TRefusal(TResult::RequestError, "move text too long");
    for (unsigned char c : record.MoveText)
        if (c < 0x20 || c == 0x7F)
            throw TRefusal(TResult::RequestError, "control character in the move text");
    return record;
}

} // namespace cubrix::server

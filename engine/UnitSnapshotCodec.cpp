/*
 * Defines the table of snapshot fields with their kinds and ranges, and validates and parses
 * snapshots against it. ForEachPiece splits a level text into at most 81 piece codes; in the exact
 * form, ExactLevelText must accept the text first. CheckSnapshotNumbers tests the number fields
 * against Low..High, or against the offer bits for the draw field. Errors report the first
 * failure, and level errors carry their level_N name.
 */
#include "UnitSnapshotCodec.h"

#include <cctype>
#include <charconv>

namespace cubrix {

namespace {
constexpr int CellsPerLevel = 81;

// One field to a line, as a table reads.
// clang-format off
constexpr std::array<TSnapshotField, SnapshotFieldCount> Fields = {{
    {"status", TSnapshotField::Number, 1, 6},
    {"state_white", TSnapshotField::Number, 1, 10},
    {"state_black", TSnapshotField::Number, 1, 10},
    {"state_yellow", TSnapshotField::Number, 1, 10},
    {"state_brown", TSnapshotField::Number, 1, 10},
    {"vexor_white", TSnapshotField::Number, 0, 9},
    {"vexor_black", TSnapshotField::Number, 0, 9},
    {"vexor_yellow", TSnapshotField::Number, 0, 9},
    {"vexor_brown", TSnapshotField::Number, 0, 9},
    {"pawn_white", TSnapshotField::Number, -1, 17},
    {"pawn_black", TSnapshotField::Number, -1, 17},
    {"pawn_yellow", TSnapshotField::Number, -1, 17},
    {"pawn_brown", TSnapshotField::Number, -1, 17},
    {"draw", TSnapshotField::DrawBits, 0, 240},
    {"level_1", TSnapshotField::LevelText},
    {"level_2", TSnapshotField::LevelText},
    {"level_3", TSnapshotField::LevelText},
    {"level_4", TSnapshotField::LevelText},
    {"level_5", TSnapshotField::LevelText},
    {"level_6", TSnapshotField::LevelText},
    {"level_7", TSnapshotField::LevelText},
    {"level_8", TSnapshotField::LevelText},
    {"level_9", TSnapshotField::LevelText},
}};
// clang-format on

// The pieces of a level text: split at "|", spaces removed, empty pieces skipped.
template <class Each> std::optional<std::string> ForEachPiece(const std::string& text, Each&& each) {
    std::string piece;
    int index = 0;
    // A piece becomes a code only at a '|' or at the end of the text, so a final code without '|'
    // still counts and "||" adds nothing. The whole piece must be a number; for example, "1a"
    // fails because end stops short of last.
    auto flush = [&]() -> std::optional<std::string> {
        if (piece.empty()) return std::nullopt;
        // This check comes before parsing, so an 82nd piece fails even when it is not a number.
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
        // index counts only non-empty pieces, so the cell number in an error skips the empty ones.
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

// The game server's form: exactly 81 codes, each followed by "|"; a code is -1 or 0..27 in at most three
// digits, with no sign other than that of -1 and no spaces.
bool ExactLevelText(const std::string& text) {
    std::size_t i = 0;
    for (int cell = 0; cell < CellsPerLevel; ++cell) {
        bool negative = false;
        if (i < text.size() && text[i] == '-') {
            negative = true;
            ++i;
        }
        int value = 0, digits = 0;
        // At most three digits are read. A fourth digit then stands where '|' is expected, so
        // "0007|" fails.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 3) {
            value = value * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || i >= text.size() || text[i] != '|') return false;
        ++i;
        // A minus sign stands only for -1: "-0|" and "-2|" fail, as does any value from PieceCount
        // up.
        if (negative ? value != 1 : value >= PieceCount) return false;
    }
    // Nothing may follow the 81st '|'.
    return i == text.size();
}
} // namespace

const std::array<TSnapshotField, SnapshotFieldCount>& SnapshotFields() {
    return Fields;
}

std::string UpperName(const TSnapshotField& field) {
    std::string name(field.Name);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string SnapshotColumnList(std::string_view prefix) {
    std::string list;
    for (const TSnapshotField& field : Fields) {
        if (!list.empty()) list += ", ";
        list.append(prefix).append(field.Name);
    }
    return list;
}

std::optional<std::string> CheckSnapshotNumbers(const TSnapshot& snapshot) {
    std::optional<std::string> error;
    ForEachSnapshotField(snapshot, [&](const TSnapshotField& field, const auto& value) {
        if constexpr (IsNumberValue<decltype(value)>) {
            // Only the first failing field is reported; later fields are skipped.
            if (error) return;
            if (field.Kind == TSnapshotField::DrawBits) {
                // A draw value passes only as a sum of the bits in 0xF0; for example, 144 is 128 +
                // 16. Zero passes too. Low and High are not used here.
                if (value < 0 || (value & ~0xF0) != 0)
                    error = std::string(field.Name) + " is " + std::to_string(value) +
                            ", not a sum of the offer bits 128, 64, 32, 16";
            } else if (value < field.Low || value > field.High) {
                error = std::string(field.Name) + " is " + std::to_string(value) + ", outside " +
                        std::to_string(field.Low) + ".." + std::to_string(field.High);
            }
        }
    });
    return error;
}

std::optional<std::string> ParseLevelText(const std::string& text, std::array<int, 81>& codes, int& count,
                                          TLevelTextForm form) {
    // count is reset even when the exact form fails, so callers then see zero codes.
    count = 0;
    if (form == TLevelTextForm::Exact && !ExactLevelText(text))
        return "level text is not 81 piece codes -1..27, each followed by \"|\"";
    return ForEachPiece(text, [&](int index, int value) {
        codes[index] = value;
        // count is the last stored index plus one, so after an error it holds the number of codes
        // read before it.
        count = index + 1;
    });
}

std::optional<std::string> ParseLevelText(const std::string& text, std::array<int, 81>& codes, int& count) {
    return ParseLevelText(text, codes, count, TLevelTextForm::Lenient);
}

std::optional<std::string> ParseSnapshotLevels(const TSnapshot& snapshot, TSnapshotLevels& codes,
                                               std::array<int, 9>& counts) {
    for (int level = 0; level < 9; ++level) {
        // Each level is prefilled with NoPiece, so cells past a short text read as empty in codes.
        // The first bad level stops the loop, and the later levels are neither filled nor counted.
        codes[level].fill(NoPiece);
        if (auto e = ParseLevelText(snapshot.Levels[level], codes[level], counts[level]))
            return "level_" + std::to_string(level + 1) + ": " + *e;
    }
    return std::nullopt;
}

std::optional<std::string> CheckSnapshot(const TSnapshot& snapshot) {
    if (auto e = CheckSnapshotNumbers(snapshot)) return e;
    TSnapshotLevels codes;
    std::array<int, 9> counts{};
    // The codes are parsed only to find errors and are then dropped.
    return ParseSnapshotLevels(snapshot, codes, counts);
}

} // namespace cubrix

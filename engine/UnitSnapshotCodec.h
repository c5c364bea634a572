#pragma once
// The one codec of a position snapshot. Every format that carries positions — the program's database
// columns, cubrix-cli's position file, the game server's request parameters, records and tables, and the
// database generator — names the snapshot's fields from this table and reads level texts with this grammar.
#include "UnitGame.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace cubrix {

struct TSnapshotField {
    enum TKind { Number, DrawBits, LevelText };
    std::string_view Name; // the column and file key; the server's records use it in capitals
    TKind Kind = Number;
    int Low = 0, High = 0; // the values a Number field may hold
};

inline constexpr int SnapshotFieldCount = 23;

// status, state_white … state_brown, vexor_white …, pawn_white …, draw, level_1 … level_9: the order of
// a stored record on the wire and of the database columns.
const std::array<TSnapshotField, SnapshotFieldCount>& SnapshotFields();

// The field's name in capitals, as the server's records carry it ("STATE_WHITE", "LEVEL_1").
std::string UpperName(const TSnapshotField& field);

// True for the value type of a number field (or the draw bits) in ForEachSnapshotField's visits.
template <class Value> inline constexpr bool IsNumberValue = std::is_same_v<std::decay_t<Value>, int>;

// The fields' names in table order, each with `prefix`, separated by ", " (select lists, inserts, binds).
std::string SnapshotColumnList(std::string_view prefix);

// Calls visit(field, value) for every field in table order; value is the snapshot's int for a number or
// the draw bits and its std::string for a level text (const when the snapshot is).
template <class Snapshot, class Visit> void ForEachSnapshotField(Snapshot& snapshot, Visit&& visit) {
    const auto& fields = SnapshotFields();
    std::size_t i = 0;
    visit(fields[i++], snapshot.Status);
    for (auto& value : snapshot.SideState) visit(fields[i++], value);
    for (auto& value : snapshot.VexorMovesLeft) visit(fields[i++], value);
    for (auto& value : snapshot.EnPassant) visit(fields[i++], value);
    visit(fields[i++], snapshot.DrawOffers);
    for (auto& value : snapshot.Levels) visit(fields[i++], value);
}

// Nothing when the number fields hold values the rules know; otherwise which field is wrong and why.
std::optional<std::string> CheckSnapshotNumbers(const TSnapshot& snapshot);

// How a level text is read. Lenient (the program's files and databases): spaces are ignored, empty pieces
// skipped, and fewer than 81 cells leave the rest unread. Exact (what the game server accepts): exactly 81
// codes, each -1..27 written without spaces in at most three digits and followed by "|", nothing else.
enum class TLevelTextForm { Lenient, Exact };

std::optional<std::string> ParseLevelText(const std::string& text, std::array<int, 81>& codes, int& count,
                                          TLevelTextForm form);

// The nine level texts of a snapshot read in the lenient form, each level's codes filled with -1 past what
// its text holds; an error names its level ("level_3: ...").
using TSnapshotLevels = std::array<std::array<int, 81>, 9>;
std::optional<std::string> ParseSnapshotLevels(const TSnapshot& snapshot, TSnapshotLevels& codes,
                                               std::array<int, 9>& counts);
// Nothing when the snapshot can be taken over: its numbers in range and every level text readable.
std::optional<std::string> CheckSnapshot(const TSnapshot& snapshot);

} // namespace cubrix

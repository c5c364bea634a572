#include "PositionFile.h"

#include "UnitSnapshotCodec.h"

namespace cubrix::cli {

namespace {
std::optional<std::string> ReadInt(const nlohmann::json& object, const std::string& key, int& out) {
    const auto it = object.find(key);
    if (it == object.end()) return "missing field \"" + key + "\"";
    if (!it->is_number_integer()) return "field \"" + key + "\" must be an integer";
    const auto value = it->get<int64_t>();
    if (value < -1000000 || value > 1000000) return "field \"" + key + "\" is out of range";
    out = static_cast<int>(value);
    return std::nullopt;
}

std::optional<std::string> ReadBool(const nlohmann::json& object, const std::string& key, bool fallback,
                                    bool& out) {
    const auto it = object.find(key);
    out = fallback;
    if (it == object.end()) return std::nullopt;
    if (!it->is_boolean()) return "field \"" + key + "\" must be true or false";
    out = it->get<bool>();
    return std::nullopt;
}
} // namespace

std::optional<std::string> ReadPosition(const std::string& text, TGame& game) {
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded()) return "the position file is not valid JSON";
    if (!object.is_object()) return "the position file must hold one JSON object";

    TSnapshot snapshot;
    std::optional<std::string> error;
    ForEachSnapshotField(snapshot, [&](const TSnapshotField& field, auto& value) {
        if (error) return;
        const std::string key(field.Name);
        if constexpr (IsNumberValue<decltype(value)>) {
            error = ReadInt(object, key, value);
        } else {
            const auto it = object.find(key);
            if (it == object.end())
                error = "missing field \"" + key + "\"";
            else if (!it->is_string())
                error = "field \"" + key + "\" must be a level text";
            else
                value = it->get<std::string>();
        }
    });
    if (error) return error;
    bool vexors = true, freeze = true, cooperative = false;
    if (auto e = ReadBool(object, "vexors", true, vexors)) return e;
    if (auto e = ReadBool(object, "freeze", true, freeze)) return e;
    if (auto e = ReadBool(object, "cooperative", false, cooperative)) return e;

    game.Mode = ModeLocal; // played like a local game: the side to move is the user's
    game.ShowVexorMoves = vexors;
    game.MoveToFrozen = freeze;
    game.Cooperative = cooperative;
    if (auto e = game.ApplySnapshot(snapshot)) return e;
    if (IsSideNumber(game.Status)) game.MySide = game.Status;
    game.SettlePosition();
    // One end of move can take a side's pieces off and so leave another side without a move, which a
    // played game finds at the next move. A written file has no next move: it is read as the rules settle
    // it, so that a position read and written reads back the same. Each further change takes a side out
    // of play, so this ends within four passes; a settled position is left exactly as it was.
    for (int pass = 0; pass < 4; ++pass) {
        TGame settled = game;
        settled.SettlePosition();
        if (settled.WriteSnapshot() == game.WriteSnapshot()) break;
        game = settled;
    }
    return std::nullopt;
}

nlohmann::ordered_json WritePosition(const TGame& game) {
    const TSnapshot s = game.WriteSnapshot();
    nlohmann::ordered_json out;
    ForEachSnapshotField(
        s, [&](const TSnapshotField& field, const auto& value) { out[std::string(field.Name)] = value; });
    out["vexors"] = game.ShowVexorMoves;
    out["freeze"] = game.MoveToFrozen;
    out["cooperative"] = game.Cooperative;
    return out;
}

} // namespace cubrix::cli

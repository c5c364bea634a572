#include "PositionFile.h"

namespace cubrix::cli {

namespace {
const char* const SideNames[4] = {"white", "black", "yellow", "brown"};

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
    if (auto e = ReadInt(object, "status", snapshot.Status)) return e;
    for (int i = 0; i < 4; ++i) {
        if (auto e = ReadInt(object, std::string("state_") + SideNames[i], snapshot.SideState[i])) return e;
        if (auto e = ReadInt(object, std::string("vexor_") + SideNames[i], snapshot.VexorMovesLeft[i]))
            return e;
        if (auto e = ReadInt(object, std::string("pawn_") + SideNames[i], snapshot.EnPassant[i])) return e;
    }
    if (auto e = ReadInt(object, "draw", snapshot.DrawOffers)) return e;
    for (int level = 0; level < CubeSize; ++level) {
        const std::string key = "level_" + std::to_string(level + 1);
        const auto it = object.find(key);
        if (it == object.end()) return "missing field \"" + key + "\"";
        if (!it->is_string()) return "field \"" + key + "\" must be a level text";
        snapshot.Levels[level] = it->get<std::string>();
    }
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
    game.FinishMove(false, false);
    return std::nullopt;
}

nlohmann::ordered_json WritePosition(const TGame& game) {
    const TSnapshot s = game.WriteSnapshot();
    nlohmann::ordered_json out;
    out["status"] = s.Status;
    for (int i = 0; i < 4; ++i) out[std::string("state_") + SideNames[i]] = s.SideState[i];
    for (int i = 0; i < 4; ++i) out[std::string("vexor_") + SideNames[i]] = s.VexorMovesLeft[i];
    for (int i = 0; i < 4; ++i) out[std::string("pawn_") + SideNames[i]] = s.EnPassant[i];
    out["draw"] = s.DrawOffers;
    for (int level = 0; level < CubeSize; ++level)
        out["level_" + std::to_string(level + 1)] = s.Levels[level];
    out["vexors"] = game.ShowVexorMoves;
    out["freeze"] = game.MoveToFrozen;
    out["cooperative"] = game.Cooperative;
    return out;
}

} // namespace cubrix::cli

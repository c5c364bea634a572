/*
 * Keeps an engine game in step with a server game and turns it into request parameters in stored
 * order: the game id, the snapshot field texts, the last mover and the move text. Moves and
 * resignations are played on the engine game first, so each returned list describes the position
 * after the action.
 */
#include "EngineRecords.h"

#include "UnitMoveList.h"

#include <stdexcept>

namespace cubrix::test {

TMirrorGame::TMirrorGame(std::string gameId, const TGameOptions& options) : Id(std::move(gameId)) {
    Game.Mode = 2;
    Game.NewGame(options);
}

std::vector<std::string> TMirrorGame::Params() const {
    std::vector<std::string> p{Id};
    const std::vector<std::string> fields = SnapshotFieldTexts(Game.WriteSnapshot());
    p.insert(p.end(), fields.begin(), fields.end());
    p.push_back(std::to_string(Game.LastMover));
    p.push_back(Game.MoveText);
    return p;
}

std::vector<std::string> TMirrorGame::StartParams() const {
    auto p = Params();
    p[p.size() - 2] = "1";
    p.back().clear();
    return p;
}

std::vector<std::string> TMirrorGame::Move(const std::string& text) {
    TBoardMove move{};
    if (auto error = MoveFromText(text, move)) throw std::runtime_error(*error);
    if (auto error = PlayBoardMove(Game, move)) throw std::runtime_error(*error);
    return Params();
}

std::vector<std::string> TMirrorGame::Resign() {
    Game.Resign();
    return Params();
}

// Element 0 is p4, the game id, so number 5 addresses the status text; at() throws when the number
// falls outside the list.
std::vector<std::string> WithParam(std::vector<std::string> params, int number, const std::string& value) {
    params.at(static_cast<std::size_t>(number - 4)) = value;
    return params;
}

} // namespace cubrix::test

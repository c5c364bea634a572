// Small helpers that build positions square by square and read the engine's answers as square texts.
#pragma once

#include "UnitGame.h"
#include "UnitMoveList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace cubrix::test {

inline TCoord Sq(const std::string& text) {
    TCoord c;
    EXPECT_TRUE(ParseSquare(text, c)) << text;
    return c;
}

// An empty cube with a game running: the listed sides play (state 5: no castling unless asked for).
struct Position {
    TGame game;
    explicit Position(std::vector<int> playing = {White, Black}, int toMove = 2,
                      int state = StateNoCastling) {
        game.Mode = 2;
        game.MoveToFrozen = true;
        game.ShowVexorMoves = true;
        game.Status = toMove;
        game.MySide = toMove;
        for (int colour = 0; colour < 4; ++colour) {
            game.SideState[colour] = StateAbsent;
            game.VexorMovesLeft[colour] = 7;
            game.EnPassant[colour] = -1;
        }
        for (int colour : playing) game.SideState[colour] = state;
        game.ClearPieces();
    }
    Position& Put(const std::string& square, int code) {
        const TCoord c = Sq(square);
        game.SetPiece(c.Level, c.Col, c.Row, code);
        return *this;
    }
    // Recomputes the frozen cells, as the start of a turn does.
    Position& Ready() {
        game.ComputeFrozen();
        return *this;
    }
    int At(const std::string& square) const { return game.PieceAt(Sq(square)); }
};

// The targets one click on the square marks, as square texts in scan order; `lifted` tells whether it lifted.
inline std::vector<std::string> ClickTargets(TGame game, const std::string& square, bool* lifted = nullptr) {
    const TCoord c = Sq(square);
    game.ClearMarks();
    game.PieceLifted = false;
    game.ClickCell(c.Level, c.Col, c.Row);
    if (lifted) *lifted = game.PieceLifted;
    std::vector<std::string> out;
    for (int l = 0; l < CubeSize; ++l)
        for (int col = 0; col < CubeSize; ++col)
            for (int r = 0; r < CubeSize; ++r)
                if (game.GetMark(l, col, r) == 2) out.push_back(SquareText(l, col, r));
    return out;
}

inline bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

inline std::vector<std::string> MoveTexts(const TGame& game) {
    std::vector<std::string> out;
    for (const TBoardMove& m : ListBoardMoves(game)) out.push_back(MoveToText(m));
    std::sort(out.begin(), out.end());
    return out;
}

// Plays "FROM-TO" through the boards; fails the test when the move is refused.
inline void Play(TGame& game, const std::string& text) {
    TBoardMove move;
    ASSERT_FALSE(MoveFromText(text, move).has_value()) << text;
    const auto error = PlayBoardMove(game, move);
    ASSERT_FALSE(error.has_value()) << *error;
}

// Test names from a case's `name` text, for tables of cases.
struct ParamNameFn {
    template <class Info> std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};
inline constexpr ParamNameFn ParamName{};

} // namespace cubrix::test

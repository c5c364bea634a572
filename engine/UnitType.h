// Coordinates, piece codes and the cell record of the 9 x 9 x 9 cube.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cubrix {

constexpr int CubeSize = 9;
constexpr int Middle = 4; // index of the middle planes
constexpr int NoPiece = -1;
constexpr int PieceCount = 28;

struct TCoord {
    int32_t Level = 0;
    int32_t Col = 0;
    int32_t Row = 0;
    friend bool operator==(const TCoord&, const TCoord&) = default;
};

using TMoveCoord = std::vector<TCoord>; // targets a generator returns
using TFigCoord = std::vector<TCoord>;  // lists the rule operations keep while they work

struct TPiecePlace {
    int32_t Piece = NoPiece;
    int32_t Level = 0;
    int32_t Col = 0;
    int32_t Row = 0;
    TCoord Cell() const { return {Level, Col, Row}; }
    friend bool operator==(const TPiecePlace&, const TPiecePlace&) = default;
};

struct TCell {
    int32_t Piece = NoPiece;
    int32_t Mark = 0;               // 0 nothing, 1 the lifted piece, 2 a legal target
    std::array<bool, 4> FrozenBy{}; // by the White, Black, Yellow, Brown Vexors
    friend bool operator==(const TCell&, const TCell&) = default;
};

// Colours: index 0..3 (White, Black, Yellow, Brown); side number = index + 2.
enum Colour : int { White = 0, Black = 1, Yellow = 2, Brown = 3 };
enum Kind : int { KindVexor = 0, KindKing, KindQueen, KindRook, KindBishop, KindKnight, KindPawn };

// Status values of the game.
constexpr int StatusNoGame = 1;
constexpr int StatusOver = 6;
// TGame::Mode: how the program plays the game on the boards.
constexpr int ModeNone = 0;   // not logged in, or the demo
constexpr int ModeServer = 1; // a game of the game server
constexpr int ModeLocal = 2;  // the local game, stored move by move

// Side states.
enum SideStateValue : int {
    StateAbsent = 1,
    StateBothWings = 2,
    StateShortOnly = 3,
    StateLongOnly = 4,
    StateNoCastling = 5,
    StateStalemated = 6,
    StateMated = 7,
    StateDraw = 8,
    StateResigned = 9,
    StateWon = 10,
};

inline constexpr bool InCube(int v) {
    return v >= 0 && v < CubeSize;
}
inline constexpr bool InCube(const TCoord& c) {
    return InCube(c.Level) && InCube(c.Col) && InCube(c.Row);
}
inline constexpr bool IsMiddleCross(int level, int col, int row) {
    return level == Middle || col == Middle || row == Middle;
}
inline constexpr bool IsMiddleCross(const TCoord& c) {
    return IsMiddleCross(c.Level, c.Col, c.Row);
}
inline constexpr bool IsHomeZone(int level, int /*col*/, int row) {
    return (level <= 1 || level >= 7) && (row <= 1 || row >= 7);
}

inline constexpr int ValidCode(int code) {
    return code >= 0 && code < PieceCount;
}
inline constexpr int KindOf(int code) {
    return code % 7;
}
inline constexpr int ColourOf(int code) {
    return code / 7;
}
inline constexpr int SideOfColour(int colour) {
    return colour + 2;
}
inline constexpr int ColourOfSide(int side) {
    return side - 2;
}
inline constexpr int KingCode(int colour) {
    return colour * 7 + KindKing;
}
inline constexpr int CodeOf(int colour, int kind) {
    return colour * 7 + kind;
}
inline constexpr bool IsSideNumber(int side) {
    return side >= 2 && side <= 5;
}
// White with Yellow, Black with Brown.
inline constexpr int AllyOf(int colour) {
    return colour ^ 2;
}

// Notation.
extern const std::array<const char*, 9> LevelNames;
extern const std::array<const char*, PieceCount> PieceShortNames;
constexpr const char* ColumnLetters = "abcdefghi";

std::string LevelName(int level);
char ColumnLetter(int col);
std::string RowNumber(int row);
std::string ShortName(int code);
std::string SquareText(int level, int col, int row);
inline std::string SquareText(const TCoord& c) {
    return SquareText(c.Level, c.Col, c.Row);
}
// Parses "IV:e5"; false when the text is not a square of the cube.
bool ParseSquare(const std::string& text, TCoord& out);

} // namespace cubrix

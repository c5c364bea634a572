/*
 * Turns cube coordinates and piece codes into notation text and parses a square back. Levels are
 * written as the Roman numerals of LevelNames, columns as letters a to i, and rows counted down
 * from 9. For any cell inside the cube, ParseSquare reads SquareText's output back to the same
 * coordinates.
 */
#include "UnitType.h"

namespace cubrix {

const std::array<const char*, 9> LevelNames = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};

const std::array<const char*, PieceCount> PieceShortNames = {
    "Vw", "Kw", "Qw", "Rw", "Bw", "Nw", "Pw", "Vb", "Kb", "Qb", "Rb", "Bb", "Nb", "Pb",
    "Vy", "Ky", "Qy", "Ry", "By", "Ny", "Py", "Vr", "Kr", "Qr", "Rr", "Br", "Nr", "Pr"};

std::string LevelName(int level) {
    return InCube(level) ? LevelNames[level] : std::string();
}
char ColumnLetter(int col) {
    return InCube(col) ? ColumnLetters[col] : '?';
}
std::string RowNumber(int row) {
    // Row index 0 is written "9" and row 8 is written "1".
    return std::to_string(9 - row);
}
std::string ShortName(int code) {
    return ValidCode(code) ? PieceShortNames[code] : std::string();
}

std::string SquareText(int level, int col, int row) {
    return LevelName(level) + ":" + ColumnLetter(col) + RowNumber(row);
}

bool ParseSquare(const std::string& text, TCoord& out) {
    const auto colon = text.find(':');
    // The text must end exactly two characters after the colon, one column letter and one row
    // digit.
    if (colon == std::string::npos || text.size() != colon + 3) return false;
    const std::string level = text.substr(0, colon);
    int levelIndex = -1;
    for (int i = 0; i < CubeSize; ++i)
        if (level == LevelNames[i]) levelIndex = i;
    const char col = text[colon + 1];
    const char row = text[colon + 2];
    if (levelIndex < 0 || col < 'a' || col > 'i' || row < '1' || row > '9') return false;
    // "IV:e5" gives level 3, column 'e' - 'a' = 4 and row 9 - 5 = 4.
    out = {levelIndex, col - 'a', 9 - (row - '0')};
    return true;
}

} // namespace cubrix

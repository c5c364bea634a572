// ImageListGames: the lobby's eight 16 x 16 pictures. 0 green, 1 yellow, 2 blue, 3 grey and 4 red
// ball, 5 blank, 6 the word OFF on red, 7 the word ON on green.
#pragma once

#include <QIcon>

namespace cubrix {

inline constexpr int GameIconCount = 8;
QIcon GameIcon(int index);

} // namespace cubrix

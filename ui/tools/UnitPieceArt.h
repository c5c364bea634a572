// The pictures the program draws for itself: the 28 pieces (30 x 30, index = piece code), the
// upward arrow beside the hint memo and the window icon.
#pragma once

#include <QImage>

namespace cubrix::art {

QImage PiecePicture(int code);
QImage ArrowPicture();
QImage CubePicture();

} // namespace cubrix::art

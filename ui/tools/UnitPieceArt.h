// The pictures the program draws for itself: the 28 pieces (30 x 30, index = piece code), the
// upward arrow beside the hint memo and the window icon.
#pragma once

#include <QImage>

namespace cubrix::art {

// The piece drawn on a `size` x `size` picture (30 is the image list's size).
QImage PiecePicture(int code, int size = 30);
QImage ArrowPicture();
QImage CubePicture();

} // namespace cubrix::art

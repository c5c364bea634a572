// The image lists of the main window: ImageListFigure (the 28 piece pictures, index = piece code)
// and ImageListCubrix (the 22 action icons), and the arrow beside the hint memo.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace cubrix {

const QPixmap& FigurePicture(int code);
// The same piece drawn for `pixels` x `pixels` device pixels, so that a scaled board stays sharp.
QPixmap FigurePicture(int code, int pixels);
QIcon CubrixIcon(int index);
QPixmap ArrowPicture();
QIcon ProgramIcon();

} // namespace cubrix

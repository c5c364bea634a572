/*
 * Supplies the program's pictures from Qt resources: piece pictures by code 0 to 27, action icons,
 * the arrow and the program icon. Pieces at 30 pixels are loaded once. Other sizes are drawn by
 * art::PiecePicture and cached per code and size.
 */
#include "UnitArtwork.h"

#include "UnitPieceArt.h"

#include <QHash>
#include <array>

namespace cubrix {

const QPixmap& FigurePicture(int code) {
    // The array is filled once, on the first call. A code outside 0..27 gets the empty pixmap.
    static const std::array<QPixmap, 28> pictures = [] {
        std::array<QPixmap, 28> list;
        for (int i = 0; i < 28; ++i) list[i] = QPixmap(QStringLiteral(":/art/piece%1.png").arg(i));
        return list;
    }();
    static const QPixmap none;
    return code >= 0 && code < 28 ? pictures[code] : none;
}

QPixmap FigurePicture(int code, int pixels) {
    // At 30 pixels the loaded pictures are used as they are. Invalid codes also take this path and
    // receive the empty pixmap.
    if (pixels == 30 || code < 0 || code >= 28) return FigurePicture(code);
    static QHash<QPair<int, int>, QPixmap> drawn;
    const QPair<int, int> key(code, pixels);
    auto found = drawn.constFind(key);
    if (found != drawn.constEnd()) return *found;
    // After 224 entries the whole cache is emptied rather than pruned.
    if (drawn.size() > 28 * 8) drawn.clear(); // only a few sizes are in use at a time
    return drawn.insert(key, QPixmap::fromImage(art::PiecePicture(code, pixels))).value();
}

QIcon CubrixIcon(int index) {
    return QIcon(QStringLiteral(":/icons/%1.png").arg(index));
}

QPixmap ArrowPicture() {
    return QPixmap(QStringLiteral(":/art/arrow.png"));
}

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/art/cubrix.png"));
}

} // namespace cubrix

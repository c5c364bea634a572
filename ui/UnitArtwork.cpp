#include "UnitArtwork.h"

#include <array>

namespace cubrix {

const QPixmap& FigurePicture(int code) {
    static const std::array<QPixmap, 28> pictures = [] {
        std::array<QPixmap, 28> list;
        for (int i = 0; i < 28; ++i) list[i] = QPixmap(QStringLiteral(":/art/piece%1.png").arg(i));
        return list;
    }();
    static const QPixmap none;
    return code >= 0 && code < 28 ? pictures[code] : none;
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

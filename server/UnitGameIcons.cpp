/*
 * Draws the eight 16 x 16 lobby pictures once, on the first GameIcon call, and returns them by
 * index. An index outside 0..7 gives a null QIcon. Ball, Word and Blank each paint onto a freshly
 * cleared transparent pixmap.
 */
#include "UnitGameIcons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <array>

namespace cubrix {

namespace {

QPixmap Ball(const QColor& colour) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The highlight sits up and left of the centre, lighter there and darker at the rim, so the
    // disc reads as a lit sphere.
    QRadialGradient shade(QPointF(6, 5), 9);
    shade.setColorAt(0, colour.lighter(170));
    shade.setColorAt(1, colour.darker(130));
    painter.setPen(QPen(colour.darker(170), 1));
    painter.setBrush(shade);
    // The 13 px disc is inset by 1.5, so its 1 px outline falls on pixel centres and stays inside
    // the 16 px square.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return picture;
}

QPixmap Word(const QString& text, const QColor& background) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 3, 16, 10), background);
    QFont font(QStringLiteral("DejaVu Sans"));
    // The three-letter OFF gets 7 px type and the two-letter ON gets 8 px, so each word fits the
    // 16 px width.
    font.setPixelSize(text.size() > 2 ? 7 : 8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 3, 16, 10), Qt::AlignCenter, text);
    return picture;
}

QPixmap Blank() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

QIcon GameIcon(int index) {
    // A function-local static is built once, on first use, and C++ makes that initialisation safe
    // against concurrent first calls.
    static const std::array<QIcon, GameIconCount> icons = [] {
        // The order here is the index order that callers and the header rely on.
        return std::array<QIcon, GameIconCount>{QIcon(Ball(QColor(0, 170, 0))),
                                                QIcon(Ball(QColor(235, 200, 0))),
                                                QIcon(Ball(QColor(30, 90, 220))),
                                                QIcon(Ball(QColor(150, 150, 150))),
                                                QIcon(Ball(QColor(210, 20, 20))),
                                                QIcon(Blank()),
                                                QIcon(Word(QStringLiteral("OFF"), QColor(200, 0, 0))),
                                                QIcon(Word(QStringLiteral("ON"), QColor(0, 150, 0)))};
    }();
    return index >= 0 && index < GameIconCount ? icons[index] : QIcon();
}

} // namespace cubrix

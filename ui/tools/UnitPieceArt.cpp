/*
 * Draws the program's pictures with QPainter into transparent, antialiased ARGB images. Each chess
 * outline starts from a shared base plate and adds polygons, ellipses or curves on a 30 x 30 grid.
 * It then merges them with simplified(), so one stroke traces the whole silhouette. PiecePicture
 * splits a code into a side (code / 7, picking one of four styles) and a kind (code % 7). It
 * scales the grid to the requested size and fills and strokes the shape in that side's colours.
 * The arrow and cube are drawn at fixed pixel sizes.
 */
#include "UnitPieceArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace cubrix::art {

namespace {

// Colours for one side: Fill paints the body, Line the outline and the small details.
struct TSideStyle {
    QColor Fill;
    QColor Line;
};

// Light pieces get a dark outline and dark pieces a light one, so that every piece stands out on
// every level colour.
const TSideStyle SideStyles[4] = {
    {QColor(246, 246, 246), QColor(40, 40, 40)}, // White
    {QColor(38, 38, 38), QColor(235, 235, 235)}, // Black
    {QColor(250, 222, 0), QColor(70, 55, 0)},    // Yellow
    {QColor(150, 32, 0), QColor(255, 214, 170)}, // Brown
};

// Closing the subpath joins the last point back to the first, so callers list each corner once.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath Base() {
    QPainterPath path;
    // The plate spans x 6 to 24 and y 23.5 to 27.5; every body below ends on y 23.5 so it sits on
    // the plate's top edge.
    path.addRoundedRect(QRectF(6, 23.5, 18, 4), 1.2, 1.2);
    return path;
}

QPainterPath Pawn() {
    QPainterPath path = Base();
    // A trapezoid 12 wide at the foot (9 to 21) and 7 wide at the neck (11.5 to 18.5), topped by
    // the head.
    path.addPath(Polygon({{11.5, 14}, {18.5, 14}, {21, 23.5}, {9, 23.5}}));
    path.addEllipse(QPointF(15, 10), 4.2, 4.2);
    // Without simplified() the stroke would also draw the inner edges where head, body and plate
    // overlap.
    return path.simplified();
}

// The outlines are coordinate lists laid out by hand, several points to a line.
// clang-format off
QPainterPath Rook() {
    QPainterPath path = Base();
    path.addRect(QRectF(9.5, 11, 11, 12.5));
    // Three merlons with notches 2.5 deep; the lower edge at 11.5 overlaps the tower top at 11, so
    // the merge leaves no seam.
    path.addPath(Polygon({{7.5, 5}, {11, 5}, {11, 7.5}, {13.3, 7.5}, {13.3, 5}, {16.7, 5}, {16.7, 7.5},
                          {19, 7.5}, {19, 5}, {22.5, 5}, {22.5, 11.5}, {7.5, 11.5}}));
    return path.simplified();
}

QPainterPath Bishop() {
    QPainterPath path = Base();
    QPainterPath mitre;
    mitre.moveTo(9.5, 23.5);
    // The two mirrored curves meet in a point at (15, 5.5), under the ball of radius 2 at (15, 4).
    mitre.cubicTo(7, 15, 12, 8, 15, 5.5);
    mitre.cubicTo(18, 8, 23, 15, 20.5, 23.5);
    mitre.closeSubpath();
    path.addPath(mitre);
    path.addEllipse(QPointF(15, 4), 2, 2);
    return path.simplified();
}

QPainterPath Knight() {
    QPainterPath path = Base();
    path.addPath(Polygon({{9, 23.5}, {22.5, 23.5}, {22, 16}, {20.5, 10}, {17.5, 6}, {15.5, 3.5}, {14.5, 6.5},
                          {11.5, 8}, {6.5, 13.5}, {7, 17}, {9.5, 17.5}, {13, 14.5}, {14.5, 15}, {10.5, 20}}));
    return path.simplified();
}

QPainterPath Queen() {
    QPainterPath path = Base();
    path.addPath(Polygon({{8, 23.5}, {5, 9.5}, {10, 15}, {11.5, 6.5}, {15, 14}, {18.5, 6.5}, {20, 15},
                          {25, 9.5}, {22, 23.5}}));
    // Each ball sits one unit above a crown tip, for example (11.5, 5.5) over the tip at (11.5,
    // 6.5), so ball and tip overlap and merge.
    for (const QPointF tip : {QPointF(5, 8.5), QPointF(11.5, 5.5), QPointF(18.5, 5.5), QPointF(25, 8.5)})
        path.addEllipse(tip, 1.8, 1.8);
    return path.simplified();
}
// clang-format on

QPainterPath King() {
    QPainterPath path = Base();
    QPainterPath body;
    body.moveTo(8.5, 23.5);
    body.cubicTo(5, 16, 7.5, 11, 15, 13);
    body.cubicTo(22.5, 11, 25, 16, 21.5, 23.5);
    body.closeSubpath();
    path.addPath(body);
    // The upright runs from y 2 to 13, down to where the two body curves meet.
    path.addRect(QRectF(13.7, 2, 2.6, 11));
    path.addRect(QRectF(10.5, 4.5, 9, 2.6));
    return path.simplified();
}

// The Vexor is no chess piece: a diamond holding a six-armed star, the sign of freezing.
void DrawVexor(QPainter& p, const TSideStyle& style) {
    const QPainterPath diamond = Polygon({{15, 2}, {28, 15}, {15, 28}, {2, 15}});
    p.setPen(QPen(style.Line, 1.4));
    p.setBrush(style.Fill);
    p.drawPath(diamond);
    p.setPen(QPen(style.Line, 1.8, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(15, 15);
    for (int arm = 0; arm < 3; ++arm) {
        // Angles 90, 150 and 210 degrees and their opposites give three lines through the centre,
        // that is six arms 60 degrees apart, each 7.5 long.
        QLineF line = QLineF::fromPolar(7.5, 90 + arm * 60).translated(centre);
        QLineF back = QLineF::fromPolar(7.5, 270 + arm * 60).translated(centre);
        p.drawLine(back.p2(), line.p2());
    }
    p.setBrush(style.Line);
    p.drawEllipse(centre, 1.6, 1.6);
}

} // namespace

QImage PiecePicture(int code, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale too: size 60 doubles the 1.4 outline to 2.8 pixels.
    p.scale(size / 30.0, size / 30.0); // the shapes are drawn on a 30 x 30 grid
    // For example, code 16 gives side 16 / 7 = 2 (yellow) and kind 16 % 7 = 2 (queen); four sides
    // times seven kinds make the 28 codes.
    const TSideStyle& style = SideStyles[(code / 7) % 4];
    QPainterPath shape;
    switch (code % 7) {
    case 0:
        DrawVexor(p, style);
        // Returns early, because the Vexor sets its own pens and skips the common fill and
        // details.
        return image;
    case 1:
        shape = King();
        break;
    case 2:
        shape = Queen();
        break;
    case 3:
        shape = Rook();
        break;
    case 4:
        shape = Bishop();
        break;
    case 5:
        shape = Knight();
        break;
    // Kind 6, the pawn.
    default:
        shape = Pawn();
        break;
    }
    p.setPen(QPen(style.Line, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(style.Fill);
    p.drawPath(shape);
    // Small details in the outline colour that make the kinds easier to tell apart.
    p.setPen(QPen(style.Line, 1.2, Qt::SolidLine, Qt::RoundCap));
    // A slash across the bishop's mitre.
    if (code % 7 == 4) p.drawLine(QPointF(13, 16), QPointF(17.5, 11.5));
    if (code % 7 == 5) {
        p.setBrush(style.Line);
        // The knight's eye, filled in the outline colour.
        p.drawEllipse(QPointF(15.5, 9), 0.9, 0.9);
    }
    return image;
}

QImage ArrowPicture() {
    // A fixed 24 x 30 picture, not scaled like the pieces.
    QImage image(24, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 100), 1.2));
    p.setBrush(QColor(70, 110, 200));
    p.drawPath(Polygon({{12, 1}, {23, 13}, {16, 13}, {16, 29}, {8, 29}, {8, 13}, {1, 13}}));
    return image;
}

QImage CubePicture() {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(QColor(255, 128, 0));
    // Three faces of an isometric cube: the top diamond and two side faces sharing the vertical
    // edge from (32, 30) to (32, 60).
    p.drawPath(Polygon({{32, 4}, {58, 17}, {32, 30}, {6, 17}}));
    p.setBrush(QColor(0, 128, 0));
    p.drawPath(Polygon({{6, 17}, {32, 30}, {32, 60}, {6, 47}}));
    p.setBrush(QColor(0, 0, 200));
    p.drawPath(Polygon({{58, 17}, {32, 30}, {32, 60}, {58, 47}}));
    return image;
}

} // namespace cubrix::art

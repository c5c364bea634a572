/*
 * Paints one level of the cube at a fixed 270-pixel design size, scales the painter to the
 * widget's width, and maps clicks back through the same factor to a cell. paintEvent reads cells
 * and pieces from the TGame singleton and display options from FormSettings, falling back to
 * defaults when that form is absent. It takes the last move from FormCubrix. The painting order is
 * background, coloured cells, marks, coordinates and freeze dots, then pieces, grid lines and
 * frames on top. A click goes to FormCubrix->BoardClick when that form exists, and otherwise
 * straight to TGame::ClickCell.
 */
#include "UnitBoard.h"

#include "UnitArtwork.h"
#include "UnitComputer.h"
#include "UnitCubrix.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitSettings.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace cubrix {

namespace {
// Rounds to the nearest integer, halves to even.
int R(double v) {
    return int(std::nearbyint(v));
}

// These defaults are what CurrentLook returns when FormSettings is null.
struct TBoardLook {
    QColor Select{0, 128, 128};
    QColor Allowed{128, 0, 0};
    QColor Background{252, 252, 252};
    bool ShowFreeze = true;
    bool ShowMark = true;
    bool ShowLastMove = true;
};

TBoardLook CurrentLook() {
    TBoardLook look;
    if (FormSettings) {
        look.Select = FormSettings->SelectColor();
        look.Allowed = FormSettings->AllowedColor();
        look.Background = FormSettings->BackgroundColor();
        look.ShowFreeze = FormSettings->ShowFreeze();
        look.ShowMark = FormSettings->ShowMark();
        look.ShowLastMove = FormSettings->ShowLastMove();
    }
    return look;
}

// The outline and filling of a closed figure as the classic canvas draws it: the rectangle
// (x1, y1)-(x2, y2) excludes its right and bottom edge.
QRect Box(int x1, int y1, int x2, int y2) {
    // Box(0, 0, 30, 30) gives QRect(0, 0, 29, 29), whose 1-pixel outline covers pixels 0 to 29 and
    // leaves 30 out.
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}
} // namespace

QColor LevelColor(int level) {
    static const QColor colors[9] = {{70, 70, 70}, {255, 0, 0}, {255, 128, 0}, {255, 255, 0}, {220, 220, 220},
                                     {0, 128, 0},  {0, 0, 255}, {0, 0, 160},   {128, 0, 128}};
    // A level outside 0..8 falls back to entry 4.
    return colors[level < 0 || level > 8 ? 4 : level];
}

QColor SideColor(int colour) {
    static const QColor colors[4] = {{181, 181, 181}, {51, 51, 51}, {240, 240, 0}, {138, 0, 0}};
    // A colour outside 0..3 falls back to entry 3.
    return colors[colour < 0 || colour > 3 ? 3 : colour];
}

// Columns and rows 5 to 8 are renumbered 0 to 3 so that both sides of the middle share one
// checker. For example, (0, 1) and (5, 6) are both coloured.
bool BoardPattern(int col, int row) {
    if (col == 4 || row == 4) return false;
    const int c = col < 4 ? col : col - 5;
    const int r = row < 4 ? row : row - 5;
    return (c + r) % 2 == 1;
}

TBoard::TBoard(QWidget* parent) : QWidget(parent) {
    resize(DesignSize, DesignSize);
}

double TBoard::Scale() const {
    // Only the width is read, and the same factor is applied to both axes.
    return width() / double(DesignSize);
}

void TBoard::paintEvent(QPaintEvent*) {
    const TGame& game = TGame::Instance();
    const TBoardLook look = CurrentLook();
    QPainter p(this);
    // The board is drawn at its 100 % size of 270 x 270 and scaled as a whole.
    const double scale = Scale();
    p.scale(scale, scale);
    const int width = DesignSize, height = DesignSize;
    // At design size q is exactly 30, so R(col * q) gives multiples of 30.
    const double q = width / 9.0;
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    p.setFont(font);
    const QColor grey(128, 128, 128);
    const QFontMetrics metrics(font);

    p.setPen(grey);
    // On level 4 the whole background takes level colour 4, and the checker below is skipped.
    p.setBrush(Level == 4 ? LevelColor(4) : look.Background);
    p.drawRect(Box(0, 0, width, height));

    // The brush is kept across cells, so a mark drawn with no guard side is filled with whichever
    // brush was set last.
    QBrush brush = p.brush();
    for (int col = 0; col < 9; ++col)
        for (int row = 0; row < 9; ++row) {
            const int x1 = R(col * q), y1 = R(row * q), x2 = R((col + 1) * q), y2 = R((row + 1) * q);
            if (Level != 4) {
                const bool middle = col == 4 || row == 4;
                if (middle || BoardPattern(col, row)) {
                    brush = QBrush(middle ? LevelColor(4) : LevelColor(Level));
                    p.setPen(brush.color());
                    p.setBrush(brush);
                    p.drawRect(Box(x1, y1, x2, y2));
                }
            }
            const TCell cell = game.GetCell(Level, col, row);
            if (cell.Mark != 0) {
                // Mark 1 uses the select colour, and any other nonzero mark uses the allowed
                // colour.
                p.setPen(cell.Mark == 1 ? look.Select : look.Allowed);
                if (IsSideNumber(game.GuardSide)) brush = QBrush(SideColor(ColourOfSide(game.GuardSide)));
                p.setBrush(brush);
                p.drawEllipse(Box(x1 + 3, y1 + 3, x2 - 3, y2 - 3));
            }
            if (look.ShowMark) {
                p.setPen(grey);
                // Row numbers run from 9 at the top to 1 at the bottom in column 0. Column letters
                // sit in the bottom-right of each bottom cell, and the level name sits in the
                // top-right cell.
                if (col == 0) p.drawText(2, y1 + metrics.ascent(), QString::number(9 - row));
                if (row == 8) {
                    const QString letter(QLatin1Char(ColumnLetters[col]));
                    p.drawText(x2 - metrics.horizontalAdvance(letter) - 2,
                               y2 - metrics.height() - 1 + metrics.ascent(), letter);
                }
                if (col == 8 && row == 0) {
                    const QString name = QString::fromLatin1(LevelNames[Level]);
                    p.drawText(R(9 * q) - metrics.horizontalAdvance(name) - 2, metrics.ascent(), name);
                }
            }
            // Occupied cells show their freeze dots even when the freeze setting is off.
            if (look.ShowFreeze || cell.Piece != NoPiece) {
                p.setPen(Qt::black);
                // The 10-pixel corners are indexed by colour: 0 bottom-left, 1 top-left, 2
                // bottom-right, 3 top-right.
                const QRect corners[4] = {Box(x1, y2 - 10, x1 + 10, y2), Box(x1, y1, x1 + 10, y1 + 10),
                                          Box(x2 - 10, y2 - 10, x2, y2), Box(x2 - 10, y1, x2, y1 + 10)};
                for (int colour = 0; colour < 4; ++colour)
                    if (cell.FrozenBy[colour]) {
                        brush = QBrush(SideColor(colour));
                        p.setBrush(brush);
                        p.drawEllipse(corners[colour]);
                    }
            }
        }

    p.setPen(grey);
    // d centres a 30-pixel piece in a cell. At design size q is 30, so d is 0.
    const int d = (R(q) - 30) / 2;
    // For example, scale 1.5 on a screen with ratio 2 gives 90. The piece is drawn at 90 pixels
    // into a 30-unit rectangle, which the painter maps onto those same 90 device pixels.
    const int pixels = int(std::lround(30 * scale * devicePixelRatioF()));
    for (int col = 0; col < 9; ++col)
        for (int row = 0; row < 9; ++row) {
            const int piece = game.PieceAt(Level, col, row);
            // A negative code means an empty cell.
            if (piece < 0) continue;
            if (pixels == 30)
                p.drawPixmap(R(col * q) + d, R(row * q) + d, FigurePicture(piece));
            else // drawn for the device pixels it covers, so that it stays sharp
                p.drawPixmap(QRectF(R(col * q) + d, R(row * q) + d, 30, 30), FigurePicture(piece, pixels),
                             QRectF(0, 0, pixels, pixels));
        }
    // Horizontal lines are drawn for k 0 to 8 and vertical lines from k 1. The right and bottom
    // edges come from the final outline.
    for (int k = 0; k <= 8; ++k) {
        p.drawLine(0, R(k * q), width, R(k * q));
        if (k >= 1) p.drawLine(R(k * q), 0, R(k * q), height);
    }
    // The last move: its two cells framed, when the setting is on.
    if (FormCubrix && FormCubrix->LastMove && look.ShowLastMove) {
        p.setPen(QPen(LastMoveColor, 2));
        p.setBrush(Qt::NoBrush);
        // Each frame is inset 2 pixels inside its cell, and only cells on this level are framed.
        for (const TCoord& c : {FormCubrix->LastMove->From, FormCubrix->LastMove->To})
            if (c.Level == Level)
                p.drawRect(QRectF(R(c.Col * q) + 2, R(c.Row * q) + 2, R((c.Col + 1) * q) - R(c.Col * q) - 4,
                                  R((c.Row + 1) * q) - R(c.Row * q) - 4));
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(Box(0, 0, width, height));
}

void TBoard::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // Every mouse button acts the same; hit testing uses the whole-pixel cell size of the 100 % board.
    const int cell = DesignSize / 9;
    const QPointF logical = event->position() / Scale();
    // This check is needed because int() truncates toward zero, so -0.5 would otherwise land in
    // column 0.
    if (logical.x() < 0 || logical.y() < 0) return;
    const int col = int(logical.x()) / cell, row = int(logical.y()) / cell;
    TGame& game = TGame::Instance();
    // Pieces may be lifted to look at them, but a computer side's move is the computer's.
    const bool moving = game.PieceLifted && InCube(col) && InCube(row) && game.GetMark(Level, col, row) == 2;
    // Only dropping a piece is blocked while the computer owns the turn; other clicks still pass.
    if (moving && FormCubrix && FormCubrix->ComputerPlayer && FormCubrix->ComputerPlayer->OwnsTurn()) return;
    if (FormCubrix)
        FormCubrix->BoardClick(Level, col, row);
    else
        game.ClickCell(Level, col, row);
}

} // namespace cubrix

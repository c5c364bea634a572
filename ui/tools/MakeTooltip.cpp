// cubrix-mktooltip OUT.png: the picture of the tooltip window, drawn by the program's own boards. A
// four-sided game at its start is shown as the stack of the nine levels and three of them flat.
#include "UnitBoard.h"
#include "UnitGame.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {
constexpr int Width = 796, Height = 348;

QImage LevelImage(int level) {
    cubrix::TBoard board;
    board.Level = level;
    return board.grab().toImage();
}

// One level laid flat in the stack: the square becomes a parallelogram seen from above.
void DrawStackedLevel(QPainter& p, const QImage& image, int left, int top) {
    QTransform slant;
    slant.translate(left, top);
    slant.shear(1.0, 0);
    slant.scale(0.8, 0.2);
    p.save();
    p.setTransform(slant);
    p.drawImage(QPoint(0, 0), image);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawRect(QRect(0, 0, 270, 270));
    p.restore();
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: cubrix-mktooltip OUT.png\n");
        return 2;
    }
    cubrix::TGame::Instance().NewGame(cubrix::TGameOptions{});
    QImage levels[9];
    for (int level = 0; level < 9; ++level) levels[level] = LevelImage(level);

    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(QColor(236, 236, 236));
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);

    // The cube: level I at the bottom, level IX on top, each drawn over the one below.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    const char* names[9] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    for (int level = 0; level < 9; ++level) {
        const int top = 10 + (8 - level) * 33;
        DrawStackedLevel(p, levels[level], 6, top);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(284, top + 16, 40, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(names[level]));
    }

    // Three levels as the game page shows them.
    const int shown[3] = {0, 1, 8};
    const int size = 140, gap = 12, left = Width - 3 * size - 2 * gap - 10, top = (Height - size) / 2 - 8;
    for (int i = 0; i < 3; ++i) {
        const QRect target(left + i * (size + gap), top, size, size);
        p.drawImage(target, levels[shown[i]]);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawRect(target.adjusted(0, 0, -1, -1));
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(target.left(), target.bottom() + 6, size, 20), Qt::AlignCenter,
                   QString::fromLatin1(names[shown[i]]));
    }
    p.end();
    if (!picture.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// TBoard: one 9 x 9 level of the cube on the game page. It draws the level's colours, the marks of
// the lifted piece and its targets, the dots of frozen cells, the coordinates and the pieces, and
// hands a click on a cell to the game's click protocol.
#pragma once

#include <QWidget>

namespace cubrix {

// Level colours by level; entry 4 also colours the middle row and column of the other levels.
QColor LevelColor(int level);
// White, Black, Yellow, Brown.
QColor SideColor(int colour);
// The frame of the last move's two cells.
inline const QColor LastMoveColor{0, 190, 255};
// The coloured cells of a level board, [Col][Row].
bool BoardPattern(int col, int row);

class TBoard : public QWidget {
    Q_OBJECT
  public:
    explicit TBoard(QWidget* parent = nullptr);
    int Level = 0;
    // The 100 % board: 270 x 270 pixels, cells of 30. The main window scales it as a whole.
    static constexpr int DesignSize = 270;
    double Scale() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace cubrix

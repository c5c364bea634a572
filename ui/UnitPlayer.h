// TPlayer: the panel of one side. Over a gradient in the side's colour it shows the player's name and
// flag, the side's Vexor moves, its result or warnings, whose move it is and whether the player is
// online. Only name, country, flag and the online flag are kept here; the rest is read from the game
// at every paint.
#pragma once

#include <QImage>
#include <QWidget>

namespace cubrix {

// The frame around the panel of the side to move.
inline const QColor TurnFrameColor{255, 140, 0};

class TPlayer : public QWidget {
    Q_OBJECT
  public:
    explicit TPlayer(QWidget* parent = nullptr);
    // The 100 % panel; the main window scales it as a whole with the boards.
    static constexpr int DesignWidth = 270, DesignHeight = 66;

    int SideCode = 22;
    QColor SideColor{138, 0, 0};
    QString PlayerName;
    int VexorMoves = -1;
    QString Country;
    QImage Flag;
    int Online = 0;
    int ComputerLevel = 0; // the side is played by the computer at this level; 0 by a person
    bool Thinking = false;

    void SetSide(int code);
    void SetPlayer(const QString& name, const QString& country);
    void SetOnline(int value);
    void SetComputer(int level, bool thinking);
    QString GetCountry() const { return Country; }
    // The texts of the status badge, as the last paint drew them ("" for none).
    QString StatusText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int Colour() const;
};

} // namespace cubrix

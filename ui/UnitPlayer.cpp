/*
 * Paints one side's panel for the main window. SetSide fixes the side code and its colour, and the
 * other setters store the name, country, flag, online state and computer level, then ask for a
 * repaint. paintEvent reads the shared game on every paint to draw the name, flag, Vexor count,
 * status, turn frame and badges at the fixed 270 by 66 design size under one scale. StatusText
 * builds the status badge's text from the same game state.
 */
#include "UnitPlayer.h"

#include "UnitBoard.h"
#include "UnitDM.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitSettings.h"

#include <QPainter>

namespace cubrix {

namespace {
// Draw-offer bits by colour index: index 0 tests 128 and index 3 tests 16.
constexpr int DrawBits[4] = {128, 64, 32, 16};

QString Choose(const char* english, const char* russian) {
    const QString en = QString::fromUtf8(english), ru = QString::fromUtf8(russian);
    // Before the settings window exists, the English text is used.
    return FormSettings ? FormSettings->ChooseText(en, ru) : en;
}

// A rounded badge, filled and outlined in one colour, with a white caption centred the classic way.
void Badge(QPainter& p, const QRect& box, const QColor& color, const QString& caption, int textTop) {
    p.setPen(color);
    p.setBrush(color);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics m = p.fontMetrics();
    p.setPen(Qt::white);
    const int x = box.left() + (box.width() - m.horizontalAdvance(caption)) / 2;
    // The caption is centred in a 15-pixel line starting at textTop, not in the box: a font 13
    // pixels high starts one pixel down.
    const int y = textTop + (15 - m.height()) / 2;
    p.drawText(x, y + m.ascent(), caption);
}
} // namespace

TPlayer::TPlayer(QWidget* parent) : QWidget(parent) {
    resize(DesignWidth, DesignHeight);
}

int TPlayer::Colour() const {
    // Codes 1, 8 and 15 pick the first three colours; any other code, the default 22 among them,
    // gives Brown.
    switch (SideCode) {
    case 1:
        return White;
    case 8:
        return Black;
    case 15:
        return Yellow;
    default:
        return Brown;
    }
}

void TPlayer::SetSide(int code) {
    SideCode = code;
    SideColor = cubrix::SideColor(Colour());
}

void TPlayer::SetPlayer(const QString& name, const QString& country) {
    PlayerName = name;
    Country = country;
    setToolTip(country);
    // An empty country leaves the flag as it was and asks for no repaint.
    if (country.isEmpty()) return;
    if (DataModuleDM) {
        const QImage flag = DataModuleDM->CountryFlag(country);
        // A country without a flag image keeps the previous flag.
        if (!flag.isNull()) Flag = flag;
    }
    update();
}

void TPlayer::SetOnline(int value) {
    Online = value;
    update();
}

void TPlayer::SetComputer(int level, bool thinking) {
    // No repaint when neither value changes.
    if (ComputerLevel == level && Thinking == thinking) return;
    ComputerLevel = level;
    Thinking = thinking;
    update();
}

QString TPlayer::StatusText() const {
    const TGame& game = TGame::Instance();
    const int colour = Colour();
    const int state = game.SideState[colour];
    // Mate, stalemate and resignation are named even during play; the result texts below appear
    // only once the game is over.
    if (state == StateMated) return Choose("Mate", "Мат");
    if (state == StateStalemated) return Choose("Pate", "Пат");
    if (state == StateResigned) return Choose("Resign", "Сдался");
    if (game.Status == StatusOver) {
        if (state >= 2 && state <= 5) return Choose("Loss", "Проигрыш");
        if (state == StateDraw) return Choose("Draw", "Ничья");
        if (state == StateWon) return Choose("Win", "Победа");
        return {};
    }
    // During play a pending draw offer and a check are joined, as in "Draw? - Shah!".
    QString text = (game.DrawOffers & DrawBits[colour]) ? Choose("Draw?", "Ничья?") : QString();
    if (game.InCheck[colour]) {
        if (!text.isEmpty()) text += QStringLiteral(" - ");
        text += Choose("Shah!", "Шах!");
    }
    return text;
}

void TPlayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn at the 100 % size of 270 x 66 and scaled as a whole with the boards.
    p.scale(width() / double(DesignWidth), height() / double(DesignHeight));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int w = DesignWidth, h = DesignHeight;
    const int r = SideColor.red(), g = SideColor.green(), b = SideColor.blue();
    for (int i = 0; i <= h; ++i) {
        // Each row moves from white toward the side colour by a whole step: for red 138 and height
        // 66, (255 - 138) / 66 is 1, so the last row's red is 189.
        p.setPen(QColor(255 - ((255 - r) / h) * i, 255 - ((255 - g) / h) * i, 255 - ((255 - b) / h) * i));
        p.fillRect(QRect(0, i + 1, w, 1), p.pen().color());
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);

    const TGame& game = TGame::Instance();
    // With no game, only the background and the frame are drawn.
    if (game.Status == StatusNoGame) return;
    const int colour = Colour();
    const int state = game.SideState[colour];
    // -1 hides the Vexor badge; only sides in states 2 to 5 show a count.
    VexorMoves = (state >= 2 && state <= 5) ? game.VexorMovesLeft[colour] : -1;
    const bool toMove = game.Status == SideOfColour(colour);
    // An absent side shows no name, badges or tooltip.
    if (state == StateAbsent) {
        if (!toolTip().isEmpty()) setToolTip(QString());
        return;
    }
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(10);
    p.setFont(font);
    // In a server game the name given to SetPlayer is shown; otherwise each paint replaces it with
    // the side's caption or the computer level.
    if (game.Mode != ModeServer) {
        static const char* const captions[4][2] = {{"White player", "Игрок белыми"},
                                                   {"Black player", "Игрок черными"},
                                                   {"Yellow player", "Игрок желтыми"},
                                                   {"Brown player", "Игрок коричневыми"}};
        // colour indexes the four rows of captions, in the same order as DrawBits.
        PlayerName = Choose(captions[colour][0], captions[colour][1]);
        if (game.Mode == ModeLocal && ComputerLevel > 0)
            PlayerName = Choose("Computer, level %1", "Компьютер, уровень %1").arg(ComputerLevel);
    }
    p.setPen(Qt::black);
    p.drawText(5, 4 + p.fontMetrics().ascent(), PlayerName);
    if (!Flag.isNull()) p.drawImage(5, 25, Flag);
    if (VexorMoves > -1)
        Badge(p, QRect(QPoint(60, 26), QPoint(99, 41)), QColor(0, 0, 255),
              QStringLiteral("V - %1").arg(VexorMoves), 25);
    const QString status = StatusText();
    if (!status.isEmpty()) Badge(p, QRect(QPoint(105, 26), QPoint(209, 41)), QColor(255, 128, 0), status, 25);
    // The side to move stands out: a wide frame around its panel.
    if (toMove && game.Status != StatusOver) {
        p.setPen(QPen(TurnFrameColor, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 2.5, w - 5, h - 5)); // inside the black frame
    }
    if (toMove)
        Badge(p, QRect(QPoint(w - 55, 46), QPoint(w - 6, 61)), QColor(128, 0, 0), Choose("Move", "Ход"), 45);
    if (Thinking && toMove)
        Badge(p, QRect(QPoint(105, 46), QPoint(209, 61)), QColor(0, 128, 128),
              Choose("Thinking...", "Думает..."), 45);
    // Drawn for every present side; any value other than 1 shows OFF.
    Badge(p, QRect(QPoint(60, 46), QPoint(99, 61)), Online == 1 ? QColor(0, 255, 0) : QColor(255, 128, 128),
          Online == 1 ? QStringLiteral("ON") : QStringLiteral("OFF"), 45);
}

} // namespace cubrix

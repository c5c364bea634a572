// The size of the main window: one scale factor over the 100 % layout of the game page, the zoom
// commands, and a saved place that is always restored on a visible screen.
#include "UnitCubrix.h"

#include "UnitArtwork.h"
#include "UnitBoard.h"
#include "UnitPlayer.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace cubrix {

// When set, ScreenAreaAt returns this rectangle for every point, and RestorePlace skips its
// off-screen test.
std::optional<QRect> TFormCubrix::ScreenAreaOverride;

namespace {
// Room kept above the client area for a window manager's title bar, before the real frame is known.
constexpr int TitleRoom = 32;
// Status bar height at scale 1, scaled with the rest of the layout.
constexpr int StatusDesignHeight = 23;
// Widths at scale 1 of the five status panels, by index. ApplyScale scales each and takes 2 pixels
// off.
constexpr int PanelDesignWidths[5] = {370, 190, 370, 270, 150};

// Rounds to the nearest pixel, with halves going away from zero: 370 at scale 1.25 is 462.5, which
// gives 463.
int Scaled(double value, double scale) {
    return int(std::lround(value * scale));
}
} // namespace

QRect TFormCubrix::ScreenAreaAt(const QPoint& point) const {
    if (ScreenAreaOverride) return *ScreenAreaOverride;
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, a rectangle of the design width and the design height plus 60 is
    // used.
    return screen ? screen->availableGeometry() : QRect(0, 0, DesignWidth, DesignHeight + 60);
}

// The scale is the smaller of the client's width and height ratios to the design size, clamped to
// 0.1 through MaxScale. Nothing is done before Client and LabelTurn exist, or while LayingOut is
// set. The panels get their widths before PlaceTurnLabel, which sizes the label from panel 0.
void TFormCubrix::ApplyScale() {
    if (!Client || !LabelTurn || LayingOut) return;
    const QSize area = Client->size();
    Scale = std::clamp(std::min(area.width() / double(DesignWidth), area.height() / double(DesignHeight)),
                       0.1, MaxScale);
    // A difference of less than one design pixel of height is taken as rounding in the window
    // size, so a requested zoom such as 1.3 stays exactly 1.3.
    if (std::abs(Scale - RequestedScale) < 1.0 / DesignHeight) Scale = RequestedScale;
    StatusBarCubrix->setFixedHeight(Scaled(StatusDesignHeight, Scale));
    QFont font = StatusBarCubrix->font();
    font.setPixelSize(std::max(8, Scaled(13, Scale)));
    StatusBarCubrix->setFont(font);
    for (int i = 0; i < 5; ++i) {
        StatusPanels[i]->setFont(font);
        StatusPanels[i]->setFixedWidth(Scaled(PanelDesignWidths[i], Scale) - 2);
    }
    LabelTurn->setFont(font);
    PlaceTurnLabel();
    PlaceGamePage();
}

// The box lambda scales both edges of a design rectangle and takes their difference. Neighbouring
// boxes therefore share an edge with no gap: x 5, width 24 at s 1.5 gives left 8 and right 44, so
// width 36.
void TFormCubrix::PlaceGamePage() {
    const double s = Scale;
    // The scaled layout is centred across the page when the window is wider than it.
    const int ox = std::max(0, (PageCubrix->width() - Scaled(DesignWidth, s)) / 2);
    const auto box = [&](int x, int y, int w, int h) {
        const int left = ox + Scaled(x, s), top = Scaled(y, s);
        return QRect(left, top, ox + Scaled(x + w, s) - left, Scaled(y + h, s) - top);
    };
    ToolBarCubrix->setGeometry(box(0, 0, DesignWidth, 40));
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(std::max(7, Scaled(11, s)));
    ToolBarCubrix->setIconSize(QSize(Scaled(16, s), Scaled(16, s)));
    for (QToolButton* button : ToolBarCubrix->findChildren<QToolButton*>()) {
        button->setFixedSize(Scaled(70, s), Scaled(40, s));
        button->setIconSize(ToolBarCubrix->iconSize());
        button->setFont(small);
    }
    for (QWidget* gap : ToolBarCubrix->findChildren<QWidget*>(QStringLiteral("ToolGap")))
        gap->setFixedSize(Scaled(8, s), Scaled(40, s));
    MemoHint->setGeometry(box(40, 320, 1274, 40));
    QFont memo = MemoHint->font();
    memo.setPixelSize(std::max(8, Scaled(13, s)));
    MemoHint->setFont(memo);
    Image1->setGeometry(box(5, 325, 24, 30));
    Image2->setGeometry(box(1324, 325, 24, 30));
    // Design top-left corners of the nine boards, indexed by level.
    static const QPoint places[9] = {{271, 365}, {0, 365},   {0, 45},     {271, 45}, {542, 45},
                                     {813, 45},  {1084, 45}, {1084, 365}, {813, 365}};
    for (int level = 0; level < 9; ++level)
        if (Boards[level]) {
            const QRect cell =
                box(places[level].x(), places[level].y(), TBoard::DesignSize, TBoard::DesignSize);
            // Each board takes only its corner from box, with a size scaled from DesignSize, so
            // all nine keep the same size whatever rounding their corners get.
            Boards[level]->setGeometry(
                QRect(cell.topLeft(), QSize(Scaled(TBoard::DesignSize, s), Scaled(TBoard::DesignSize, s))));
        }
    // Design tops of the four player panels, by index. All share x 542, and box is used here only
    // for its scaled corner.
    static const int tops[4] = {569, 500, 432, 365};
    for (int i = 0; i < 4; ++i)
        if (Players[i])
            Players[i]->setGeometry(
                QRect(box(542, tops[i], 1, 1).topLeft(),
                      QSize(Scaled(TPlayer::DesignWidth, s), Scaled(TPlayer::DesignHeight, s))));
    PageCubrix->update();
}

void TFormCubrix::PlaceTurnLabel() {
    QLabel* panel = StatusPanels[0];
    LabelTurn->adjustSize();
    // The label is as wide as its text plus 8, but at most the panel width less 4, and sits 2
    // pixels from the panel's right edge.
    const int w = std::min(LabelTurn->width() + 8, panel->width() - 4);
    LabelTurn->setGeometry(panel->width() - w - 2, 1, w, panel->height() - 2);
}

// The largest scale that fits is taken on the screen under the window's centre, after TitleRoom
// and the menu bar. If MinScale does not fit, MinScale still wins. The window leaves the maximized
// or full-screen state first, so that setGeometry takes effect. After the move, the layout is
// activated and the window grows or shrinks by whatever the client area lacks. ApplyScale then
// snaps Scale back to RequestedScale.
void TFormCubrix::ZoomTo(double scale) {
    const QRect area = ScreenAreaAt(geometry().center());
    // A hidden menu bar has no real height yet, so its size hint is used.
    const int chrome = menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
    const double fit = std::min(area.width() / double(DesignWidth),
                                (area.height() - TitleRoom - chrome) / double(DesignHeight));
    scale = std::clamp(scale, MinScale, std::max(MinScale, std::min(MaxScale, fit)));
    if (isMaximized() || isFullScreen()) showNormal();
    RequestedScale = scale;
    const QSize client(Scaled(DesignWidth, scale), Scaled(DesignHeight, scale));
    QRect target(geometry().topLeft(), client + QSize(0, chrome));
    // Kept wholly on its screen, the title bar included.
    target.moveLeft(
        std::clamp(target.left(), area.left(), std::max(area.left(), area.right() + 1 - target.width())));
    target.moveTop(std::clamp(target.top(), area.top() + TitleRoom,
                              std::max(area.top() + TitleRoom, area.bottom() + 1 - target.height())));
    setGeometry(target);
    // The menu bar may take another height than its hint: the client area gets the exact size.
    if (QLayout* l = layout()) l->activate();
    const QSize off = client - Client->size();
    if (!off.isNull()) resize(size() + off);
    ApplyScale();
}

void TFormCubrix::ZoomIn() {
    // The target is rounded to one decimal: if Scale + ScaleStep is 1.34, ZoomTo gets 1.3.
    ZoomTo(std::round((Scale + ScaleStep) * 10) / 10);
}

void TFormCubrix::ZoomOut() {
    ZoomTo(std::round((Scale - ScaleStep) * 10) / 10);
}

void TFormCubrix::ZoomActual() {
    ZoomTo(1.0);
}

// The screen is taken at half the design width right of the saved corner, or under the cursor when
// there is none. Unlike ZoomTo, the lower bound is min(MinScale, fit), so a small screen can push
// the scale below MinScale. The window is maximized only after the normal geometry is set, so that
// geometry stays the one to restore.
void TFormCubrix::RestorePlace(std::optional<QPoint> topLeft, int zoomPercent, bool maximized) {
    const QRect area = ScreenAreaAt(topLeft ? *topLeft + QPoint(DesignWidth / 2, 0) : QCursor::pos());
    // A saved place off every screen (a screen removed since) starts centred on the current one.
    if (topLeft && !ScreenAreaOverride && !QGuiApplication::screenAt(*topLeft + QPoint(40, 0)) &&
        !QGuiApplication::screenAt(*topLeft + QPoint(DesignWidth / 4, 0)))
        topLeft.reset();
    const int chrome = menuBar()->sizeHint().height();
    const double fit = std::min(area.width() / double(DesignWidth),
                                (area.height() - TitleRoom - chrome) / double(DesignHeight));
    const double scale = std::clamp(std::min(zoomPercent / 100.0, fit), std::min(MinScale, fit), MaxScale);
    RequestedScale = scale;
    const QSize size(Scaled(DesignWidth, scale), Scaled(DesignHeight, scale) + chrome);
    QPoint at = topLeft ? *topLeft
                        : QPoint(area.left() + (area.width() - size.width()) / 2,
                                 area.top() + TitleRoom + (area.height() - TitleRoom - size.height()) / 2);
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top() + TitleRoom,
                       std::max(area.top() + TitleRoom, area.bottom() + 1 - size.height())));
    setGeometry(QRect(at, size));
    if (QLayout* l = layout()) l->activate();
    const QSize client(Scaled(DesignWidth, scale), Scaled(DesignHeight, scale));
    const QSize off = client - Client->size();
    if (!off.isNull()) resize(this->size() + off);
    ApplyScale();
    if (maximized) showMaximized();
}

QPoint TFormCubrix::SavedTopLeft() const {
    // While maximized or full screen, the normal geometry is saved, so the next start restores the
    // unmaximized place.
    return (isMaximized() || isFullScreen()) ? normalGeometry().topLeft() : geometry().topLeft();
}

int TFormCubrix::SavedZoomPercent() const {
    // When maximized, the zoom is derived from the normal size less the menu bar, the same way
    // ApplyScale derives it from the client area.
    if (!(isMaximized() || isFullScreen())) return int(std::lround(Scale * 100));
    const QSize normal = normalGeometry().size() - QSize(0, menuBar()->height());
    return int(std::lround(
        std::min(normal.width() / double(DesignWidth), normal.height() / double(DesignHeight)) * 100));
}

} // namespace cubrix

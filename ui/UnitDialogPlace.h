// Every dialog opens centred on the main window (not on the screen) and wholly on that screen.
// The local moves window keeps the place the settings file gives it.
#pragma once

#include <QObject>
#include <QRect>
#include <functional>

class QWidget;

namespace cubrix {

class TDialogPlacer : public QObject {
  public:
    // `screenArea` gives the working area of the screen at a point.
    TDialogPlacer(QWidget* mainWindow, QWidget* keepsOwnPlace, std::function<QRect(const QPoint&)> screenArea,
                  QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* MainWindow;
    QWidget* KeepsOwnPlace;
    std::function<QRect(const QPoint&)> ScreenArea;
};

// The top-left corner that centres a window of `size` on `over`, moved inside `area` as far as it fits.
QPoint CentredInside(const QRect& over, const QSize& size, const QRect& area);

} // namespace cubrix

/*
 * An event filter installed on the whole application reacts to the Show event of each top-level
 * QDialog, except the one it is told to leave alone. It moves that dialog to the centre of the
 * main window's frame, clamped into the screen area found at that frame's centre. Nothing is moved
 * while the main window is hidden.
 */
#include "UnitDialogPlace.h"

#include <QDialog>
#include <QEvent>
#include <algorithm>

namespace cubrix {

// If the window is larger than the area, the outer max wins, so its left and top edges stay on the
// area's left and top.
QPoint CentredInside(const QRect& over, const QSize& size, const QRect& area) {
    QPoint at(over.center().x() - size.width() / 2, over.center().y() - size.height() / 2);
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
    return at;
}

TDialogPlacer::TDialogPlacer(QWidget* mainWindow, QWidget* keepsOwnPlace,
                             std::function<QRect(const QPoint&)> screenArea, QObject* parent)
    : QObject(parent), MainWindow(mainWindow), KeepsOwnPlace(keepsOwnPlace),
      ScreenArea(std::move(screenArea)) {}

bool TDialogPlacer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && dialog != KeepsOwnPlace && MainWindow &&
            MainWindow->isVisible()) {
            const QRect area = ScreenArea(MainWindow->frameGeometry().center());
            dialog->move(CentredInside(MainWindow->frameGeometry(), dialog->frameGeometry().size(), area));
        }
    }
    // The base result is returned, so the Show event still reaches the dialog.
    return QObject::eventFilter(watched, event);
}

} // namespace cubrix

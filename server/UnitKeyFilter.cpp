/*
 * Swallows key presses whose typed characters an edit's predicate rejects, and lets control
 * characters and Ctrl or Alt combinations through.
 */
#include "UnitKeyFilter.h"

#include <QKeyEvent>

namespace cubrix {

void TKeyFilter::Install(QObject* target, TAccepts accepts) {
    // The filter is parented to the target, so it is deleted along with it.
    target->installEventFilter(new TKeyFilter(std::move(accepts), target));
}

bool TKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Control characters (backspace, tab, enter) are editing keys, not typed text.
        const bool typed = !text.isEmpty() && !text.front().isNull() && text.front().unicode() >= 32 &&
                           text.front().unicode() != 127;
        if (typed && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            for (QChar c : text)
                if (!Accepts(c)) return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cubrix

#include "UnitMoves.h"

#include <QEvent>

namespace cubrix {

TFormMoves::TFormMoves(QWidget* parent) : QDialog(parent) {
    resize(289, 345);
    RetranslateUi();
}

void TFormMoves::RetranslateUi() {
    setWindowTitle(tr("Moves"));
}

void TFormMoves::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

} // namespace cubrix

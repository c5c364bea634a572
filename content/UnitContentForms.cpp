/*
 * Fixed-size dialogs for themes, pieces and hints that only set their window flags, size and
 * translated title. Each dialog retitles itself on a LanguageChange event before passing the event
 * on to QDialog.
 */
#include "UnitContentForms.h"

#include <QEvent>

namespace cubrix {

TFormThemes::TFormThemes(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(625, 370);
    // The first call sets the title before the dialog is ever shown.
    RetranslateUi();
}

// The title is the only translated text in these dialogs.
void TFormThemes::RetranslateUi() {
    setWindowTitle(tr("Themes"));
}

void TFormThemes::changeEvent(QEvent* event) {
    // The title is updated first, then the base class handles the event as usual.
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

TFormPieces::TFormPieces(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(625, 414);
    RetranslateUi();
}

void TFormPieces::RetranslateUi() {
    setWindowTitle(tr("Pieces"));
}

void TFormPieces::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

TFormHints::TFormHints(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(970, 375);
    RetranslateUi();
}

void TFormHints::RetranslateUi() {
    setWindowTitle(tr("Hints"));
}

void TFormHints::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

} // namespace cubrix

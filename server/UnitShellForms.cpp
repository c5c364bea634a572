/*
 * Defines five dialogs, for games, information, registration, messages and rating, that have a
 * fixed size and a title and no other content. Each constructor sets dialog flags with a title bar
 * and a close button, fixes the size, and sets the title through RetranslateUi. Each changeEvent
 * reruns RetranslateUi on a language change before passing the event on, so the title follows the
 * current translation.
 */
#include "UnitShellForms.h"

#include <QEvent>

namespace cubrix {

TFormGames::TFormGames(QWidget* parent) : QDialog(parent) {
    // The flags ask for a title bar and a close button only, and the fixed size below keeps the
    // window from being resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The games window is the largest of the five, at 1100 x 482.
    setFixedSize(1100, 482);
    RetranslateUi();
}

void TFormGames::RetranslateUi() {
    setWindowTitle(tr("Games"));
}

void TFormGames::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    // The base class still receives every event, including the language change itself.
    QDialog::changeEvent(event);
}

TFormInfo::TFormInfo(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(330, 400);
    RetranslateUi();
}

void TFormInfo::RetranslateUi() {
    setWindowTitle(tr("Info"));
}

void TFormInfo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

TFormRegistry::TFormRegistry(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(330, 400);
    RetranslateUi();
}

void TFormRegistry::RetranslateUi() {
    setWindowTitle(tr("Registry"));
}

void TFormRegistry::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

TFormMessage::TFormMessage(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(630, 420);
    RetranslateUi();
}

void TFormMessage::RetranslateUi() {
    setWindowTitle(tr("Message"));
}

void TFormMessage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

TFormRating::TFormRating(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(545, 425);
    RetranslateUi();
}

void TFormRating::RetranslateUi() {
    setWindowTitle(tr("Rating"));
}

void TFormRating::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

} // namespace cubrix

/*
 * Builds the settings dialog, whose check boxes and three colour slots hold the display, sound,
 * password and language settings, and shows the program's message boxes. The constructor makes the
 * widgets. It connects each colour button to a colour picker and five display switches to a
 * repaint of the game page, then sets every text through RetranslateUi, which runs again on each
 * language change. The getters read the controls directly. The setters change them without any
 * notice, because only a click on the English box brings up the restart message. MessageBox hands
 * each message to the test hook when one is set and otherwise shows a modal box.
 */
#include "UnitSettings.h"

#include "UnitCubrix.h"
#include "UnitForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cubrix {

// The hook starts empty, so every message goes to a real box until a test assigns one.
TFormSettings::TMessageHook TFormSettings::MessageHook;

TFormSettings::TFormSettings(QWidget* parent) : QDialog(parent) {
    // A dialog with only a title and a close button; together with the layout's SetFixedSize
    // below, its size always follows its contents.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A zero-height spacer at the top whose width FitTitle sets later, so that the dialog is never
    // narrower than its title needs.
    TitleRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addSpacerItem(TitleRoom);
    auto* colours = new QGridLayout;
    // The defaults: slot 0 the selected piece, 1 the possible moves, 2 the board background;
    // ReadSettingsFile keeps these when a key is missing or unreadable.
    Colors[0] = QColor(0, 128, 128);
    Colors[1] = QColor(128, 0, 0);
    Colors[2] = QColor(252, 252, 252);
    for (int i = 0; i < 3; ++i) {
        ColorButtons[i] = new QToolButton(this);
        ColorButtons[i]->setFixedSize(26, 24);
        ColorButtons[i]->setAutoRaise(true);
        ColorButtons[i]->setIconSize(QSize(16, 16));
        ColorLabels[i] = new QLabel(this);
        colours->addWidget(ColorButtons[i], i, 0);
        colours->addWidget(ColorLabels[i], i, 1);
        // The index is captured by value, so each button opens the picker for its own slot.
        connect(ColorButtons[i], &QToolButton::clicked, this, [this, i] { ColorButtonClick(i); });
        // SetColor also calls CheckBoxMoveChange, which does nothing while FormCubrix is still
        // null.
        SetColor(i, Colors[i]);
    }
    // The named buttons are the same objects as the array entries, in the order of Colors.
    ColorButtonLightSelect = ColorButtons[0];
    ColorButtonAllowed = ColorButtons[1];
    ColorButtonBackground = ColorButtons[2];
    layout->addLayout(colours);
    // Each box is appended to the vertical layout, so the order of the calls below is the order on
    // screen.
    auto box = [&](bool checked) {
        auto* b = new QCheckBox(this);
        b->setChecked(checked);
        layout->addWidget(b);
        return b;
    };
    CheckBoxMove = box(true);
    CheckBoxPreview = box(true);
    CheckBoxFreeze = box(true);
    CheckBoxMark = box(true);
    CheckBoxHint = box(true);
    CheckBoxPassword = box(true);
    CheckBoxSound = box(true);
    CheckBoxEnglish = box(false);
    CheckBoxLastMove = box(true);
    // Only these five switches repaint the boards. toggled also fires on setChecked from code, so
    // SetSwitches and SetShowLastMove repaint too.
    for (QCheckBox* b : {CheckBoxMove, CheckBoxPreview, CheckBoxFreeze, CheckBoxMark, CheckBoxLastMove})
        connect(b, &QCheckBox::toggled, this, [this] { CheckBoxMoveChange(); });
    // Only the user's own click asks for a restart; the settings file sets the box silently.
    connect(CheckBoxEnglish, &QCheckBox::clicked, this, [this] { CheckBoxEnglishClicked(); });
    BitBtnOk = new QPushButton(this);
    BitBtnOk->setDefault(true);
    BitBtnOk->setFixedSize(90, 25);
    layout->addWidget(BitBtnOk, 0, Qt::AlignHCenter);
    // OK only closes the dialog: the controls are the settings, so every change has already taken
    // effect and nothing is undone on close.
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because it writes to every widget made above.
    RetranslateUi();
}

// Sets each visible text through tr, once from the constructor and again on each LanguageChange,
// then refits the width, because the title's length changes with the language.
void TFormSettings::RetranslateUi() {
    setWindowTitle(tr("Settings"));
    ColorLabels[0]->setText(tr("Select piece"));
    ColorLabels[1]->setText(tr("Piece moved"));
    ColorLabels[2]->setText(tr("Board background"));
    ColorButtons[0]->setToolTip(tr("Color of the current piece"));
    ColorButtons[1]->setToolTip(tr("Color of possible moves"));
    ColorButtons[2]->setToolTip(tr("Board color"));
    CheckBoxMove->setText(tr("Show move"));
    CheckBoxMove->setToolTip(tr("Show possible moves"));
    CheckBoxPreview->setText(tr("Show preview"));
    CheckBoxPreview->setToolTip(tr("Show possible moves of opponents"));
    CheckBoxFreeze->setText(tr("Show freeze cell"));
    CheckBoxMark->setText(tr("Show mark"));
    CheckBoxHint->setText(tr("Show hint"));
    CheckBoxHint->setToolTip(tr("Show tips"));
    CheckBoxPassword->setText(tr("Save password"));
    CheckBoxPassword->setToolTip(tr("Save password in to settings"));
    CheckBoxSound->setText(tr("Sound"));
    CheckBoxSound->setToolTip(tr("Enable sounds"));
    CheckBoxEnglish->setText(tr("English"));
    CheckBoxEnglish->setToolTip(tr("English language"));
    CheckBoxLastMove->setText(tr("Show last move"));
    CheckBoxLastMove->setToolTip(tr("Mark the two cells of the last move"));
    BitBtnOk->setText(tr("OK"));
    FitTitle();
}

void TFormSettings::FitTitle() {
    // Room for the title with the program's name after it, and for the title bar's icon and buttons.
    const QString title = windowTitle() + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
    // The spacer gets the title's width in the dialog's font plus 150 pixels; a title measuring
    // 200 pixels gives a 350-pixel spacer.
    TitleRoom->changeSize(fontMetrics().horizontalAdvance(title) + 150, 0, QSizePolicy::Fixed,
                          QSizePolicy::Fixed);
    // After changeSize the layout keeps its old sizes until it is invalidated.
    if (QLayout* l = layout()) l->invalidate();
}

void TFormSettings::showEvent(QShowEvent* event) {
    // Refit before each showing, so the width follows the display name as it is at that moment.
    FitTitle();
    QDialog::showEvent(event);
}

bool TFormSettings::ShowLastMove() const {
    return CheckBoxLastMove->isChecked();
}

void TFormSettings::SetShowLastMove(bool on) {
    CheckBoxLastMove->setChecked(on);
}

void TFormSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

bool TFormSettings::ShowMove() const {
    return CheckBoxMove->isChecked();
}
bool TFormSettings::ShowPreview() const {
    return CheckBoxPreview->isChecked();
}
bool TFormSettings::ShowFreeze() const {
    return CheckBoxFreeze->isChecked();
}
bool TFormSettings::ShowMark() const {
    return CheckBoxMark->isChecked();
}
bool TFormSettings::ShowHint() const {
    return CheckBoxHint->isChecked();
}
bool TFormSettings::SavePassword() const {
    return CheckBoxPassword->isChecked();
}
bool TFormSettings::Sound() const {
    return CheckBoxSound->isChecked();
}
bool TFormSettings::English() const {
    return CheckBoxEnglish->isChecked();
}

void TFormSettings::SetSwitches(bool move, bool preview, bool freeze, bool mark, bool hint, bool password,
                                bool sound) {
    CheckBoxMove->setChecked(move);
    CheckBoxPreview->setChecked(preview);
    CheckBoxFreeze->setChecked(freeze);
    CheckBoxMark->setChecked(mark);
    CheckBoxHint->setChecked(hint);
    CheckBoxPassword->setChecked(password);
    CheckBoxSound->setChecked(sound);
}

void TFormSettings::SetEnglish(bool english) {
    CheckBoxEnglish->setChecked(english);
}

// The index must be 0 to 2; nothing checks it. The 16×16 swatch gets a one-pixel outline in the
// default pen along its edge, and the temporary painter ends with this statement, before the
// pixmap becomes the icon.
void TFormSettings::SetColor(int index, const QColor& color) {
    Colors[index] = color;
    QPixmap swatch(16, 16);
    swatch.fill(color);
    QPainter(&swatch).drawRect(0, 0, 15, 15);
    ColorButtons[index]->setIcon(QIcon(swatch));
    CheckBoxMoveChange();
}

void TFormSettings::ColorButtonClick(int index) {
    // getColor gives an invalid colour when the picker is cancelled, so the slot keeps its colour.
    const QColor chosen = QColorDialog::getColor(Colors[index], this);
    if (chosen.isValid()) SetColor(index, chosen);
}

void TFormSettings::CheckBoxMoveChange() {
    // Every display switch and colour shows on the boards at once.
    if (FormCubrix) FormCubrix->InvalidateGamePage();
}

void TFormSettings::CheckBoxEnglishClicked() {
    // The English and Russian texts go to ChooseText, and the message is a Notice.
    MessageBox(ChooseText(QStringLiteral("Pleace, restart the program."),
                          QStringLiteral("Пожалуйста, перезагрузите программу.")),
               MessageCaption(0), TMessageKind::Notice);
}

bool TFormSettings::MessageBox(const QString& text, const QString& caption, TMessageKind kind) {
    // With a hook set, its return value is the answer and nothing is shown.
    if (MessageHook) return MessageHook(text, caption, kind);
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (kind) {
    case TMessageKind::Notice:
        box.setIcon(QMessageBox::Information);
        break;
    case TMessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case TMessageKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    // Only questions get Yes and No buttons, labelled through ChooseText; every other kind gets
    // one OK button and always returns true.
    if (kind == TMessageKind::Question) {
        box.addButton(ChooseText(QStringLiteral("Yes"), QStringLiteral("Да")), QMessageBox::YesRole);
        QPushButton* no =
            box.addButton(ChooseText(QStringLiteral("No"), QStringLiteral("Нет")), QMessageBox::NoRole);
        box.exec();
        // Any answer other than No counts as yes.
        return box.clickedButton() != no;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}

} // namespace cubrix

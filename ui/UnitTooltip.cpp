/*
 * Builds a fixed-size dialog that introduces the game: an embedded picture on top, a one-line
 * heading, a list of rules, and OK and Help buttons. The widgets sit at fixed pixel positions, not
 * in a layout. RetranslateUi sets the texts at construction and again on each language change.
 * Help opens the manual and leaves the dialog open.
 */
#include "UnitTooltip.h"

#include "UnitHelp.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace cubrix {

TFormTooltip::TFormTooltip(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    // The picture is a rendering of the game made by the build and embedded in the program.
    ImageTooltip = new QLabel(this);
    const QPixmap picture(QStringLiteral(":/tooltip/tooltip.png"));
    ImageTooltip->setGeometry(5, 5, 796, 348);
    ImageTooltip->setAlignment(Qt::AlignCenter);
    // A resource that fails to load leaves the label empty, and the dialog still opens.
    if (!picture.isNull()) ImageTooltip->setPixmap(picture);
    const int top = 365; // below the picture
    // 365 + 160 gives a height of 525; the buttons span 495 to 520, leaving 5 pixels below them.
    setFixedSize(806, top + 160);
    LabelTooltip = new QLabel(this);
    LabelTooltip->setGeometry(5, top, 796, 20);
    LabelTooltip->setAlignment(Qt::AlignCenter);
    LabelTooltip->setWordWrap(true);
    StaticTextTooltip = new QLabel(this);
    StaticTextTooltip->setGeometry(5, top + 25, 796, 90);
    StaticTextTooltip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BitBtnOk = new QPushButton(this);
    BitBtnOk->setGeometry(365, top + 130, 80, 25);
    BitBtnOk->setDefault(true);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    SpeedButtonHelp = new QPushButton(this);
    SpeedButtonHelp->setGeometry(721, top + 130, 80, 25);
    // Without auto-default, Enter still triggers OK even after Help has had focus.
    SpeedButtonHelp->setAutoDefault(false);
    connect(SpeedButtonHelp, &QPushButton::clicked, this, &TFormTooltip::SpeedButtonHelpClick);
    RetranslateUi();
}

void TFormTooltip::RetranslateUi() {
    setWindowTitle(tr("Tolltip"));
    LabelTooltip->setText(
        tr("This Game is being in 9x9x9 space. You have to touch It in pseudo reality of 3D."));
    // Each rule is translated on its own and the lines are joined with CR LF.
    StaticTextTooltip->setText(
        tr("- the moves of the pieces are possible both in vertically and horizontally directions of the "
           "cubic game space;") +
        QStringLiteral("\r\n") +
        tr("- Vexors freeze opponents' pieces and able to move into their zones only;") +
        QStringLiteral("\r\n") + tr("- the number of Vexor\u2019s moves may be from 5 to 9;") +
        QStringLiteral("\r\n") + tr("- the piece that captured the Vexor leaves the game;") +
        QStringLiteral("\r\n") + tr("- the game can be played in two by two mode."));
    BitBtnOk->setText(tr("OK"));
    SpeedButtonHelp->setText(tr("Help"));
}

void TFormTooltip::SpeedButtonHelpClick() {
    OpenHelpFile();
}

void TFormTooltip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

} // namespace cubrix

/*
 * Builds a fixed-size dialog holding a message and three buttons whose exec() results tell the
 * caller what to do. Cancel rejects, "Delete subsequent moves" ends with Abort, and "Go to the
 * last move" accepts. The texts are set in RetranslateUi and set again on every language change.
 */
#include "UnitLast.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cubrix {

TFormLast::TFormLast(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    LabelText = new QLabel(this);
    layout->addWidget(LabelText);
    auto* buttons = new QHBoxLayout;
    ButtonCancel = new QPushButton(this);
    ButtonDelete = new QPushButton(this);
    ButtonLast = new QPushButton(this);
    ButtonLast->setDefault(true);
    for (QPushButton* b : {ButtonCancel, ButtonDelete, ButtonLast}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // done(Abort) makes exec() return 3, distinct from Rejected (0) and Accepted (1).
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { done(Abort); });
    connect(ButtonLast, &QPushButton::clicked, this, &QDialog::accept);
    RetranslateUi();
}

void TFormLast::RetranslateUi() {
    setWindowTitle(tr("Attention!"));
    LabelText->setText(tr("The current move is not the last one."));
    ButtonCancel->setText(tr("Cancel"));
    ButtonDelete->setText(tr("Delete subsequent moves"));
    ButtonLast->setText(tr("Go to the last move"));
}

void TFormLast::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base handler on every showing, so Enter triggers the default button.
    ButtonLast->setFocus();
}

void TFormLast::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

} // namespace cubrix

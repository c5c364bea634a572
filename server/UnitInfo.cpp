/*
 * Shows the logged-in player's own server record in a fixed-size dialog of disabled edits. The
 * constructor builds the grid and sets the translated texts. Each show that the program triggers
 * fills the e-mail from the game object and then calls LoadInfo, which asks the server for the
 * record and fills the login, registration, flag and result counts. A language change retranslates
 * the labels in place.
 */
#include "UnitInfo.h"

#include "UnitDM.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace cubrix {

TFormInfo::TFormInfo(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The seven labels must exist before RetranslateUi, which sets their texts by index in the
    // same order as its text list.
    for (int i = 0; i < 7; ++i) Labels.push_back(new QLabel(this));
    // Disabled edits show the values without letting the player change them.
    const auto edit = [this] {
        auto* e = new QLineEdit(this);
        e->setEnabled(false);
        e->setMinimumWidth(140);
        return e;
    };
    EditLogin = edit();
    EditRegistered = edit();
    EditEmail = edit();
    EditEmail->setMinimumWidth(290);
    EditWin = edit();
    EditDraw = edit();
    EditLoss = edit();
    ImageFlag = new QLabel(this);
    ImageFlag->setFixedSize(46, 36);
    // Login | Country, Registered | Email over both columns; Win | Draw | Loss.
    layout->addWidget(Labels[0], 0, 0);
    layout->addWidget(EditLogin, 1, 0);
    layout->addWidget(Labels[1], 0, 1);
    layout->addWidget(ImageFlag, 1, 1, Qt::AlignLeft);
    layout->addWidget(Labels[2], 2, 0);
    layout->addWidget(EditRegistered, 3, 0);
    layout->addWidget(Labels[3], 4, 0);
    layout->addWidget(EditEmail, 5, 0, 1, 3);
    layout->addWidget(Labels[4], 6, 0);
    layout->addWidget(EditWin, 7, 0);
    layout->addWidget(Labels[5], 6, 1);
    layout->addWidget(EditDraw, 7, 1);
    layout->addWidget(Labels[6], 6, 2);
    layout->addWidget(EditLoss, 7, 2);
    BitBtnOk = new QPushButton(this);
    BitBtnOk->setDefault(true);
    BitBtnOk->setFixedSize(90, 25);
    layout->addWidget(BitBtnOk, 8, 0, 1, 3, Qt::AlignHCenter);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    RetranslateUi();
}

void TFormInfo::RetranslateUi() {
    setWindowTitle(tr("Info"));
    const QStringList texts{tr("Login:"), tr("Country:"), tr("Registered:"), tr("Email:"),
                            tr("Win:"),   tr("Draw:"),    tr("Loss:")};
    for (int i = 0; i < 7; ++i) Labels[i]->setText(texts[i]);
    BitBtnOk->setText(tr("OK"));
}

void TFormInfo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window,
    // so the record is fetched again only when the program opens the dialog.
    if (event->spontaneous()) return;
    EditEmail->setText(QString::fromStdString(Links.Game.Email));
    LoadInfo();
}

void TFormInfo::LoadInfo() {
    // Clearing first means a failed call leaves blank fields instead of the previous record; the
    // e-mail is left alone because it comes from the game object, not the answer.
    for (QLineEdit* e : {EditLogin, EditRegistered, EditWin, EditDraw, EditLoss}) e->clear();
    ImageFlag->clear();
    const auto answer = Links.Server.Call(protocol::TAction::OwnRecord);
    if (!answer) return;
    EditLogin->setText(MemberText(*answer, "lo"));
    EditRegistered->setText(MemberText(*answer, "rg"));
    if (Links.DM) {
        // No flag is drawn without the data module, or when it yields a null image for the
        // country.
        const QImage flag = Links.DM->CountryFlag(MemberText(*answer, "co"));
        if (!flag.isNull())
            ImageFlag->setPixmap(QPixmap::fromImage(
                flag.scaled(ImageFlag->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    const int won = MemberInt(*answer, "wi");
    const int drawn = MemberInt(*answer, "dr");
    EditWin->setText(QString::number(won));
    EditDraw->setText(QString::number(drawn));
    // Losses are derived from the total games: 20 games with 12 won and 3 drawn give 5 lost.
    EditLoss->setText(QString::number(MemberInt(*answer, "ga") - won - drawn));
}

} // namespace cubrix

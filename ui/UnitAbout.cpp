#include "UnitAbout.h"

#include "UnitArtwork.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace cubrix {

QString FileVersion() {
    return QStringLiteral(CUBRIX_VERSION);
}

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(320, 280);
    auto label = [this](int top) {
        auto* l = new QLabel(this);
        l->setGeometry(10, top, 300, 16);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    LabelTitle = label(10);
    LabelTitle->setText(QStringLiteral("CUBRIX"));
    LabelWare = label(110);
    LabelVersion = label(135);
    BitBtnOk = new QPushButton(this);
    BitBtnOk->setGeometry(115, 245, 90, 25);
    BitBtnOk->setDefault(true);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    RetranslateUi();
}

void TFormAbout::RetranslateUi() {
    setWindowTitle(tr("About"));
    LabelWare->setText(tr("FreeWare program"));
    BitBtnOk->setText(tr("OK"));
}

void TFormAbout::showEvent(QShowEvent* event) {
    LabelVersion->setText(QStringLiteral("v. ") + FileVersion());
    QDialog::showEvent(event);
}

void TFormAbout::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

} // namespace cubrix

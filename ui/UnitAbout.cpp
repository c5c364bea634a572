/*
 * Builds the about dialog. It is a fixed-size window of centred labels stacked 25 pixels apart,
 * with an OK button that accepts it. Two of the labels carry rich-text links whose click handlers
 * open the site or community address through OpenExternal. Every text that follows the interface
 * language is set in RetranslateUi, which the constructor calls once and each language-change
 * event calls again. The version label is filled only when the dialog is shown, and the version
 * and addresses come from build-time macros.
 */
#include "UnitAbout.h"

#include "UnitArtwork.h"
#include "UnitForms.h"
#include "UnitHelp.h"
#include "UnitSettings.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace cubrix {

QString FileVersionText(int major, int minor, int patch, int build) {
    return QString::asprintf("%d.%d.%d.%d", major, minor, patch, build);
}

QString FileVersion() {
#if defined(CUBRIX_VERSION_MAJOR) && defined(CUBRIX_VERSION_MINOR) && defined(CUBRIX_VERSION_PATCH) &&       \
    defined(CUBRIX_VERSION_TWEAK)
    return FileVersionText(CUBRIX_VERSION_MAJOR, CUBRIX_VERSION_MINOR, CUBRIX_VERSION_PATCH,
                           CUBRIX_VERSION_TWEAK);
#else
    return QStringLiteral("Version detection error!");
#endif
}

// No separator is added between the parts, so any slash after the base address must come from the
// macro itself.
QString SiteAddress(bool english) {
    return QStringLiteral(CUBRIX_SITE_URL) + (english ? QStringLiteral("english/") : QString()) +
           QStringLiteral("index.html");
}

QString CommunityAddress() {
    return QStringLiteral(CUBRIX_COMMUNITY_URL);
}

QString AdminAddress() {
    return QStringLiteral(CUBRIX_ADMIN_EMAIL);
}

namespace {
// The href is only "#": the handlers connected to linkActivated ignore it and open fixed
// addresses. The text is HTML-escaped so that a translation containing "<" or "&" shows literally.
QString Link(const QString& text) {
    return QStringLiteral("<a href=\"#\" style=\"color: navy; text-decoration: underline;\">%1</a>")
        .arg(text.toHtmlEscaped());
}
} // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(320, 280);
    // Each label is 300 pixels wide starting at x 10, so its centred text is centred in the
    // 320-pixel dialog.
    auto label = [this](int top) {
        auto* l = new QLabel(this);
        l->setGeometry(10, top, 300, 16);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    LabelTitle = label(10);
    LabelTitle->setText(QStringLiteral("CUBRIX"));
    QFont title = font;
    title.setBold(true);
    LabelTitle->setFont(title);
    // The credits sit at 35, 60 and 85, continuing the 25-pixel step that the later labels keep
    // from 110 to 210.
    for (int i = 0; i < 3; ++i) LabelCredits[i] = label(35 + 25 * i);
    LabelWare = label(110);
    LabelVersion = label(135);
    Label1 = label(160);
    LabelFacebook = label(185);
    LabelSite = label(210);
    // Both rich text and mouse link interaction are needed before linkActivated fires on these two
    // labels.
    for (QLabel* link : {LabelFacebook, LabelSite}) {
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        link->setCursor(Qt::PointingHandCursor);
    }
    connect(LabelSite, &QLabel::linkActivated, this, [this] { LabelSiteClick(); });
    connect(LabelFacebook, &QLabel::linkActivated, this, [this] { LabelFacebookClick(); });
    BitBtnOk = new QPushButton(this);
    // An x of 115 with a width of 90 centres the button in 320 pixels.
    BitBtnOk->setGeometry(115, 245, 90, 25);
    BitBtnOk->setDefault(true);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    // This call must come after every label and the button exist, because RetranslateUi sets text
    // on all of them.
    RetranslateUi();
}

void TFormAbout::RetranslateUi() {
    setWindowTitle(tr("About"));
    LabelCredits[0]->setText(tr("Chess in a 9x9x9 cube"));
    LabelCredits[1]->setText(tr("Made by the Cubrix team"));
    LabelCredits[2]->setText(tr("Icons: Silk by Mark James"));
    LabelWare->setText(tr("FreeWare program"));
    Label1->setText(tr("Admin: ") + AdminAddress());
    LabelFacebook->setText(Link(tr("Cubrix community page")));
    LabelSite->setText(Link(tr("Cubrix web site")));
    BitBtnOk->setText(tr("OK"));
}

void TFormAbout::LabelSiteClick() {
    // The language setting is read at click time, so it picks the English or the default start
    // page as it stands then.
    OpenExternal(QUrl(SiteAddress(FormSettings->English())));
}

void TFormAbout::LabelFacebookClick() {
    OpenExternal(QUrl(CommunityAddress()));
}

void TFormAbout::showEvent(QShowEvent* event) {
    // The version is set here rather than in RetranslateUi, and its "v. " prefix is not
    // translated.
    LabelVersion->setText(QStringLiteral("v. ") + FileVersion());
    QDialog::showEvent(event);
}

void TFormAbout::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

} // namespace cubrix

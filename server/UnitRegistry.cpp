/*
 * Builds the registration dialog and sends the registration to the server. The constructor lays
 * out the fields and wires every edit and the country box to EditLoginChange, which enables OK
 * only while each field is filled enough and a country is chosen. Each show the program asks for
 * reloads the countries from the data module and empties the fields. OK goes through accept to
 * done, which closes the dialog only when SendRegistration returns true; otherwise the dialog
 * stays open with what was typed.
 */
#include "UnitRegistry.h"

#include "UnitCredential.h"
#include "UnitDM.h"
#include "UnitKeyFilter.h"
#include "UnitProtocolDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace cubrix {

namespace {

// The size of each country flag, used both for the combo box icons and for the pixmaps
// LoadCountries draws.
constexpr QSize FlagSize(46, 34);

// Leading and trailing blanks and control characters do not count.
QString Stripped(const QString& text) {
    // Any character with code 32 or below counts as blank: '  ab' followed by a tab gives 'ab',
    // and a text made only of blanks gives an empty string.
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 32) ++first;
    while (last > first && text[last - 1].unicode() <= 32) --last;
    return text.mid(first, last - first);
}

// ComboBoxCountryDrawItem: the flag at (left + 5, top + 1), the code in 10 points at left + 70.
class TCountryDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Every row in the country drop-down is 300 x 38 pixels, which leaves room for a 34-pixel-high
    // flag drawn at top + 1.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {300, 38}; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
        // The flag comes from the item's icon as LoadCountries stored it, requested at FlagSize.
        const QPixmap flag = index.data(Qt::DecorationRole).value<QIcon>().pixmap(FlagSize);
        painter->drawPixmap(r.left() + 5, r.top() + 1, flag);
        QFont font = option.font;
        font.setPointSize(10);
        painter->setFont(font);
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        // The baseline is the row's top plus half the free height plus the ascent, which centres
        // the text vertically. In a 38-pixel row with a 16-pixel font it is top + 11 + ascent.
        const int height = QFontMetrics(font).height();
        painter->drawText(
            QPoint(r.left() + 70, r.top() + (r.height() - height) / 2 + QFontMetrics(font).ascent()),
            index.data(Qt::DisplayRole).toString());
    }
};

} // namespace

TFormRegistry::TFormRegistry(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    // The dialog takes the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    LabelLogin = new QLabel(this);
    EditLogin = new QLineEdit(this);
    LabelCountry = new QLabel(this);
    ComboBoxCountry = new QComboBox(this);
    ComboBoxCountry->setFixedWidth(300);
    ComboBoxCountry->setIconSize(FlagSize);
    ComboBoxCountry->setItemDelegate(new TCountryDelegate(ComboBoxCountry));
    LabelEmail = new QLabel(this);
    EditEmail = new QLineEdit(this);
    LabelPassword = new QLabel(this);
    EditPassword = new QLineEdit(this);
    EditPassword->setEchoMode(QLineEdit::Password);
    CheckBoxShow = new QCheckBox(this);
    LabelMinimum = new QLabel(this);
    BitBtnOk = new QPushButton(this);
    BitBtnOk->setDefault(true);
    BitBtnOk->setFixedSize(90, 25);
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelLogin, EditLogin, LabelCountry, ComboBoxCountry, LabelEmail,
                                         EditEmail, LabelPassword, EditPassword, CheckBoxShow, LabelMinimum})
        layout->addWidget(w);
    layout->addWidget(BitBtnOk, 0, Qt::AlignHCenter);
    for (QLineEdit* e : {EditLogin, EditEmail, EditPassword}) {
        e->setFixedWidth(300);
        // Any text change rechecks whether OK may be enabled.
        connect(e, &QLineEdit::textChanged, this, &TFormRegistry::EditLoginChange);
    }
    TKeyFilter::Install(EditLogin, TKeyFilter::NoBlank);
    TKeyFilter::Install(EditEmail, TKeyFilter::PrintableAscii);
    TKeyFilter::Install(EditPassword, TKeyFilter::PrintableAscii);
    connect(ComboBoxCountry, &QComboBox::currentIndexChanged, this, &TFormRegistry::EditLoginChange);
    connect(CheckBoxShow, &QCheckBox::toggled, this,
            [this](bool on) { EditPassword->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    // accept ends in done, which is overridden so that the dialog closes only after the server's
    // answer.
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    RetranslateUi();
    // All fields are still empty here, so the dialog starts with OK disabled.
    EditLoginChange();
}

void TFormRegistry::RetranslateUi() {
    setWindowTitle(tr("Registry"));
    LabelLogin->setText(tr("Login:*"));
    LabelCountry->setText(tr("Country:"));
    LabelEmail->setText(tr("Email:*"));
    LabelPassword->setText(tr("Password:*"));
    CheckBoxShow->setText(tr("Show password"));
    LabelMinimum->setText(tr("*- 5 characters minimum"));
    BitBtnOk->setText(tr("OK"));
}

void TFormRegistry::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormRegistry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows the program asks for reset the form; a show from the window system, such as a
    // restore, keeps what was typed.
    if (event->spontaneous()) return;
    LoadCountries();
    for (QLineEdit* e : {EditLogin, EditEmail, EditPassword}) e->clear();
    // Called directly because clearing an edit that is already empty emits no textChanged.
    EditLoginChange();
    EditLogin->setFocus();
}

void TFormRegistry::LoadCountries() {
    // Clearing sets the current index to -1 and, through currentIndexChanged, disables OK until a
    // country is chosen again.
    ComboBoxCountry->clear();
    if (Links.DM) {
        const int count = Links.DM->CountryCount();
        // Country records are numbered from 1 to CountryCount.
        for (int record = 1; record <= count; ++record) {
            const QString code = Links.DM->CountryCode(record);
            const QImage flag = Links.DM->CountryFlag(code);
            // A code without a picture still gets an item, shown with a transparent flag.
            QPixmap picture(FlagSize);
            picture.fill(Qt::transparent);
            if (!flag.isNull()) {
                QPainter painter(&picture);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRect(QPoint(0, 0), FlagSize), flag);
            }
            ComboBoxCountry->addItem(QIcon(picture), code);
        }
    }
    // With no data module or no countries the index stays -1, and EditLoginChange keeps OK
    // disabled.
    if (ComboBoxCountry->count() > 0) ComboBoxCountry->setCurrentIndex(0);
}

void TFormRegistry::EditLoginChange() {
    // Each of the three texts needs at least 5 characters once blanks are stripped; ' abcd '
    // counts as 4 and keeps OK disabled.
    BitBtnOk->setEnabled(Stripped(EditLogin->text()).size() >= 5 && Stripped(EditEmail->text()).size() >= 5 &&
                         Stripped(EditPassword->text()).size() >= 5 && ComboBoxCountry->currentIndex() >= 0);
}

bool WellFormedEmail(const QString& email) {
    const QStringList parts = email.split(u'@');
    if (parts.size() != 2 || parts[0].isEmpty()) return false;
    const QStringList labels = parts[1].split(u'.');
    if (labels.size() < 2) return false;
    for (const QString& label : labels)
        if (label.isEmpty()) return false;
    for (const QChar c : email)
        if (c.unicode() <= 32 || c.unicode() > 126) return false;
    return true;
}

void TFormRegistry::RefuseField(QLineEdit* field, const QString& english, const QString& russian) {
    // ChooseText picks one of the two texts. Focus then moves to the field with all its text
    // selected, ready to be typed over.
    Links.Messages.MessageBox(Links.Messages.ChooseText(english, russian), Links.Messages.MessageCaption(0),
                              TMessageKind::Warning);
    field->setFocus();
    field->selectAll();
}

bool TFormRegistry::SendRegistration() {
    // The e-mail is checked here before anything is sent, so a malformed address never reaches the
    // server.
    if (!WellFormedEmail(EditEmail->text().trimmed())) {
        RefuseField(EditEmail, QStringLiteral("The e-mail must have the form name@domain.org."),
                    QStringLiteral("Почтовый ящик должен иметь вид имя@домен.org."));
        return false;
    }
    Links.Game.Email = EditEmail->text().toStdString();
    Links.Game.Password = EditPassword->text().toStdString();
    const std::string block = protocol::EncryptRegistrationBlock(EditEmail->text().trimmed().toStdString(),
                                                                 EditPassword->text().trimmed().toStdString(),
                                                                 Links.Server.GetSettings());
    // The request carries the trimmed login, the chosen country code, and the encrypted block of
    // e-mail and password built with the server settings.
    const QStringList extra{EditLogin->text().trimmed(), ComboBoxCountry->currentText(),
                            QString::fromStdString(block)};
    const auto answer =
        TServerExchange::ParseAnswer(Links.Server.ServerRequest(protocol::TAction::Register, extra));
    // A missing or non-object answer gives 0, which matches neither refusal below and is left to
    // CheckResult.
    const int result = answer && answer->isObject() ? MemberInt(*answer, "re") : 0;
    // The two refusals that name a field are handled before the answer reaches CheckResult, and
    // each one points the player at its field.
    if (result == protocol::Code(protocol::TResult::LoginTaken)) {
        RefuseField(EditLogin,
                    QStringLiteral("This login is already taken by another player. Choose another one."),
                    QStringLiteral("Этот логин уже занят другим игроком. Выберите другой."));
        return false;
    }
    if (result == protocol::Code(protocol::TResult::BadEmail)) {
        RefuseField(EditEmail, QStringLiteral("The server did not accept this e-mail address."),
                    QStringLiteral("Сервер не принял этот почтовый ящик."));
        return false;
    }
    // Any other answer that CheckResult does not accept also keeps the dialog open.
    if (!Links.Server.CheckResult(answer)) return false;
    Links.Messages.MessageBox(Links.Messages.ChooseText(QStringLiteral("Registration successfully made."),
                                                        QStringLiteral("Регистрация удачно произведена.")),
                              Links.Messages.MessageCaption(0), TMessageKind::Notice);
    return true;
}

void TFormRegistry::done(int result) {
    // A failed registration returns without closing, so the dialog stays open; a rejection closes
    // without sending anything.
    if (result == QDialog::Accepted && !SendRegistration()) return;
    QDialog::done(result);
}

} // namespace cubrix

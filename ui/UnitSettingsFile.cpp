/*
 * Keeps the program's settings in an INI file. ReadSettingsFile loads the file and restores the
 * main window's place and zoom. It then fills the settings dialog's colours and switches, applies
 * the language, fills the login fields and the game, and sets the mode, the games view, the server
 * settings and the moves window's place. WriteSettingsFile loads the file again, so that keys it
 * does not write are kept, overwrites every key the reader uses, and reports a failed save through
 * the settings dialog. Both reach the globals FormSettings, FormGames, FormLocal and DataModuleDM,
 * which must exist when they are called.
 */
#include "UnitSettingsFile.h"

#include "UnitColorNames.h"
#include "UnitCubrix.h"
#include "UnitDM.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitGames.h"
#include "UnitIniFile.h"
#include "UnitLocal.h"
#include "UnitProtect.h"
#include "UnitServerExchange.h"
#include "UnitSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

namespace cubrix {

// Declared ahead because the two file functions below use them before their definitions.
static void ReadServerSection(const TIniFile& ini);
static void WriteServerSection(TIniFile& ini);

// Empty unless a test sets it; when set, the path is used exactly as given.
QString SettingsFileOverride;

// completeBaseName drops only the last suffix: a program at /opt/c/cubrix gives /opt/c/cubrix.ini,
// and cubrix.x.exe gives cubrix.x.ini.
QString SettingsFilePath() {
    if (!SettingsFileOverride.isEmpty()) return SettingsFileOverride;
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".ini");
}

// Sets only the default of the English switch: with one of these three languages and no English
// key, the program starts in Russian.
bool DetectRussianLocale() {
    const QLocale::Language language = QLocale::system().language();
    return language == QLocale::Russian || language == QLocale::Belarusian || language == QLocale::Ukrainian;
}

namespace {
// A missing key reads as empty text. When ColorFromText gives no value, the dialog's current
// colour is kept.
QColor ReadColor(const TIniFile& ini, const QString& key, const QColor& current) {
    return ColorFromText(ini.ReadString(QStringLiteral("Setup"), key)).value_or(current);
}

// The top-left corner that centres the window on its screen. Example: a 1920×1080 area and a
// 400×300 frame give (760, 390).
QPoint Centred(const QWidget& window) {
    const QScreen* screen = window.screen();
    const QSize area = screen ? screen->size() : QSize(1920, 1080);
    const QSize size = window.frameGeometry().size();
    return QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}
} // namespace

void ReadSettingsFile(TFormCubrix& form) {
    TIniFile ini;
    ini.Load(SettingsFilePath()); // an unreadable file gives the defaults like a missing one
    TGame& game = form.Game;
    const QString cubrix = QStringLiteral("Cubrix"), setup = QStringLiteral("Setup");
    // Left and Top are the client area's place (the window manager's frame is not counted, so that
    // the window does not creep by a title bar's height at every start); Zoom is the scale in percent.
    std::optional<QPoint> place;
    // The place is taken only when both keys exist, so a lone Left does not pull the window to 0
    // on the other axis.
    if (ini.HasKey(cubrix, QStringLiteral("Left")) && ini.HasKey(cubrix, QStringLiteral("Top")))
        place = QPoint(ini.ReadInteger(cubrix, QStringLiteral("Left"), 0),
                       ini.ReadInteger(cubrix, QStringLiteral("Top"), 0));
    // Without keys, the zoom is 100 percent and the window is not maximized.
    form.RestorePlace(place, ini.ReadInteger(cubrix, QStringLiteral("Zoom"), 100),
                      ini.ReadBool(cubrix, QStringLiteral("Maximized"), false));
    form.ShowTooltip = ini.ReadBool(cubrix, QStringLiteral("Tooltip"), true);
    FormSettings->SetSelectColor(ReadColor(ini, QStringLiteral("Select"), FormSettings->SelectColor()));
    FormSettings->SetAllowedColor(ReadColor(ini, QStringLiteral("Allowed"), FormSettings->AllowedColor()));
    FormSettings->SetBackgroundColor(
        ReadColor(ini, QStringLiteral("Background"), FormSettings->BackgroundColor()));
    // setChecked emits toggled but not clicked, so these calls repaint the boards but never bring
    // up the restart notice.
    FormSettings->SetSwitches(ini.ReadBool(setup, QStringLiteral("Move"), true),
                              ini.ReadBool(setup, QStringLiteral("Preview"), true),
                              ini.ReadBool(setup, QStringLiteral("Freeze"), true),
                              ini.ReadBool(setup, QStringLiteral("Mark"), true),
                              ini.ReadBool(setup, QStringLiteral("Hint"), true),
                              ini.ReadBool(setup, QStringLiteral("Password"), true),
                              ini.ReadBool(setup, QStringLiteral("Sound"), true));
    FormSettings->SetShowLastMove(ini.ReadBool(setup, QStringLiteral("LastMove"), true));
    // The language read here applies at once through ApplyLanguage, before the login fields are
    // filled.
    FormSettings->SetEnglish(ini.ReadBool(setup, QStringLiteral("English"), !DetectRussianLocale()));
    form.ApplyLanguage(FormSettings->English());
    const QString login = QStringLiteral("Login");
    const QString email = ini.ReadString(login, QStringLiteral("Email"));
    // The stored text is passed through UnprotectPassword before it reaches the game and the edit
    // box.
    const QString password = UnprotectPassword(ini.ReadString(login, QStringLiteral("Password")));
    game.Email = email.toStdString();
    game.Password = password.toStdString();
    form.EditEmail->setText(email);
    form.EditPassword->setText(password);
    // The mode chosen last time: 1 Gamerlink, 2 Selflink.
    if (ini.ReadInteger(login, QStringLiteral("Mode"), 1) == 2)
        form.RadioButtonLocal->setChecked(true);
    else
        form.RadioButtonServer->setChecked(true);
    // A missing GameId gives 0 and a missing View gives 1.
    game.GameId = ini.ReadInteger(QStringLiteral("Games"), QStringLiteral("GameId"), 0);
    FormGames->SetView(ini.ReadInteger(QStringLiteral("Games"), QStringLiteral("View"), 1));
    ReadServerSection(ini);
    // The centred place is only the fallback; it uses the moves window's frame size at this
    // moment.
    const QPoint movesCentre = Centred(*FormLocal);
    FormLocal->move(ini.ReadInteger(QStringLiteral("Moves"), QStringLiteral("Left"), movesCentre.x()),
                    ini.ReadInteger(QStringLiteral("Moves"), QStringLiteral("Top"), movesCentre.y()));
}

// Section "Server": the game server's endpoint and the key material, the same defaults as the server's.
static void ReadServerSection(const TIniFile& ini) {
    const QString server = QStringLiteral("Server");
    protocol::TProtocolSettings settings = protocol::DefaultProtocolSettings();
    // Each key's default is the value already in the struct, so a missing key keeps the protocol
    // default.
    const auto text = [&](const char* key, std::string& value) {
        value = ini.ReadString(server, QLatin1String(key), QString::fromStdString(value)).toStdString();
    };
    text("Url", settings.Url);
    text("Key", settings.Key);
    text("Vector", settings.Vector);
    text("Seed", settings.Seed);
    const int mask = ini.ReadInteger(server, QStringLiteral("Mask"), settings.Mask);
    // A Mask outside 0 to 255 is ignored: 300 keeps the default, 200 is taken.
    if (mask >= 0 && mask <= 255) settings.Mask = static_cast<unsigned char>(mask);
    // Offset is taken without a range check.
    settings.Offset = ini.ReadInteger(server, QStringLiteral("Offset"), settings.Offset);
    // The whole set replaces the server object's settings in one call.
    DataModuleDM->Server().SetSettings(settings);
}

static void WriteServerSection(TIniFile& ini) {
    const QString server = QStringLiteral("Server");
    // Writes what the server object holds now, so the defaults are written into the file at the
    // first close even when the file had no Server section.
    const protocol::TProtocolSettings& settings = DataModuleDM->Server().GetSettings();
    ini.WriteString(server, QStringLiteral("Url"), QString::fromStdString(settings.Url));
    ini.WriteString(server, QStringLiteral("Key"), QString::fromStdString(settings.Key));
    ini.WriteString(server, QStringLiteral("Vector"), QString::fromStdString(settings.Vector));
    ini.WriteString(server, QStringLiteral("Seed"), QString::fromStdString(settings.Seed));
    ini.WriteInteger(server, QStringLiteral("Mask"), settings.Mask);
    ini.WriteInteger(server, QStringLiteral("Offset"), settings.Offset);
}

void WriteSettingsFile(TFormCubrix& form) {
    const QString path = SettingsFilePath();
    TIniFile ini;
    ini.Load(path); // keys of other parts of the program (the server's address) stay as they are
    const TGame& game = form.Game;
    const QString cubrix = QStringLiteral("Cubrix"), setup = QStringLiteral("Setup"),
                  login = QStringLiteral("Login");
    const QPoint place = form.SavedTopLeft();
    // Left and Top are always written together, so the next start finds both keys.
    ini.WriteInteger(cubrix, QStringLiteral("Left"), place.x());
    ini.WriteInteger(cubrix, QStringLiteral("Top"), place.y());
    ini.WriteInteger(cubrix, QStringLiteral("Zoom"), form.SavedZoomPercent());
    ini.WriteBool(cubrix, QStringLiteral("Maximized"), form.isMaximized());
    // Always false, so every later start reads false into ShowTooltip.
    ini.WriteBool(cubrix, QStringLiteral("Tooltip"), false);
    ini.WriteString(setup, QStringLiteral("Select"), ColorToText(FormSettings->SelectColor()));
    ini.WriteString(setup, QStringLiteral("Allowed"), ColorToText(FormSettings->AllowedColor()));
    ini.WriteString(setup, QStringLiteral("Background"), ColorToText(FormSettings->BackgroundColor()));
    ini.WriteBool(setup, QStringLiteral("Move"), FormSettings->ShowMove());
    ini.WriteBool(setup, QStringLiteral("Preview"), FormSettings->ShowPreview());
    ini.WriteBool(setup, QStringLiteral("Freeze"), FormSettings->ShowFreeze());
    ini.WriteBool(setup, QStringLiteral("Mark"), FormSettings->ShowMark());
    ini.WriteBool(setup, QStringLiteral("Hint"), FormSettings->ShowHint());
    ini.WriteBool(setup, QStringLiteral("Password"), FormSettings->SavePassword());
    ini.WriteBool(setup, QStringLiteral("Sound"), FormSettings->Sound());
    ini.WriteBool(setup, QStringLiteral("LastMove"), FormSettings->ShowLastMove());
    ini.WriteBool(setup, QStringLiteral("English"), FormSettings->English());
    ini.WriteString(login, QStringLiteral("Email"), QString::fromStdString(game.Email));
    const QString protectedPassword =
        game.Password.empty() ? QString() : ProtectPassword(QString::fromStdString(game.Password));
    // Without a working protection the password is not kept at all rather than kept in the clear.
    if (FormSettings->SavePassword() && (game.Password.empty() || !protectedPassword.isEmpty()))
        ini.WriteString(login, QStringLiteral("Password"), protectedPassword);
    else
        ini.DeleteKey(login, QStringLiteral("Password"));
    // 2 for the local button, otherwise 1, the same values the reader checks.
    ini.WriteInteger(login, QStringLiteral("Mode"), form.RadioButtonLocal->isChecked() ? 2 : 1);
    ini.WriteInteger(QStringLiteral("Games"), QStringLiteral("GameId"), game.GameId);
    ini.WriteInteger(QStringLiteral("Games"), QStringLiteral("View"), FormGames->CurrentView());
    WriteServerSection(ini);
    // The moves window's position is written as x() and y() and read back at the next start
    // through move.
    ini.WriteInteger(QStringLiteral("Moves"), QStringLiteral("Left"), FormLocal->x());
    ini.WriteInteger(QStringLiteral("Moves"), QStringLiteral("Top"), FormLocal->y());
    // Only the save is checked; a failure names the file, and the settings in memory stay as they
    // are.
    if (!ini.Save(path))
        FormSettings->ShowError(
            FormSettings->ChooseText(QStringLiteral("The settings file cannot be written: "),
                                     QStringLiteral("Файл настроек нельзя записать: ")) +
            path);
}

} // namespace cubrix

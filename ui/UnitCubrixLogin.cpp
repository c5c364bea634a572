// The login page and the modes: Gamerlink, Selflink and the demo.
#include "UnitCubrix.h"

#include "UnitComputer.h"
#include "UnitDM.h"
#include "UnitFlagGuard.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitLobbyWatch.h"
#include "UnitRegistry.h"
#include "UnitServerGame.h"
#include "UnitSettings.h"
#include "UnitTooltip.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>

namespace cubrix {

bool TFormCubrix::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NotebookCubrix && event->type() == QEvent::Resize) PlaceLoginPanel();
    if (watched == Client && event->type() == QEvent::Resize) ApplyScale();
    if (watched == PageCubrix && event->type() == QEvent::Resize) PlaceGamePage();
    if (watched == StatusBarCubrix && event->type() == QEvent::Resize) PlaceNoticeBar();
    // EditEmailKeyPress: no blanks and no letters outside printable ASCII in an e-mail address.
    if (watched == EditEmail && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Tab and Shift+Tab move the focus; they are not typed characters.
        const bool focusKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!focusKey && text.size() == 1 && !(key->modifiers() & Qt::ControlModifier)) {
            const char16_t c = text.front().unicode();
            if (c != 8 && (c < 33 || c > 126) && c != 13 && c != 27) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Enter on the login page is the OK button's, wherever the focus is (with Selflink chosen the edit
// boxes are disabled and the focus may be on a radio button or nowhere).
void TFormCubrix::keyPressEvent(QKeyEvent* event) {
    // Escape puts a lifted piece down (also when a focused control took the key from the shortcut).
    if (event->key() == Qt::Key_Escape && !LoginPageShown() && Game.PieceLifted) {
        NextTurn(false);
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && LoginPageShown() && PanelLogin->isVisible()) {
        if (BitBtnOk->isEnabled()) BitBtnOkClick();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFormCubrix::ShowPage(bool login) {
    NotebookCubrix->setCurrentWidget(login ? PageLogin : PageCubrix);
    StatusBarCubrix->setVisible(!login);
}

bool TFormCubrix::LoginPageShown() const {
    return NotebookCubrix->currentWidget() == PageLogin;
}

void TFormCubrix::BindGamesButton(bool server) {
    QAction* bound = server ? ActionGames : ActionNew;
    // A tool button with more than one action shows a menu arrow: it keeps only the bound one.
    for (QAction* old : ToolButtonGames->actions()) ToolButtonGames->removeAction(old);
    ToolButtonGames->setDefaultAction(bound);
    if (MenuItemGames != bound) {
        MenuFile->insertAction(MenuItemGames, bound);
        MenuFile->removeAction(MenuItemGames);
        MenuItemGames = bound;
    }
}

void TFormCubrix::RadioButtonServerChange() {
    const bool server = RadioButtonServer->isChecked();
    EditEmail->setEnabled(server);
    EditPassword->setEnabled(server);
    CheckBoxShow->setEnabled(server);
    EditEmailChange();
}

void TFormCubrix::EditEmailChange() {
    BitBtnOk->setEnabled(RadioButtonLocal->isChecked() || (!EditEmail->text().trimmed().isEmpty() &&
                                                           !EditPassword->text().trimmed().isEmpty()));
}

void TFormCubrix::CheckBoxShowChange() {
    EditPassword->setEchoMode(CheckBoxShow->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TFormCubrix::LabelRegistryClick() {
    PanelLogin->hide();
    if (FormRegistry->exec() == QDialog::Accepted) {
        EditEmail->setText(QString::fromStdString(Game.Email));
        EditPassword->setText(QString::fromStdString(Game.Password));
    }
    PanelLogin->show();
}

void TFormCubrix::BitBtnOkClick() {
    if (RadioButtonServer->isChecked()) {
        EnterServerMode();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StatusPanels[3]->setText(FormSettings->ChooseText(QStringLiteral("Login: It's My play!"),
                                                      QStringLiteral("Логин: Это Я играю!")));
    StatusPanels[4]->setText(
        FormSettings->ChooseText(QStringLiteral("Mode: Local"), QStringLiteral("Режим: Локально")));
    ShowPage(false);
    BindGamesButton(false);
    Game.Mode = ModeLocal;
    DataModuleDM->LoadPosition(0);
    const std::vector<TMoveRow> rows = DataModuleDM->SQLQueryMoves();
    SetLastMove(rows.empty() ? QString() : rows.back().Moves);
    SetPlayersOnline(1, 1, 1, 1);
    QApplication::restoreOverrideCursor();
    RefreshView();
    StatusBarCubrix->setVisible(!LoginPageShown());
    UpdateActions();
    if (ShowTooltip) {
        FormTooltip->exec();
        ShowTooltip = false;
    }
    ShowTheme();
}

// Gamerlink: action 11 logs in; the game open at the last exit is opened again.
void TFormCubrix::EnterServerMode() {
    Game.Email = EditEmail->text().toStdString();
    Game.Password = EditPassword->text().toStdString();
    const auto answer = DataModuleDM->Server().Call(protocol::TAction::Login);
    if (!answer) return;
    Game.PlayerId = MemberInt(*answer, "re");
    StatusPanels[3]->setText(FormSettings->ChooseText(QStringLiteral("Login: "), QStringLiteral("Логин: ")) +
                             MemberText(*answer, "lo"));
    StatusPanels[4]->setText(
        FormSettings->ChooseText(QStringLiteral("Mode: Server"), QStringLiteral("Режим: Сервер")));
    Game.Mode = ModeServer;
    if (LobbyWatch) LobbyWatch->Forget();
    // Nothing of a local game stays on the boards as if it were a server game.
    Game.Status = StatusNoGame;
    if (Game.GameId > 0)
        ServerGame->LoadServerGame(Game.GameId);
    else
        Game.SetupPosition();
    ShowPage(false);
    BindGamesButton(true);
    RefreshView();
    StatusBarCubrix->setVisible(!LoginPageShown());
    UpdateActions();
    if (MemberInt(*answer, "me") == 1)
        FormSettings->MessageBox(
            FormSettings->ChooseText(
                QStringLiteral("Pleace view new messages.\r\n(Server->Messages)"),
                QStringLiteral("Пожалуйста просмотрите новые сообщения.\r\n(Сервер->Сообщения)")),
            FormSettings->MessageCaption(0), TMessageKind::Notice);
    if (ShowTooltip) {
        FormTooltip->exec();
        ShowTooltip = false;
    }
    ShowTheme();
}

void TFormCubrix::Logout() {
    DataModuleDM->Server().Call(protocol::TAction::Logout);
}

void TFormCubrix::LabelDemoClick() {
    if (DemoRunning) return;
    Game.Mode = ModeNone;
    UpdateActions();
    StatusPanels[2]->clear();
    StatusPanels[3]->clear();
    StatusPanels[4]->setText(
        FormSettings->ChooseText(QStringLiteral("Mode: Demo"), QStringLiteral("Режим: Демо")));
    Game.ShowVexorMoves = true;
    Game.MoveToFrozen = true;
    Game.Cooperative = false;
    TGameInfo info;
    info.Title = QStringLiteral("-");
    for (int side = 0; side < 4; ++side)
        info.Countries[side] = DataModuleDM->RandomCountry(244, *QRandomGenerator::global());
    ShowGameInfo(info);
    MemoHint->setPlainText(
        FormSettings->ChooseText(QStringLiteral("Game demonstration"), QStringLiteral("Демонстрация игры")));
    ShowPage(false);
    QApplication::processEvents();
    DemoStopped = false;
    {
        TFlagGuard replaying(DemoRunning);
        DataModuleDM->PlayDemo();
    }
    if (Closing) return;
    // Stopped by the Login action: the login page is already shown, and the user may have entered a
    // mode from it during the replay's pause, which must stay as it is.
    if (!DemoStopped) ShowPage(true);
    if (Game.Mode == ModeNone) MemoHint->clear();
}

void TFormCubrix::ActionLoginExecute() {
    if (Game.Mode == ModeServer) Logout();
    Game.Mode = ModeNone;
    ConnectionLost = false;
    WaitRefusedGame = 0;
    UpdateChangeWaiter(); // not in the server mode any more: the wait ends
    CloseNotice();
    DemoStopped = true;
    ComputerPlayer->Stop();
    ShowPage(true);
    if (RadioButtonServer->isChecked()) {
        // The e-mail comes first while there is none yet.
        QLineEdit* first = EditEmail->text().isEmpty() ? EditEmail : EditPassword;
        first->setFocus();
        first->selectAll();
    } else {
        BitBtnOk->setFocus();
    }
    UpdateActions();
}

} // namespace cubrix

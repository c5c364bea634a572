// The main window's background exchange in the server mode: the refresh tick, the line that tells of
// a lost connection or a move not yet sent, and the notices of the lobby check. None of it opens a
// box: a player who is clicking on the boards is never interrupted by what happens in the background.
#include "UnitCubrix.h"

#include "UnitChangeWaiter.h"
#include "UnitDM.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitGames.h"
#include "UnitLobbyWatch.h"
#include "UnitMoves.h"
#include "UnitSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

namespace cubrix {

void TFormCubrix::RefreshTick() {
    ++Ticks;
    UpdateChangeWaiter();
    // A tick that arrives while a request waits for its answer does nothing: requests never overlap.
    if (Game.Mode != ModeServer || !ServerGame || !DataModuleDM || DataModuleDM->Server().Busy()) return;
    // A store of the player's own (its retry question may be on the screen) holds the game: this tick
    // neither sends nor counts as an answer.
    if (ServerGame->SaveBusy) return;
    const bool gameExchange = !ServerGame->UnsentMoves().empty() || ServerGame->Polled();
    const int kind = gameExchange ? 1 : 2;
    // A game just opened (or closed) is polled (or checked) at once, unless the server is down.
    if (kind != BackgroundKind && Background.Failures() == 0) Background.Now();
    BackgroundKind = kind;
    if (!Background.Due()) return;
    const bool answered = gameExchange ? ServerGame->BackgroundExchange() : CheckLobby();
    if (answered)
        Background.Answered(gameExchange ? 1 : LobbyCheckTicks);
    else
        Background.Unanswered();
    if (ConnectionLost != !answered) {
        ConnectionLost = !answered;
        UpdateNoticeBar();
    }
}

void TFormCubrix::CreateChangeWaiter() {
    ChangeWaiter = new TChangeWaiter(Game, this);
    ChangeWaiter->OnChange = [this](const QJsonValue& records) {
        // Taken when no other exchange holds the game; otherwise the next poll brings it.
        if (ServerGame) ServerGame->TakeChange(records);
    };
    ChangeWaiter->OnStopped = [this](bool refused) {
        if (refused) WaitRefusedGame = ChangeWaiter->GameId();
    };
}

void TFormCubrix::UpdateChangeWaiter() {
    if (!ChangeWaiter) return;
    const bool wanted = Game.Mode == ModeServer && ServerGame && DataModuleDM && ServerGame->Polled() &&
                        Game.GameId != WaitRefusedGame && Background.Failures() == 0 && !Closing;
    if (!wanted) {
        ChangeWaiter->Stop();
        return;
    }
    if (ChangeWaiter->Waiting() && ChangeWaiter->GameId() == Game.GameId) return;
    ChangeWaiter->SetSettings(DataModuleDM->Server().GetSettings());
    ChangeWaiter->Start(Game.GameId);
}

bool TFormCubrix::CheckLobby() {
    if (!LobbyWatch) return true;
    std::vector<TNotice> notices;
    if (!LobbyWatch->Check(notices)) return false;
    for (const TNotice& notice : notices) ShowNotice(notice);
    if (FormGames && FormGames->isVisible()) {
        TServerExchange::TQuietRequests quiet(DataModuleDM->Server());
        FormGames->RefreshGames();
    }
    return true;
}

void TFormCubrix::UnsentMovesChanged(int count) {
    UnsentCount = count;
    // A move waiting to be sent goes out at the next tick.
    if (count > 0 && Background.Failures() == 0) Background.Now();
    UpdateNoticeBar();
}

void TFormCubrix::PositionArrived() {
    if (!FormMoves || !FormMoves->isVisible() || !DataModuleDM) return;
    TServerExchange::TQuietRequests quiet(DataModuleDM->Server());
    FormMoves->LoadMoves();
}

// --- the notice bar over the right-hand panels of the status bar -------------------------------

void TFormCubrix::CreateNoticeBar() {
    NoticeBar = new QWidget(StatusBarCubrix);
    NoticeBar->setAutoFillBackground(true);
    NoticeBar->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(NoticeBar);
    row->setContentsMargins(4, 0, 2, 0);
    row->setSpacing(6);
    LabelConnection = new QLabel(NoticeBar);
    LabelConnection->setStyleSheet(QStringLiteral("color: rgb(170, 0, 0); font-weight: bold;"));
    LabelNotice = new QLabel(NoticeBar);
    LabelNotice->setStyleSheet(QStringLiteral("color: rgb(0, 70, 140); font-weight: bold;"));
    ButtonNoticeOpen = new QToolButton(NoticeBar);
    ButtonNoticeClose = new QToolButton(NoticeBar);
    ButtonNoticeClose->setText(QStringLiteral("×"));
    for (QToolButton* button : {ButtonNoticeOpen, ButtonNoticeClose}) {
        button->setFocusPolicy(Qt::NoFocus); // the keyboard stays where the player left it
        button->setAutoRaise(true);
    }
    connect(ButtonNoticeOpen, &QToolButton::clicked, this, &TFormCubrix::NoticeOpenClick);
    connect(ButtonNoticeClose, &QToolButton::clicked, this, &TFormCubrix::CloseNotice);
    row->addWidget(LabelConnection);
    row->addWidget(LabelNotice, 1);
    row->addWidget(ButtonNoticeOpen);
    row->addWidget(ButtonNoticeClose);
    StatusBarCubrix->installEventFilter(this);
    UpdateNoticeBar();
}

void TFormCubrix::PlaceNoticeBar() {
    if (!NoticeBar) return;
    const QRect from = StatusPanels[2]->geometry(), to = StatusPanels[4]->geometry();
    NoticeBar->setGeometry(QRect(from.topLeft(), to.bottomRight()));
}

QString TFormCubrix::ConnectionLineText() const {
    if (UnsentCount > 0) return tr("Move not sent yet — retrying");
    if (ConnectionLost) return tr("Connection lost — retrying…");
    return {};
}

QString TFormCubrix::NoticeText() const {
    return ShownNotice.Text;
}

void TFormCubrix::UpdateNoticeBar() {
    if (!NoticeBar) return;
    const QString line = ConnectionLineText();
    LabelConnection->setText(line);
    LabelConnection->setVisible(!line.isEmpty());
    LabelNotice->setText(ShownNotice.Text);
    LabelNotice->setVisible(!ShownNotice.Text.isEmpty());
    ButtonNoticeOpen->setText(tr("Open"));
    ButtonNoticeOpen->setVisible(ShownNotice.OpenGameId != 0);
    ButtonNoticeClose->setVisible(!ShownNotice.Text.isEmpty());
    const bool shown = !line.isEmpty() || !ShownNotice.Text.isEmpty();
    if (shown) {
        PlaceNoticeBar();
        NoticeBar->raise();
    }
    NoticeBar->setVisible(shown);
}

void TFormCubrix::ShowNotice(const TNotice& notice) {
    ShownNotice = notice;
    UpdateNoticeBar();
}

void TFormCubrix::CloseNotice() {
    ShownNotice = {};
    UpdateNoticeBar();
}

void TFormCubrix::NoticeOpenClick() {
    const int gameId = ShownNotice.OpenGameId;
    CloseNotice();
    if (gameId == 0 || Game.Mode != ModeServer || !ServerGame) return;
    if (FormGames && FormGames->isVisible()) FormGames->close();
    ServerGame->LoadServerGame(gameId);
    RefreshView();
    UpdateActions();
}

} // namespace cubrix

// The main window's life: creation, the first showing, the language and the closing.
#include "UnitCubrix.h"

#include "UnitAbout.h"
#include "UnitArtwork.h"
#include "UnitBoard.h"
#include "UnitComputer.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitLobbyWatch.h"
#include "UnitPlayer.h"
#include "UnitRefreshThread.h"
#include "UnitSettings.h"
#include "UnitSettingsFile.h"
#include "UnitWindowLinks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTranslator>

namespace cubrix {

TFormCubrix::TFormCubrix(TGameFlow& flow, QWidget* parent)
    : QMainWindow(parent), Game(TGame::Instance()), Flow(flow) {
    // The window becomes the flow's view before any page is built.
    Flow.SetView(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    CreateActions();
    CreateMenu();
    auto* client = Client = new QWidget(this);
    // The 100 % size at first; the window may be resized and the game page scales with it.
    client->setMinimumSize(int(DesignWidth * MinScale / 1.25), int(DesignHeight * MinScale / 1.25));
    client->resize(DesignWidth, DesignHeight);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    NotebookCubrix = new QStackedWidget(client);
    column->addWidget(NotebookCubrix);
    CreateGamePage();
    CreateLoginPage();
    CreateStatusBar();
    column->addWidget(StatusBarCubrix);
    setCentralWidget(client);
    // Events of the notebook, the client and the game page go through this window's eventFilter.
    NotebookCubrix->installEventFilter(this);
    Client->installEventFilter(this);
    PageCubrix->installEventFilter(this);
    RetranslateUi();
    // The computer player is made last, after the pages and their texts exist.
    CreateComputerPlayer();
}

TFormCubrix::~TFormCubrix() {
    // The refresh thread is stopped before it is deleted.
    if (RefreshThread) RefreshThread->Stop();
    delete RefreshThread;
    // The flow's view is cleared only when no other window has taken it since.
    if (Flow.CurrentView() == this) Flow.SetView(nullptr);
}

void TFormCubrix::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shown makes the setup in FormShow run on the first showing only, not on every later showing.
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

// The first showing: panels and boards, the settings file, the refresh thread, the login page.
void TFormCubrix::FormShow() {
    // Panels and boards are placed at their 100 % places scaled by PlaceGamePage.
    for (int i = 0; i < 4; ++i) {
        // Each of the four panels gets its side code from this table by index.
        static const int codes[4] = {1, 8, 15, 22};
        Players[i] = new TPlayer(PageCubrix);
        Players[i]->SetSide(codes[i]);
        Players[i]->show();
    }
    // Nine boards with levels 0 to 8.
    for (int level = 0; level < 9; ++level) {
        Boards[level] = new TBoard(PageCubrix);
        Boards[level]->Level = level;
        Boards[level]->show();
    }
    PlaceGamePage();
    if (ServerGame) ServerGame->SaveBusy = false;
    Game.PieceLifted = false;
    // The settings are read only after the panels and boards they apply to exist.
    ReadSettingsFile(*this);
    RefreshThread = new TRefreshThread(this);
    RefreshThread->start(QThread::HighestPriority);
    LabelVer->setText(QStringLiteral(" v. ") + FileVersion());
    ApplyScale();
    EditEmailChange();
    ActionLoginExecute();
}

void TFormCubrix::ApplyLanguage(bool english) {
    if (!Translator) Translator = new QTranslator(this);
    // The translator is removed first, so choosing English leaves none installed; a failed load
    // also leaves English.
    QCoreApplication::removeTranslator(Translator);
    if (!english && Translator->load(QStringLiteral(":/i18n/cubrix_ru.qm")))
        QCoreApplication::installTranslator(Translator);
    QGuiApplication::setApplicationDisplayName(
        FormSettings->ChooseText(QStringLiteral("Cubrix"), QStringLiteral("Кубрикс")));
}

void TFormCubrix::changeEvent(QEvent* event) {
    // Installing or removing the translator sends LanguageChange, which redoes the texts.
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QMainWindow::changeEvent(event);
}

void TFormCubrix::PlaceLoginPanel() {
    // Centres the panel in the notebook: a notebook 1354 wide and a panel 400 wide give x = (1354
    // − 400) / 2 = 477.
    PanelLogin->move((NotebookCubrix->width() - PanelLogin->width()) / 2,
                     (NotebookCubrix->height() - PanelLogin->height()) / 2);
    // The version label runs across the notebook's bottom 20 pixels.
    LabelVer->setGeometry(0, NotebookCubrix->height() - 20, NotebookCubrix->width(), 20);
}

void TFormCubrix::closeEvent(QCloseEvent* event) {
    // Closing makes FormClose run only once, even when a close arrives again.
    if (!Closing) FormClose();
    event->accept();
}

// Closing writes the settings; the refresh thread stops before the windows go.
void TFormCubrix::FormClose() {
    Closing = true;
    DemoStopped = true;
    // The settings are written only after a first showing has read them.
    if (Shown) WriteSettingsFile(*this);
    if (Game.Mode == ModeServer) Logout();
    if (RefreshThread) RefreshThread->Stop();
    // It runs after Closing is set, so the wait for the game's changes ends.
    UpdateChangeWaiter(); // Closing: the wait ends
    ComputerPlayer->Stop();
}

void TFormCubrix::TerminateApplication() {
    // Closing is set before the exit, so a closeEvent that follows skips FormClose and writes no
    // settings.
    Closing = true;
    QCoreApplication::exit(1);
}

} // namespace cubrix

// The main window's life: creation, the first showing, the language and the closing.
#include "UnitCubrix.h"

#include "UnitAbout.h"
#include "UnitArtwork.h"
#include "UnitComputer.h"
#include "UnitBoard.h"
#include "UnitForms.h"
#include "UnitOnlineLinks.h"
#include "UnitGame.h"
#include "UnitPlayer.h"
#include "UnitRefreshThread.h"
#include "UnitSettings.h"
#include "UnitSettingsFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTranslator>

namespace cubrix {

TFormCubrix::TFormCubrix(QWidget* parent) : QMainWindow(parent), Game(TGame::Instance()) {
    Game.SetHost(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    CreateActions();
    CreateMenu();
    auto* client = new QWidget(this);
    client->setFixedSize(1354, 670);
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
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    NotebookCubrix->installEventFilter(this);
    RetranslateUi();
    CreateComputerPlayer();
}

TFormCubrix::~TFormCubrix() {
    if (RefreshThread) RefreshThread->Stop();
    delete RefreshThread;
    if (&Game.GetHost() == this) Game.SetHost(nullptr);
}

void TFormCubrix::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

// The first showing: panels and boards, the settings file, the refresh thread, the login page.
void TFormCubrix::FormShow() {
    for (int i = 0; i < 4; ++i) {
        static const int codes[4] = {1, 8, 15, 22};
        static const int tops[4] = {569, 500, 432, 365};
        Players[i] = new TPlayer(PageCubrix);
        Players[i]->SetSide(codes[i]);
        Players[i]->move(542, tops[i]);
        Players[i]->show();
    }
    static const QPoint places[9] = {{271, 365}, {0, 365},   {0, 45},     {271, 45}, {542, 45},
                                     {813, 45},  {1084, 45}, {1084, 365}, {813, 365}};
    for (int level = 0; level < 9; ++level) {
        Boards[level] = new TBoard(PageCubrix);
        Boards[level]->Level = level;
        Boards[level]->move(places[level]);
        Boards[level]->show();
    }
    if (ServerGame) ServerGame->SaveBusy = false;
    Game.PieceLifted = false;
    ReadSettingsFile(*this);
    RefreshThread = new TRefreshThread(this);
    RefreshThread->start(QThread::HighestPriority);
    LabelVer->setText(QStringLiteral(" v. ") + FileVersion());
    EditEmailChange();
    ActionLoginExecute();
}

void TFormCubrix::ApplyLanguage(bool english) {
    if (!Translator) Translator = new QTranslator(this);
    QCoreApplication::removeTranslator(Translator);
    if (!english && Translator->load(QStringLiteral(":/i18n/cubrix_ru.qm")))
        QCoreApplication::installTranslator(Translator);
    QGuiApplication::setApplicationDisplayName(FormSettings->ChooseText(QStringLiteral("Cubrix"), QStringLiteral("Кубрикс")));
}

void TFormCubrix::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QMainWindow::changeEvent(event);
}

void TFormCubrix::PlaceLoginPanel() {
    PanelLogin->move((NotebookCubrix->width() - PanelLogin->width()) / 2,
                     (NotebookCubrix->height() - PanelLogin->height()) / 2);
    LabelVer->setGeometry(0, NotebookCubrix->height() - 20, NotebookCubrix->width(), 20);
}

void TFormCubrix::closeEvent(QCloseEvent* event) {
    if (!Closing) FormClose();
    event->accept();
}

// Closing writes the settings; the refresh thread stops before the windows go.
void TFormCubrix::FormClose() {
    Closing = true;
    DemoStopped = true;
    if (Shown) WriteSettingsFile(*this);
    if (Game.Mode == 1) Logout();
    if (RefreshThread) RefreshThread->Stop();
    ComputerPlayer->Stop();
}

void TFormCubrix::TerminateApplication() {
    Closing = true;
    QCoreApplication::exit(1);
}

} // namespace cubrix

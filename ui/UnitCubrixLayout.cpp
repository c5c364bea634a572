// The main window's controls: actions, menu, toolbar, game page, login page and status bar.
#include "UnitCubrix.h"

#include "UnitArtwork.h"
#include "UnitForms.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace cubrix {

namespace {
// The administrators' address on the login page.
const QString AdminAddress = QStringLiteral("admin@cubrix.org");

// Builds a label that only looks like a link: navy, underlined, with a pointing-hand cursor. It
// has no click behaviour of its own, so each caller pairs it with a TClickFilter. The parent
// passed in owns it.
QLabel* LinkLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("color: navy; text-decoration: underline;"));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Clicks on a label, which has no signal of its own.
class TClickFilter : public QObject {
  public:
    // The Qt parent owns the filter, so the filter lives as long as that parent. The callback is
    // moved in once and runs on every click.
    TClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent), OnClick(std::move(onClick)) {}
    // A mouse-button release of any button on the watched object runs the callback and is
    // consumed, so the label never sees it. Every other event passes on unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            OnClick();
            return true;
        }
        return false;
    }

  private:
    std::function<void()> OnClick;
};
} // namespace

// Each action is added to the window itself with a window-wide shortcut context, so its key works
// on whichever page is shown. A negative icon index gives an action without an icon, and an empty
// key sequence sets no shortcut. A null handler leaves triggered unconnected so the caller can
// connect a lambda instead.
void TFormCubrix::CreateActions() {
    auto make = [this](int icon, QKeySequence key, void (TFormCubrix::*handler)()) {
        auto* action = icon >= 0 ? new QAction(CubrixIcon(icon), QString(), this) : new QAction(this);
        if (!key.isEmpty()) action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        if (handler) connect(action, &QAction::triggered, this, handler);
        addAction(action);
        return action;
    };
    ActionGames = make(11, QKeySequence(Qt::Key_F5), &TFormCubrix::ActionGamesExecute);
    ActionLogin = make(1, QKeySequence(Qt::Key_F2), &TFormCubrix::ActionLoginExecute);
    ActionSettings = make(2, QKeySequence(Qt::Key_F10), &TFormCubrix::ActionSettingsExecute);
    ActionExit = make(0, QKeySequence(Qt::ALT | Qt::Key_F4), &TFormCubrix::ActionExitExecute);
    // Info, Rating and Message get no handler here. At the end of this method they are connected
    // to ShowServerWindow with indices 0, 1 and 2.
    ActionInfo = make(4, QKeySequence(Qt::Key_F6), nullptr);
    ActionRating = make(5, QKeySequence(Qt::Key_F7), nullptr);
    ActionMessage = make(6, QKeySequence(Qt::Key_F8), nullptr);
    ActionMoves = make(7, QKeySequence(Qt::Key_F3), &TFormCubrix::ActionMovesExecute);
    ActionSave = make(21, {}, &TFormCubrix::ActionSaveExecute);
    ActionResing = make(8, {}, &TFormCubrix::ActionResingExecute);
    ActionDraw = make(9, {}, &TFormCubrix::ActionDrawExecute);
    ActionHelp = make(12, QKeySequence(Qt::Key_F1), &TFormCubrix::ActionHelpExecute);
    ActionTooltip = make(10, {}, &TFormCubrix::ActionTooltipExecute);
    ActionAbout = make(13, {}, &TFormCubrix::ActionAboutExecute);
    ActionNew = make(15, QKeySequence(Qt::Key_Insert), &TFormCubrix::ActionNewExecute);
    // Additions: the zoom of the game page, a lifted piece put down by Escape, game records.
    ActionZoomIn = make(-1, QKeySequence(QKeySequence::ZoomIn), &TFormCubrix::ZoomIn);
    // setShortcuts replaces the whole list, so the standard ZoomIn sequence passed to make is
    // dropped. Ctrl+Plus and Ctrl+Equal take its place.
    ActionZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ActionZoomOut = make(-1, QKeySequence(Qt::CTRL | Qt::Key_Minus), &TFormCubrix::ZoomOut);
    ActionZoomActual = make(-1, QKeySequence(Qt::CTRL | Qt::Key_0), &TFormCubrix::ZoomActual);
    // Escape only acts on the game page while a piece is lifted, and then calls NextTurn(false).
    // keyPressEvent does the same when a focused control takes the key before the shortcut.
    ActionPutDown = make(-1, QKeySequence(Qt::Key_Escape), nullptr);
    connect(ActionPutDown, &QAction::triggered, this, [this] {
        if (!LoginPageShown() && Game.PieceLifted) NextTurn(false);
    });
    ActionExport = make(-1, {}, &TFormCubrix::ActionExportExecute);
    ActionImport = make(-1, {}, &TFormCubrix::ActionImportExecute);
    connect(ActionInfo, &QAction::triggered, this, [this] { ShowServerWindow(0); });
    connect(ActionRating, &QAction::triggered, this, [this] { ShowServerWindow(1); });
    connect(ActionMessage, &QAction::triggered, this, [this] { ShowServerWindow(2); });
}

// Menu titles and action texts stay empty here; RetranslateUi fills them, so it has to run after
// this. MenuItemGames remembers which action holds the first File entry. BindGamesButton swaps
// that entry between ActionGames and ActionNew by inserting the new action before it, so ActionNew
// never appears in a menu from this method.
void TFormCubrix::CreateMenu() {
    MenuFile = menuBar()->addMenu(QString());
    MenuItemGames = ActionGames;
    MenuFile->addAction(ActionGames);
    MenuFile->addAction(ActionLogin);
    MenuFile->addSeparator();
    MenuFile->addAction(ActionExport);
    MenuFile->addAction(ActionImport);
    MenuFile->addSeparator();
    MenuFile->addAction(ActionSettings);
    MenuFile->addSeparator();
    MenuFile->addAction(ActionExit);
    MenuView = menuBar()->addMenu(QString());
    MenuView->addActions({ActionZoomIn, ActionZoomOut, ActionZoomActual});
    MenuServer = menuBar()->addMenu(QString());
    MenuServer->addActions({ActionInfo, ActionRating, ActionMessage});
    MenuGame = menuBar()->addMenu(QString());
    MenuGame->addActions({ActionMoves, ActionSave, ActionDraw, ActionResing});
    MenuHelp = menuBar()->addMenu(QString());
    MenuHelp->addActions({ActionHelp, ActionTooltip});
    MenuHelp->addSeparator();
    MenuHelp->addAction(ActionAbout);
}

// The game page is a plain widget in the stack. Its children are placed by fixed rectangles rather
// than layouts.
void TFormCubrix::CreateGamePage() {
    PageCubrix = new QWidget;
    NotebookCubrix->addWidget(PageCubrix);
    ToolBarCubrix = new QToolBar(PageCubrix);
    ToolBarCubrix->setGeometry(0, 0, 1354, 40);
    ToolBarCubrix->setIconSize(QSize(16, 16));
    ToolBarCubrix->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBarCubrix->setMovable(false);
    ToolBarCubrix->setContentsMargins(0, 0, 0, 0);
    ToolBarCubrix->layout()->setSpacing(0);
    ToolBarCubrix->layout()->setContentsMargins(0, 0, 0, 0);
    ToolBarCubrix->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(11);
    ToolBarCubrix->setFont(small);
    // Each tool button is fixed at 70×40 with its text under the icon. It gets the action as its
    // default action, so text, icon and enabled state follow the action. The button is returned so
    // that the Games one can be kept.
    auto button = [this, small](QAction* action) {
        auto* b = new QToolButton(ToolBarCubrix);
        b->setDefaultAction(action);
        b->setFixedSize(70, 40);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFont(small);
        ToolBarCubrix->addWidget(b);
        return b;
    };
    // A gap is a fixed 8×40 widget named ToolGap, not a toolbar separator.
    auto separator = [this] {
        auto* gap = new QWidget(ToolBarCubrix);
        gap->setObjectName(QStringLiteral("ToolGap"));
        gap->setFixedSize(8, 40);
        ToolBarCubrix->addWidget(gap);
    };
    button(ActionLogin);
    separator();
    button(ActionSettings);
    separator();
    button(ActionResing);
    button(ActionDraw);
    button(ActionSave);
    button(ActionMoves);
    separator();
    // Kept because BindGamesButton rebinds this button to ActionNew in the local mode, dropping
    // every other action from it so no menu arrow shows.
    ToolButtonGames = button(ActionGames);
    separator();
    button(ActionTooltip);
    button(ActionHelp);

    // The hint box is read-only and always shows its vertical scroll bar. RefreshView,
    // ShowGameInfo, ShowCellHint and the login code write into it. The two arrow pictures sit at x
    // 5 and x 1324, one on each side of it.
    MemoHint = new QPlainTextEdit(PageCubrix);
    MemoHint->setGeometry(40, 320, 1274, 40);
    MemoHint->setReadOnly(true);
    MemoHint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoHint->setStyleSheet(QStringLiteral("QPlainTextEdit { background: palette(button); }"));
    Image1 = new QLabel(PageCubrix);
    Image1->setGeometry(5, 325, 24, 30);
    Image1->setPixmap(ArrowPicture());
    Image2 = new QLabel(PageCubrix);
    Image2->setGeometry(1324, 325, 24, 30);
    Image2->setPixmap(ArrowPicture());
}

// The login controls sit in a 300×300 panel that PlaceLoginPanel positions when the stack is
// resized. The server choice starts checked, so the e-mail and password boxes start enabled. The
// page is made current at the end, so the window opens on it.
void TFormCubrix::CreateLoginPage() {
    PageLogin = new QWidget;
    NotebookCubrix->addWidget(PageLogin);
    PanelLogin = new QWidget(PageLogin);
    PanelLogin->setFixedSize(300, 300);
    LabelDemo = LinkLabel(PanelLogin);
    LabelDemo->setGeometry(0, 5, 120, 16);
    // The filter's parent is the window, not the label, so the window owns it.
    LabelDemo->installEventFilter(new TClickFilter(this, [this] { LabelDemoClick(); }));
    LabelRegistry = LinkLabel(PanelLogin);
    LabelRegistry->setGeometry(150, 5, 150, 16); // right edge as designed; room for the Russian text
    LabelRegistry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelRegistry->installEventFilter(new TClickFilter(this, [this] { LabelRegistryClick(); }));
    LabelMode = new QLabel(PanelLogin);
    LabelMode->setGeometry(0, 66, 75, 18);
    RadioButtonServer = new QRadioButton(PanelLogin);
    RadioButtonServer->setGeometry(80, 66, 125, 18);
    RadioButtonServer->setChecked(true);
    RadioButtonLocal = new QRadioButton(PanelLogin);
    RadioButtonLocal->setGeometry(210, 66, 90, 18);
    LabelEmail = new QLabel(PanelLogin);
    LabelEmail->setGeometry(0, 95, 300, 15);
    EditEmail = new QLineEdit(PanelLogin);
    EditEmail->setGeometry(0, 110, 300, 24);
    LabelPassword = new QLabel(PanelLogin);
    LabelPassword->setGeometry(0, 140, 300, 15);
    EditPassword = new QLineEdit(PanelLogin);
    EditPassword->setGeometry(0, 155, 300, 24);
    EditPassword->setEchoMode(QLineEdit::Password);
    CheckBoxShow = new QCheckBox(PanelLogin);
    CheckBoxShow->setGeometry(0, 185, 300, 20);
    LabelAdmin = new QLabel(PanelLogin);
    LabelAdmin->setGeometry(0, 225, 300, 16);
    LabelAdmin->setAlignment(Qt::AlignCenter);
    BitBtnOk = new QPushButton(PanelLogin);
    BitBtnOk->setGeometry(105, 265, 90, 25);
    // Besides being the default button, OK also receives Enter through keyPressEvent, wherever the
    // focus is on the login page.
    BitBtnOk->setDefault(true);
    BitBtnOk->setAutoDefault(true);
    LabelVer = new QLabel(PageLogin);
    // A right click on the version label pops up the editor menu at the clicked point mapped to
    // screen coordinates. Its three items call ShowEditor with 0, 1 and 2.
    LabelVer->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenuEdit = new QMenu(this);
    MenuItemThemes = PopupMenuEdit->addAction(QString(), this, [this] { ShowEditor(0); });
    MenuItemPieces = PopupMenuEdit->addAction(QString(), this, [this] { ShowEditor(1); });
    MenuItemHints = PopupMenuEdit->addAction(QString(), this, [this] { ShowEditor(2); });
    connect(LabelVer, &QLabel::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenuEdit->popup(LabelVer->mapToGlobal(at)); });

    // The e-mail and password boxes share EditEmailChange. It enables OK in the local mode, or
    // when both boxes hold text that is not blank after trimming.
    connect(RadioButtonServer, &QRadioButton::toggled, this, &TFormCubrix::RadioButtonServerChange);
    connect(EditEmail, &QLineEdit::textChanged, this, &TFormCubrix::EditEmailChange);
    connect(EditPassword, &QLineEdit::textChanged, this, &TFormCubrix::EditEmailChange);
    connect(CheckBoxShow, &QCheckBox::toggled, this, &TFormCubrix::CheckBoxShowChange);
    connect(BitBtnOk, &QPushButton::clicked, this, &TFormCubrix::BitBtnOkClick);
    // The window filters key presses in the e-mail box; eventFilter drops blanks and characters
    // outside printable ASCII.
    EditEmail->installEventFilter(this);
    NotebookCubrix->setCurrentWidget(PageLogin);
}

// The five panels have fixed widths, and each label is 2 px narrower than its slot, for example
// 370 gives 368. The bar stays hidden until ShowPage(false) shows it on entering a mode.
void TFormCubrix::CreateStatusBar() {
    StatusBarCubrix = new QStatusBar;
    StatusBarCubrix->setSizeGripEnabled(false);
    StatusBarCubrix->setFixedHeight(23);
    StatusBarCubrix->setStyleSheet(QStringLiteral("QStatusBar::item { border: 0px; }"));
    static const int widths[5] = {370, 190, 370, 270, 150};
    for (int i = 0; i < 5; ++i) {
        StatusPanels[i] = new QLabel(StatusBarCubrix);
        StatusPanels[i]->setFixedWidth(widths[i] - 2);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBarCubrix->addWidget(StatusPanels[i]);
    }
    // The turn line, and for a few seconds the reason of a refused click, at the end of panel 0.
    LabelTurn = new QLabel(StatusPanels[0]);
    LabelTurn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelTurn->setAutoFillBackground(true);
    RefusalTimer = new QTimer(this);
    RefusalTimer->setSingleShot(true);
    connect(RefusalTimer, &QTimer::timeout, this, &TFormCubrix::UpdateTurnLine);
    // This has to follow the panel loop. CreateNoticeBar uses StatusBarCubrix, and when the bar is
    // shown it is placed from the geometry of StatusPanels[2] and [4].
    CreateNoticeBar();
    CreateChangeWaiter();
    StatusBarCubrix->hide();
}

// Sets every visible text through tr, so calling it again after a language change updates them. It
// dereferences objects made by CreateActions, CreateMenu and CreateLoginPage, so it has to run
// after all three. Each action in the table uses one hint as both tooltip and status tip.
void TFormCubrix::RetranslateUi() {
    setWindowTitle(QStringLiteral("Cubrix"));
    struct TText {
        QAction* Action;
        QString Caption, Hint;
    };
    const TText texts[] = {
        {ActionGames, tr("Games"), tr("List of games")},
        {ActionLogin, tr("Login"), tr("Program mode")},
        {ActionSettings, tr("Settings"), tr("Program settings")},
        {ActionExit, tr("Exit"), tr("Exit the program")},
        {ActionInfo, tr("Info"), tr("User information")},
        {ActionRating, tr("Rating"), tr("Players rating")},
        {ActionMessage, tr("Message"), tr("Game messages")},
        {ActionMoves, tr("Moves"), tr("Moves")},
        {ActionSave, tr("Save"), tr("Save game to local")},
        {ActionResing, tr("Resing"), tr("Resing")},
        {ActionDraw, tr("Draw"), tr("Offer a draw")},
        {ActionHelp, tr("Help"), tr("Help file")},
        {ActionTooltip, tr("Tooltip"), tr("Tooltip")},
        {ActionAbout, tr("About"), tr("Program information")},
        {ActionNew, tr("New"), tr("New game")},
    };
    for (const TText& t : texts) {
        t.Action->setText(t.Caption);
        t.Action->setToolTip(t.Hint);
        t.Action->setStatusTip(t.Hint);
    }
    // The zoom, export and import actions are set apart from the table: the zoom ones get only a
    // caption, and export and import get a tooltip but no status tip.
    ActionZoomIn->setText(tr("Zoom in"));
    ActionZoomOut->setText(tr("Zoom out"));
    ActionZoomActual->setText(tr("Actual size"));
    ActionExport->setText(tr("Export game..."));
    ActionExport->setToolTip(tr("Write the game to a text file"));
    ActionImport->setText(tr("Import game..."));
    ActionImport->setToolTip(tr("Read a game from a text file into Selflink"));
    MenuView->setTitle(tr("View"));
    MenuFile->setTitle(tr("File"));
    MenuServer->setTitle(tr("Server"));
    MenuGame->setTitle(tr("Game"));
    MenuHelp->setTitle(tr("Help"));
    LabelDemo->setText(tr("Demo"));
    LabelDemo->setToolTip(tr("Game demonstration"));
    LabelRegistry->setText(tr("Registry"));
    LabelRegistry->setToolTip(tr("Player registration"));
    LabelMode->setText(tr("Mode:"));
    RadioButtonServer->setText(tr("Gamerlink"));
    RadioButtonLocal->setText(tr("Selflink"));
    LabelEmail->setText(tr("Email:"));
    LabelPassword->setText(tr("Password:"));
    CheckBoxShow->setText(tr("Show password"));
    // Only the prefix goes through tr; the address itself comes from the constant and is never
    // translated.
    LabelAdmin->setText(tr("Admin: ") + AdminAddress);
    BitBtnOk->setText(tr("OK"));
    BitBtnOk->setToolTip(tr("Login (Enter)"));
    MenuItemThemes->setText(tr("Themes"));
    MenuItemPieces->setText(tr("Pieces"));
    MenuItemHints->setText(tr("Hints"));
}

} // namespace cubrix

// TFormCubrix: the main window. A login page, where the user picks a mode, and a game page with the
// nine level boards, the four player panels, the hint memo, the toolbar and the status bar. It is the
// view of the game flow (promotion choice, sound, repainting, hints, the last move of a position that
// arrived) and the main window the data module reports to.
#pragma once

#include "UnitGameFlow.h"
#include "UnitLastMove.h"
#include "UnitMainWindowLink.h"
#include "UnitRetrySchedule.h"
#include "UnitServerGame.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTimer;
class QTranslator;

namespace cubrix {

class TBoard;
class TChangeWaiter;
struct TGameRecord;
class TComputerPlayer;
class TGame;
class TLobbyWatch;
class TPlayer;
class TRefreshThread;
struct TWindowLinks;

class TFormCubrix : public QMainWindow,
                    public TGameView,
                    public TMainWindowLink,
                    public TServerGameLink,
                    public TRequestIndicator {
    Q_OBJECT
  public:
    explicit TFormCubrix(TGameFlow& flow, QWidget* parent = nullptr);
    ~TFormCubrix() override;

    TGame& Game;
    // The door of every move and every shown position; this window is its view.
    TGameFlow& Flow;
    std::array<TBoard*, 9> Boards{};
    std::array<TPlayer*, 4> Players{};
    // The open server game: open, store, poll; its SaveBusy keeps them and the local copy apart.
    std::unique_ptr<TServerGame> ServerGame;
    // The wait for the open game's next change, beside the poll.
    TChangeWaiter* ChangeWaiter = nullptr;
    // The check of a logged-in player's games and messages while no game is open.
    std::unique_ptr<TLobbyWatch> LobbyWatch;
    // What the online windows need, handed to each of them.
    std::unique_ptr<TWindowLinks> WindowLinks;
    bool ShowTooltip = true;
    TRefreshThread* RefreshThread = nullptr;
    // The computer sides of the local game.
    TComputerPlayer* ComputerPlayer = nullptr;
    // Pause between two demo positions; tests shorten it.
    int DemoPauseMs = -1;

    // --- turn, last move and refused clicks -------------------------------------------------------
    // The cells of the last move, marked on the boards when the setting is on.
    std::optional<TLastMove> LastMove;
    // Marks the last move from a move text ("Pw I:d2 - I:d3"); a text without two squares clears it.
    void SetLastMove(const QString& moveText);
    // "White to move" ... "Game over", or empty with no game.
    QString TurnText() const;
    // A click on a board: the click protocol, and a refused click explained in the status bar.
    void BoardClick(int level, int col, int row);
    // Shows the reason of a refused click at the end of the first status panel for a few seconds.
    void ShowRefusal(const QString& text);
    QString TurnLineText() const;
    static inline int RefusalShownMs = 4000; // tests shorten it

    // --- scale -----------------------------------------------------------------------------------
    // The game page is laid out at 1354 x 670 (100 %) and scaled as a whole by one factor that
    // follows the window's size; the zoom commands resize the window.
    static constexpr int DesignWidth = 1354, DesignHeight = 670;
    static constexpr double MinScale = 0.5, MaxScale = 3.0, ScaleStep = 0.1;
    double Scale = 1.0;
    // The scale the zoom commands asked for; the window's size gives it back up to rounding.
    double RequestedScale = 1.0;
    // Tests pretend a screen of this working area (the offscreen screen is small).
    static std::optional<QRect> ScreenAreaOverride;
    // The working area of the screen at a point (or the override).
    QRect ScreenAreaAt(const QPoint& point) const;
    void ZoomTo(double scale);
    void ZoomIn();
    void ZoomOut();
    void ZoomActual();
    // Places the window at the saved client position (or centred when there is none) with the saved
    // zoom, scaled down to fit its screen, the title bar always on a visible screen.
    void RestorePlace(std::optional<QPoint> topLeft, int zoomPercent, bool maximized);
    // What the settings file keeps: the client position and zoom of the normal (not maximised) window.
    QPoint SavedTopLeft() const;
    int SavedZoomPercent() const;

    // --- main-window operations ------------------------------------------------------------------
    void FinishMove(bool save, bool advance);
    void NextTurn(bool advance);
    void RefreshView() override;
    bool CanAct(bool needOwnTurn);
    void ShowGameInfo(const TGameInfo& info) override;
    void SetPlayersOnline(int white, int black, int yellow, int brown);
    void SetPlayersOnline(const std::array<bool, 4>& online) override;
    // Action 12; a refusal is shown and changes nothing else.
    void Logout();
    void UpdateActions();
    void ShowTheme();
    void InvalidateGamePage();
    // Switches the form texts to English or Russian and sets the application title.
    void ApplyLanguage(bool english);
    QString StatusPanelText(int index) const;
    bool LoginPageShown() const;
    bool DemoPlaying() const { return DemoRunning; }
    // The tick the refresh thread has run on this thread every 5 seconds: the background exchange
    // of the server mode (unsent moves, the poll of the open game, or the check of the lobby every
    // third tick), retried with a growing wait while the server does not answer.
    Q_INVOKABLE void RefreshTick();
    int RefreshTicks() const { return Ticks; }
    static constexpr int LobbyCheckTicks = 3;

    // --- the background line and notices ---------------------------------------------------------
    // "Connection lost — retrying…" and "Move not sent yet — retrying", or empty.
    QString ConnectionLineText() const;
    // The notice shown, or empty; the game its Open button opens (0: no button).
    QString NoticeText() const;
    int NoticeGameId() const { return ShownNotice.OpenGameId; }
    void ShowNotice(const TNotice& notice) override;
    void CloseNotice();
    // The notice's Open button: opens its game as the lobby's Start does.
    void NoticeOpenClick();
    void UnsentMovesChanged(int count) override;
    void PositionArrived() override;

    // --- TGameView -----------------------------------------------------------------------------------
    int ChoosePromotion(int side) override;
    void PlayMoveSound() override;
    void ShowError(const std::string& text) override;
    void ShowCellHint(int level, int col, int row, int code, bool isLift) override;
    // A position from the server, the demo or the file: its move is read from the change of the pieces.
    void PositionArriving(TPositionSource source) override;
    void PaintNow() override;

    // --- TRequestIndicator: the hourglass while a server request runs -----------------------------
    void RequestStarted() override;
    void RequestFinished() override;

    // --- TMainWindowLink -----------------------------------------------------------------------------
    bool PauseDemo(int milliseconds) override;
    void TerminateApplication() override;

    // --- actions and handlers --------------------------------------------------------------------------
    void ActionGamesExecute();
    void ActionNewExecute();
    void ActionLoginExecute();
    void ActionSettingsExecute();
    void ActionExitExecute();
    void ActionMovesExecute();
    void ActionSaveExecute();
    void ActionResingExecute();
    void ActionDrawExecute();
    void ActionHelpExecute();
    void ActionTooltipExecute();
    void ActionAboutExecute();
    void BitBtnOkClick();
    void LabelDemoClick();
    void RadioButtonServerChange();
    void EditEmailChange();
    void CheckBoxShowChange();
    void LabelRegistryClick();
    // Info, Rating, Message (0..2): the online windows.
    void ShowServerWindow(int which);
    // Themes, Pieces, Hints (0..2): the content editors.
    void ShowEditor(int which);
    void ShowHelp();
    void ActionExportExecute();
    void ActionImportExecute();
    // The saved local game, or the open server game, as a game record; the error to show otherwise
    // (empty: already shown).
    std::optional<QString> LocalGameRecord(TGameRecord& record);
    std::optional<QString> ServerGameRecord(TGameRecord& record);
    // Tests answer the file dialogs of Export and Import here.
    static std::function<QString(bool save)> RecordFileHook;

    // --- controls --------------------------------------------------------------------------------------
    QStackedWidget* NotebookCubrix = nullptr;
    QWidget* PageCubrix = nullptr;
    QWidget* PageLogin = nullptr;
    QToolBar* ToolBarCubrix = nullptr;
    QToolButton* ToolButtonGames = nullptr;
    QPlainTextEdit* MemoHint = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QStatusBar* StatusBarCubrix = nullptr;
    std::array<QLabel*, 5> StatusPanels{};
    QWidget* PanelLogin = nullptr;
    QLabel* LabelDemo = nullptr;
    QLabel* LabelRegistry = nullptr;
    QLabel* LabelMode = nullptr;
    QRadioButton* RadioButtonServer = nullptr;
    QRadioButton* RadioButtonLocal = nullptr;
    QLabel* LabelEmail = nullptr;
    QLineEdit* EditEmail = nullptr;
    QLabel* LabelPassword = nullptr;
    QLineEdit* EditPassword = nullptr;
    QCheckBox* CheckBoxShow = nullptr;
    QLabel* LabelAdmin = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QLabel* LabelVer = nullptr;
    QMenu* PopupMenuEdit = nullptr;

    QAction* ActionGames = nullptr;
    QAction* ActionLogin = nullptr;
    QAction* ActionSettings = nullptr;
    QAction* ActionExit = nullptr;
    QAction* ActionInfo = nullptr;
    QAction* ActionRating = nullptr;
    QAction* ActionMessage = nullptr;
    QAction* ActionMoves = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionResing = nullptr;
    QAction* ActionDraw = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionTooltip = nullptr;
    QAction* ActionAbout = nullptr;
    QAction* ActionNew = nullptr;
    QAction* MenuItemGames = nullptr;
    QAction* MenuItemThemes = nullptr;
    QAction* MenuItemPieces = nullptr;
    QAction* MenuItemHints = nullptr;
    QAction* ActionZoomIn = nullptr;
    QAction* ActionZoomOut = nullptr;
    QAction* ActionZoomActual = nullptr;
    QAction* ActionPutDown = nullptr;
    QAction* ActionExport = nullptr;
    QAction* ActionImport = nullptr;
    QLabel* LabelTurn = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateActions();
    void CreateMenu();
    void CreateGamePage();
    void CreateLoginPage();
    void CreateStatusBar();
    void RetranslateUi();
    void FormShow();
    void FormClose();
    void ShowPage(bool login);
    void EnterServerMode();
    void BindGamesButton(bool server);
    void ShowGameInfoTexts(const QString& title);
    void PlaceLoginPanel();
    // Sets the scale from the client area's size and lays the game page out with it.
    void ApplyScale();
    void PlaceGamePage();
    void PlaceTurnLabel();
    void UpdateTurnLine();
    void CreateComputerPlayer();
    void CreateNoticeBar();
    void CreateChangeWaiter();
    // Waits for changes of the open game while it is polled and the server answers.
    void UpdateChangeWaiter();
    void PlaceNoticeBar();
    void UpdateNoticeBar();
    // The lobby check with its notices and the refresh of an open lobby; false without an answer.
    bool CheckLobby();

    bool Shown = false;
    bool Closing = false;
    bool DemoRunning = false;
    bool DemoStopped = false;
    bool GamesBoundToServer = true;
    int Ticks = 0;
    QString GameTitle;
    QMenu* MenuFile = nullptr;
    QMenu* MenuServer = nullptr;
    QMenu* MenuGame = nullptr;
    QMenu* MenuHelp = nullptr;
    QMenu* MenuView = nullptr;
    QWidget* Client = nullptr;
    QTimer* RefusalTimer = nullptr;
    QString RefusalText;
    // The pieces as last shown: a new position is compared with them to find the move it made.
    TPieceGrid ShownPieces{};
    bool SkipNextChange = true;
    // The boards and the last-move mark before the last move made here, for a take-back.
    struct TBeforeOwnMove {
        TPieceGrid Pieces;
        std::optional<TLastMove> Mark;
    };
    std::optional<TBeforeOwnMove> BeforeOwnMove;
    bool LayingOut = false;
    QTranslator* Translator = nullptr;
    TRetrySchedule Background;
    // The kind of the last background request: 1 the open game's exchange, 2 the lobby check.
    int BackgroundKind = 0;
    bool ConnectionLost = false;
    // The game whose wait the server refused (it may not know the action): polled only.
    int WaitRefusedGame = 0;
    int UnsentCount = 0;
    TNotice ShownNotice;
    QWidget* NoticeBar = nullptr;
    QLabel* LabelConnection = nullptr;
    QLabel* LabelNotice = nullptr;
    QToolButton* ButtonNoticeOpen = nullptr;
    QToolButton* ButtonNoticeClose = nullptr;
};

} // namespace cubrix

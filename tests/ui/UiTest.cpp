// The desktop program driven as a user drives it: every window created in start-up order against a
// temporary copy of the database file, then clicks on the boards, the dialogs, the settings file,
// both languages and the demo.
#include "UnitBoard.h"
#include "UnitColorNames.h"
#include "UnitComputer.h"
#include "UnitCubrix.h"
#include "UnitDM.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitIniFile.h"
#include "UnitLast.h"
#include "UnitLocal.h"
#include "UnitNew.h"
#include "UnitPlayer.h"
#include "UnitProtect.h"
#include "UnitRefreshThread.h"
#include "UnitSettings.h"
#include "UnitSettingsFile.h"
#include "UnitSidePlayers.h"
#include "UnitTransform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace cubrix;

namespace {
// The caption is kept as well, because the language slot checks the caption a message is shown
// with.
struct TMessage {
    QString Text, Caption;
    TMessageKind Kind;
};
} // namespace

// Slots run in declaration order over one set of windows and one database copy, and each relies on
// what came before. For example, clickFilterEdges starts with Black to move, and the language slot
// reads in Russian the Win left by the resignation.
class UiTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir Dir;
    std::vector<TMessage> Messages;
    // What the hook answers to every question. The resign slot sets it to false once to decline.
    bool Answer = true;
    TGame& Game = TGame::Instance();

    // Unscaled cell centre, since this test never zooms: cell (0, 7) is clicked at (15, 225).
    QPoint CellCentre(int col, int row) const { return QPoint(col * 30 + 15, row * 30 + 15); }
    // The button is passed through because right clicks lift pieces too.
    void Click(int level, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(FormCubrix->Boards[level], button, {}, CellCentre(col, row));
    }
    size_t StoredMoves() const { return DataModuleDM->SQLQueryMoves().size(); }
    void EnterLocal() {
        FormCubrix->ActionLoginExecute();
        FormCubrix->RadioButtonLocal->setChecked(true);
        // In local mode OK needs neither an e-mail nor a password.
        QVERIFY(FormCubrix->BitBtnOk->isEnabled());
        QTest::mouseClick(FormCubrix->BitBtnOk, Qt::LeftButton);
        QCOMPARE(Game.Mode, 2);
    }
    // A new local game with the given sides through the new-game dialog.
    void NewLocalGame(bool black, bool yellow, bool brown) {
        // The zero timer fires inside the dialog's own loop, once trigger() has opened it.
        QTimer::singleShot(0, this, [=] {
            QVERIFY(FormNew->isVisible());
            FormNew->CheckBoxBlack->setChecked(black);
            FormNew->CheckBoxYellow->setChecked(yellow);
            FormNew->CheckBoxBrown->setChecked(brown);
            QTest::mouseClick(FormNew->BitBtnOk, Qt::LeftButton);
        });
        FormCubrix->ActionNew->trigger();
        // OK closed the dialog, so the game was created.
        QVERIFY(!FormNew->isVisible());
    }
    // Renders the widget into an image so that pixel colours can be compared.
    QImage Grab(QWidget* w) const { return w->grab().toImage(); }

  private slots:
    // Everything the windows read at start-up is prepared first: the database copy, the settings
    // file with English on and sound and tooltips off, and the message hook. CreateForms then
    // builds every window on the copy.
    void initTestCase() {
        QVERIFY(Dir.isValid());
        QStandardPaths::setTestModeEnabled(true);
        const QString dat = Dir.filePath(QStringLiteral("Cubrix.dat"));
        QVERIFY(QFile::copy(QStringLiteral(CUBRIX_DAT_FILE), dat));
        QFile::setPermissions(dat, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        SettingsFileOverride = Dir.filePath(QStringLiteral("Cubrix.ini"));
        QFile ini(SettingsFileOverride);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Cubrix]\nTooltip=0\n[Setup]\nEnglish=1\nSound=0\n");
        ini.close();
        TFormSettings::MessageHook = [this](const QString& text, const QString& caption, TMessageKind kind) {
            Messages.push_back({text, caption, kind});
            return Answer;
        };
        TRefreshThread::Interval = 20;
        QVERIFY(CreateForms(dat));
        // No pause between replayed demo moves, so LabelDemoClick in the demo slot runs straight
        // through.
        FormCubrix->DemoPauseMs = 0;
        TFormCubrix::ScreenAreaOverride =
            QRect(0, 0, 1920, 1050); // the offscreen screen is smaller than the window
        FormCubrix->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormCubrix));
    }

    void cleanupTestCase() {
        FormCubrix->close(); // writes the settings and stops the refresh thread
        DestroyForms();
        TFormSettings::MessageHook = nullptr;
    }

    // At start the login page is up, the status bar is hidden and the page is 1354 by 670.
    void startUpShowsTheLoginPageWithPanelsThenBoards() {
        QVERIFY(FormCubrix->LoginPageShown());
        QVERIFY(!FormCubrix->StatusBarCubrix->isVisible());
        QCOMPARE(FormCubrix->centralWidget()->size(), QSize(1354, 670));
        const QObjectList children = FormCubrix->PageCubrix->children();
        const auto index = [&](QObject* o) { return children.indexOf(o); };
        // Each player panel comes earlier in the page's child list than board 0.
        for (TPlayer* p : FormCubrix->Players)
            QVERIFY(index(p) >= 0 && index(p) < index(FormCubrix->Boards[0]));
        // At scale 1, board 2 starts 45 pixels down, and player panel 3 is 270 by 66 at (542,
        // 365).
        QCOMPARE(FormCubrix->Boards[2]->pos(), QPoint(0, 45));
        QCOMPARE(FormCubrix->Players[3]->geometry(), QRect(542, 365, 270, 66));
        QVERIFY(FormNew && FormLocal && FormLast && FormTransform && FormHints);
        // The tick runs on this thread through the refresh thread, over and over.
        const int ticks = FormCubrix->RefreshTicks();
        // Waiting for at least two more ticks shows that the tick repeats, not that it ran once.
        QTRY_VERIFY(FormCubrix->RefreshTicks() >= ticks + 2);
        // Without a game the moves window cannot be opened, while a new game can be started.
        QVERIFY(!FormCubrix->ActionMoves->isEnabled());
        QVERIFY(FormCubrix->ActionNew->isEnabled());
    }

    // In server mode OK needs an e-mail and a password that is not blank.
    void loginPageRules() {
        FormCubrix->RadioButtonServer->setChecked(true);
        FormCubrix->EditEmail->clear();
        FormCubrix->EditPassword->setText(QStringLiteral("secret"));
        QVERIFY(!FormCubrix->BitBtnOk->isEnabled());
        FormCubrix->EditEmail->setFocus();
        // The e-mail box drops both the space and the é, so typing a b, é and c@d leaves abc@d.
        QTest::keyClicks(FormCubrix->EditEmail, QStringLiteral("a b"));
        QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00e9"));
        QApplication::sendEvent(FormCubrix->EditEmail, &accented);
        QTest::keyClicks(FormCubrix->EditEmail, QStringLiteral("c@d"));
        QCOMPARE(FormCubrix->EditEmail->text(), QStringLiteral("abc@d"));
        QVERIFY(FormCubrix->BitBtnOk->isEnabled());
        // A password of only spaces counts as none.
        FormCubrix->EditPassword->setText(QStringLiteral("   "));
        QVERIFY(!FormCubrix->BitBtnOk->isEnabled());
        // Local mode enables OK whatever the boxes hold, and disables the e-mail box.
        FormCubrix->RadioButtonLocal->setChecked(true);
        QVERIFY(FormCubrix->BitBtnOk->isEnabled());
        QVERIFY(!FormCubrix->EditEmail->isEnabled());
    }

    // A new game stores one row and sets status 2, White to move. The status bar appears with its
    // login and theme panels.
    void hotSeatMovesByMouse() {
        EnterLocal();
        NewLocalGame(true, false, false);
        QCOMPARE(Game.Status, 2);
        QCOMPARE(StoredMoves(), size_t(1));
        QVERIFY(FormCubrix->StatusBarCubrix->isVisible());
        QCOMPARE(FormCubrix->StatusPanelText(3), QStringLiteral("Login: It's My play!"));
        QVERIFY(FormCubrix->StatusPanelText(2).startsWith(QStringLiteral("Theme: ")));
        Click(0, 0, 7); // White pawn I:a2
        QVERIFY(Game.PieceLifted);
        // Mark 1 is the lifted piece's cell and mark 2 a target: the pawn may go two rows up, to
        // I:a4 at (0, 5).
        QCOMPARE(Game.GetMark(0, 0, 7), 1);
        QCOMPARE(Game.GetMark(0, 0, 5), 2);
        QVERIFY(FormCubrix->MemoHint->toPlainText().startsWith(QStringLiteral("Pw - ")));
        // The target's outline is drawn in the "Piece moved" colour around a disc of White's colour.
        const QImage board = Grab(FormCubrix->Boards[0]);
        // Scans eight rows down from the target cell's top edge at x = 15 for the outline colour.
        // The cell's centre is then checked for White's disc.
        bool outline = false;
        for (int y = 5 * 30; y < 5 * 30 + 8; ++y)
            outline = outline || board.pixelColor(15, y) == FormSettings->AllowedColor();
        QVERIFY(outline);
        QCOMPARE(board.pixelColor(15, 5 * 30 + 15), SideColor(White));
        // The move puts the pawn, code 6, on I:a4, passes the turn to Black (status 3) and stores
        // Pw I:a2 - I:a4: the piece letter, the side letter, then the two cells.
        Click(0, 0, 5);
        QVERIFY(!Game.PieceLifted);
        QCOMPARE(Game.Status, 3);
        QCOMPARE(Game.PieceAt(0, 0, 5), 6);
        QCOMPARE(StoredMoves(), size_t(2));
        QCOMPARE(DataModuleDM->SQLQueryMoves().back().Moves, QStringLiteral("Pw I:a2 - I:a4"));
        // The hint now starts with the cell reached, and Black's panel shows no status text.
        QVERIFY(FormCubrix->MemoHint->toPlainText().startsWith(QStringLiteral("I:a4 - ")));
        QCOMPARE(FormCubrix->Players[1]->StatusText(), QString());
    }

    void clickFilterEdges() {
        // Black to move. The last pixel maps to cell 8; a pixel beyond the board is ignored.
        const TPiecePlace before = Game.Lifted;
        // Board 1 is 270 pixels wide, so x = 270 is one past its last pixel and the click leaves
        // the selection alone.
        QTest::mouseClick(FormCubrix->Boards[1], Qt::LeftButton, {}, QPoint(270, 15));
        QCOMPARE(Game.Lifted, before);
        QTest::mouseClick(FormCubrix->Boards[0], Qt::RightButton, {}, QPoint(269, 15)); // I:i9, a Black rook
        // In integer terms 269 / 30 = 8, so x = 269 is column 8, and y = 15 is row 0.
        QCOMPARE(Game.Lifted.Col, 8);
        QCOMPARE(Game.Lifted.Row, 0);
        // Preview: White's pawn lifted while Black moves shows targets but refuses the move.
        QCOMPARE(Game.Status, 3);
        // With Black to move, a right click lifts White's b-pawn as a preview, and GuardSide reads
        // 2.
        Click(0, 1, 7, Qt::RightButton);
        QVERIFY(Game.PieceLifted);
        QCOMPARE(Game.GuardSide, 2);
        // The previewed move is refused: I:b4 stays empty and the pawn stays lifted.
        Click(0, 1, 5);
        QCOMPARE(Game.PieceAt(0, 1, 5), NoPiece);
        QVERIFY(Game.PieceLifted);
        // A frozen empty cell leaves the selection; an unfrozen empty one drops it.
        Game.SetFrozenBy(Black, 0, 6, 3, true);
        Click(0, 6, 3);
        QVERIFY(Game.PieceLifted);
        // A piece on a frozen cell always shows its dot; the dot of an empty cell follows the switch.
        Game.SetFrozenBy(White, 0, 1, 7, true);
        // With the freeze switch off, the pawn's frozen cell still shows White's dot at (32, 237),
        // two pixels in and three up from its bottom-left corner. The empty frozen cell shows no
        // Black dot at (185, 95).
        FormSettings->CheckBoxFreeze->setChecked(false);
        QImage board = Grab(FormCubrix->Boards[0]);
        QCOMPARE(board.pixelColor(1 * 30 + 2, 7 * 30 + 27), SideColor(White)); // bottom-left, beside the pawn
        QVERIFY(board.pixelColor(6 * 30 + 5, 3 * 30 + 5) != SideColor(Black));
        // With the switch back on, the empty cell's dot appears in its top-left corner.
        FormSettings->CheckBoxFreeze->setChecked(true);
        board = Grab(FormCubrix->Boards[0]);
        QCOMPARE(board.pixelColor(6 * 30 + 5, 3 * 30 + 5), SideColor(Black)); // top-left
        // Once both cells are unfrozen, a click on the empty cell drops the selection.
        Game.SetFrozenBy(Black, 0, 6, 3, false);
        Game.SetFrozenBy(White, 0, 1, 7, false);
        Click(0, 6, 3);
        QVERIFY(!Game.PieceLifted);
    }

    // Black is still to move here, from the previous slot.
    void boardAndPanelPixels() {
        const QImage one = Grab(FormCubrix->Boards[0]);
        QCOMPARE(one.pixelColor(1 * 30 + 15, 2 * 30 + 10), LevelColor(0)); // a pattern cell
        QCOMPARE(one.pixelColor(1 * 30 + 15, 3 * 30 + 10), FormSettings->BackgroundColor());
        QCOMPARE(one.pixelColor(4 * 30 + 15, 3 * 30 + 10), LevelColor(4)); // the middle column
        // Column x = 0 is the board's frame.
        QCOMPARE(one.pixelColor(0, 100), QColor(Qt::black));               // the frame
        const QImage five = Grab(FormCubrix->Boards[4]);
        QCOMPARE(five.pixelColor(1 * 30 + 15, 2 * 30 + 10), LevelColor(4));
        // Black's panel shows the badge, the online light and the to-move marker at fixed points.
        const QImage black = Grab(FormCubrix->Players[1]);
        QCOMPARE(black.pixelColor(80, 28), QColor(0, 0, 255));       // the Vexor badge
        QCOMPARE(black.pixelColor(62, 54), QColor(0, 255, 0));       // online
        QCOMPARE(black.pixelColor(270 - 50, 48), QColor(128, 0, 0)); // Black is to move
        const QImage white = Grab(FormCubrix->Players[0]);
        // Integer division: 74 / 66 is 1, so White's marker reads 255 - 47 = 208 in each channel.
        QCOMPARE(white.pixelColor(270 - 50, 48),
                 QColor(255 - (74 / 66) * 47, 255 - (74 / 66) * 47, 255 - (74 / 66) * 47));
        // Here 255 / 66 is 3, so absent Yellow's blue channel reads 255 - 12 = 243.
        QCOMPARE(Grab(FormCubrix->Players[2]).pixelColor(150, 5),
                 QColor(255, 255, 255 - (255 / 66) * 4)); // absent Yellow
    }

    void promotionThroughTheDialog() {
        // A bare position: two kings and a White pawn on I:b8. Status 2 gives the move to White,
        // and ComputeFrozen then RefreshView bring the freeze state and the boards in line with
        // the new pieces.
        Game.ClearPieces();
        Game.ClearMarks();
        Game.SetPiece(0, 8, 8, 1); // White king
        Game.SetPiece(8, 0, 0, 8); // Black king
        Game.SetPiece(0, 1, 1, 6); // White pawn one step from the far row
        Game.Status = 2;
        Game.ComputeFrozen();
        FormCubrix->RefreshView();
        Click(0, 1, 1);
        QCOMPARE(Game.GetMark(0, 1, 0), 2);
        // Queen is selected on opening; an empty selection refuses to close; Escape applies the choice.
        QTimer::singleShot(0, this, [this] {
            QListWidget* list = FormTransform->ListViewTransform;
            QCOMPARE(list->count(), 5);
            QCOMPARE(FormTransform->ChosenCode, 2);
            list->clearSelection();
            QTest::mouseClick(FormTransform->BitBtnOk, Qt::LeftButton);
            QVERIFY(FormTransform->isVisible());
            QCOMPARE(Messages.back().Text, QStringLiteral("Please select a piece."));
            list->item(1)->setSelected(true);
            QTest::keyClick(FormTransform, Qt::Key_Escape);
        });
        // Counted first, because earlier slots have left rows of their own.
        const size_t stored = StoredMoves();
        Click(0, 1, 0);
        // The second entry is the rook: it lands as code 3, and the stored move ends with Rw.
        QCOMPARE(Game.PieceAt(0, 1, 0), 3); // a White rook
        QCOMPARE(StoredMoves(), stored + 1);
        QVERIFY(DataModuleDM->SQLQueryMoves().back().Moves.endsWith(QStringLiteral(" Rw")));
        QCOMPARE(Game.Status, 3);
    }

    void rewindCutAndContinue() {
        NewLocalGame(true, true, true);
        Click(0, 0, 7);
        Click(0, 0, 5); // White
        Click(0, 0, 1);
        Click(0, 0, 3); // Black
        // The start row plus White's and Black's a-pawn moves.
        QCOMPARE(StoredMoves(), size_t(3));
        // Two rows back with F4, then "Delete subsequent moves".
        QTimer::singleShot(0, this, [this] {
            // The moves window opens on its last row, so Next is off. Two steps back reach the
            // Start row, where Prior turns off and I:a4 is empty again.
            QTreeWidget* list = FormLocal->ListViewLocal;
            QCOMPARE(list->topLevelItemCount(), 3);
            QVERIFY(!FormLocal->ActionNext->isEnabled());
            FormLocal->ActionPrior->trigger();
            FormLocal->ActionPrior->trigger();
            QCOMPARE(list->currentItem()->text(1), QStringLiteral("Start"));
            QCOMPARE(Game.PieceAt(0, 0, 5), NoPiece);
            QVERIFY(!FormLocal->ActionPrior->isEnabled());
            // Each answer to the question dialog is queued just before the close that asks. Cancel
            // keeps the window open, and Delete cuts the game back to its start row.
            QTimer::singleShot(0, this, [] { QTest::mouseClick(FormLast->ButtonCancel, Qt::LeftButton); });
            FormLocal->ActionClose->trigger();
            QVERIFY(FormLocal->isVisible());
            QTimer::singleShot(0, this, [] { QTest::mouseClick(FormLast->ButtonDelete, Qt::LeftButton); });
            FormLocal->ActionClose->trigger();
        });
        FormCubrix->ActionMoves->trigger();
        QVERIFY(!FormLocal->isVisible());
        // One stored row and White to move again, so c2-c4 becomes the second row.
        QCOMPARE(StoredMoves(), size_t(1));
        QCOMPARE(Game.Status, 2);
        Click(0, 2, 7);
        Click(0, 2, 5);
        QCOMPARE(StoredMoves(), size_t(2));
        // "Go to the last move" restores the last position.
        QTimer::singleShot(0, this, [this] {
            FormLocal->ActionPrior->trigger();
            QCOMPARE(Game.PieceAt(0, 2, 5), NoPiece);
            // Last on the question dialog goes back to the last position instead of cutting. I:c4
            // holds the pawn again and both rows stay.
            QTimer::singleShot(0, this, [] { QTest::mouseClick(FormLast->ButtonLast, Qt::LeftButton); });
            FormLocal->ActionClose->trigger();
        });
        FormCubrix->ActionMoves->trigger();
        QCOMPARE(Game.PieceAt(0, 2, 5), 6);
        QCOMPARE(StoredMoves(), size_t(2));
    }

    void resignAndDrawQuestions() {
        NewLocalGame(true, false, false);
        // A declined resignation leaves the game running with status 2.
        Answer = false;
        FormCubrix->ActionResing->trigger();
        QCOMPARE(Game.Status, 2);
        Answer = true;
        // White's draw offer shows on White's panel.
        FormCubrix->ActionDraw->trigger();
        QCOMPARE(FormCubrix->Players[0]->StatusText(), QStringLiteral("Draw?"));
        // Accepted now, White's resignation gives status 6, Win on Black's panel and Game over in
        // the memo.
        FormCubrix->ActionResing->trigger();
        QCOMPARE(Messages.back().Text, QStringLiteral("Would you like to resign?"));
        QCOMPARE(Game.Status, 6);
        QCOMPARE(FormCubrix->Players[1]->StatusText(), QStringLiteral("Win"));
        QCOMPARE(FormCubrix->MemoHint->toPlainText(), QStringLiteral("Game over"));
        // Once the game is over, a draw offer is refused with the new-game message.
        FormCubrix->ActionDraw->trigger();
        QCOMPARE(Messages.back().Text, QStringLiteral("Create a new game."));
    }

    void settingsFileRoundTrip() {
        FormSettings->SetSelectColor(QColor(0, 128, 128));
        FormSettings->SetAllowedColor(QColor(1, 2, 3));
        FormSettings->SetSwitches(false, true, false, true, false, true, false);
        Game.Email = "player@example.org";
        Game.Password = "s3cret pass";
        Game.GameId = 17;
        WriteSettingsFile(*FormCubrix);
        TIniFile ini;
        QVERIFY(ini.Load(SettingsFileOverride));
        // A colour with a name is written as that name. Any other is written as $00 followed by
        // blue, green and red in hex: QColor(1, 2, 3) becomes $00030201, and the background's 252
        // becomes FC.
        QCOMPARE(ini.ReadString("Setup", "Select"), QStringLiteral("clTeal"));
        QCOMPARE(ini.ReadString("Setup", "Allowed"), QStringLiteral("$00030201"));
        QCOMPARE(ini.ReadString("Setup", "Background"), QStringLiteral("$00FCFCFC"));
        // Move holds the first switch, which is off.
        QCOMPARE(ini.ReadString("Setup", "Move"), QStringLiteral("0"));
        QCOMPARE(ini.ReadString("Cubrix", "Tooltip"), QStringLiteral("0"));
        // The password is stored in a protected form that does not contain the plain text.
        // UnprotectPassword reverses it, and returns a plain value unchanged.
        const QString stored = ini.ReadString("Login", "Password");
        QVERIFY(!stored.isEmpty() && !stored.contains(QStringLiteral("s3cret")));
        QCOMPARE(UnprotectPassword(stored), QStringLiteral("s3cret pass"));
        QCOMPARE(UnprotectPassword(QStringLiteral("plain-old")), QStringLiteral("plain-old"));
        // Read back, with a colour in the "$" form written by hand.
        ini.WriteString("Setup", "Background", "$0000FF00");
        // The hand-written $0000FF00 reads back in the same blue, green, red order, as green (0,
        // 255, 0).
        QVERIFY(ini.Save(SettingsFileOverride));
        // All switches are turned on and the password cleared first, so only the read can restore
        // them.
        FormSettings->SetSwitches(true, true, true, true, true, true, true);
        Game.Password.clear();
        ReadSettingsFile(*FormCubrix);
        QCOMPARE(FormSettings->AllowedColor(), QColor(1, 2, 3));
        QCOMPARE(FormSettings->BackgroundColor(), QColor(0, 255, 0));
        QVERIFY(!FormSettings->ShowMove() && FormSettings->ShowPreview() && !FormSettings->ShowFreeze());
        QVERIFY(!FormSettings->ShowHint() && !FormSettings->Sound());
        QCOMPARE(Game.Password, std::string("s3cret pass"));
        QCOMPARE(FormCubrix->EditPassword->text(), QStringLiteral("s3cret pass"));
        QCOMPARE(Game.GameId, 17);
        // Without "Save password" the key goes, the e-mail stays.
        FormSettings->CheckBoxPassword->setChecked(false);
        // With Save password off, writing removes the Password key but keeps Email.
        WriteSettingsFile(*FormCubrix);
        QVERIFY(ini.Load(SettingsFileOverride));
        QVERIFY(!ini.HasKey("Login", "Password"));
        QCOMPARE(ini.ReadString("Login", "Email"), QStringLiteral("player@example.org"));
        // The switches and the background go back to their earlier values for later slots.
        FormSettings->SetSwitches(true, true, true, true, true, true, false);
        FormSettings->SetBackgroundColor(QColor(252, 252, 252));
        // A decimal value is read in the same order: 16711680 is 0xFF0000, whose top byte is blue,
        // giving QColor(0, 0, 255). An unknown name gives nothing.
        QCOMPARE(ColorFromText(QStringLiteral("16711680")), QColor(0, 0, 255));
        QVERIFY(!ColorFromText(QStringLiteral("clNoSuchColour")));
    }

    void textsInBothLanguages() {
        // The language is switched in the settings and applied to the windows, and QTRY waits for
        // the Russian title to arrive.
        FormSettings->SetEnglish(false);
        FormCubrix->ApplyLanguage(false);
        QTRY_COMPARE(FormSettings->windowTitle(), QStringLiteral("Настройки"));
        QCOMPARE(FormCubrix->ActionLogin->text(), QStringLiteral("Вход"));
        QCOMPARE(FormSettings->MessageCaption(0), QStringLiteral("Внимание!"));
        // Black's Win from the resign slot is shown in Russian.
        QCOMPARE(FormCubrix->Players[1]->StatusText(), QStringLiteral("Победа"));
        // Each click on the English box asks for a restart in the language it now selects. After
        // turning English on, the message and its caption are in English; after turning it off,
        // the message is in Russian.
        QTest::mouseClick(FormSettings->CheckBoxEnglish, Qt::LeftButton);
        QCOMPARE(Messages.back().Text, QStringLiteral("Pleace, restart the program."));
        QCOMPARE(Messages.back().Caption, QStringLiteral("Attention!"));
        QTest::mouseClick(FormSettings->CheckBoxEnglish, Qt::LeftButton);
        QCOMPARE(Messages.back().Text, QStringLiteral("Пожалуйста, перезагрузите программу."));
        // English is restored for later slots.
        FormSettings->SetEnglish(true);
        FormCubrix->ApplyLanguage(true);
        QTRY_COMPARE(FormSettings->windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(FormCubrix->ActionLogin->text(), QStringLiteral("Login"));
    }

    void demoReplaysAndReturnsToLogin() {
        // With DemoPauseMs at 0 the whole replay runs inside LabelDemoClick. It ends on the login
        // page with an empty hint, no theme or login panels, mode 0 and a game still loaded.
        FormCubrix->LabelDemoClick();
        QVERIFY(FormCubrix->LoginPageShown());
        QVERIFY(!FormCubrix->StatusBarCubrix->isVisible());
        QVERIFY(FormCubrix->MemoHint->toPlainText().isEmpty());
        QVERIFY(FormCubrix->StatusPanelText(2).isEmpty() && FormCubrix->StatusPanelText(3).isEmpty());
        QCOMPARE(FormCubrix->StatusPanelText(4), QStringLiteral("Mode: Demo"));
        QCOMPARE(Game.Mode, 0);
        QVERIFY(Game.Status != StatusNoGame);
        // Each panel has a flag after the replay.
        for (TPlayer* p : FormCubrix->Players) QVERIFY(!p->Flag.isNull());
    }

    // During the replay's pause a click on a piece changes nothing, and Login then OK leaves the program
    // in the chosen mode rather than back on the login page with the game's actions enabled.
    void demoOwnsTheBoardsAndGivesWayToALogin() {
        // A 400 ms pause gives the watch time to act between replayed moves.
        FormCubrix->DemoPauseMs = 400;
        bool clickedDuringDemo = false;
        QTimer watch; // acts in the first pause of the replay, however long its start takes
        watch.setInterval(10);
        // The watch waits until the replay is playing, then stops itself so that it acts only
        // once.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!FormCubrix->DemoPlaying()) return;
            watch.stop();
            // A copy of the game, to compare against after the click.
            const TGame before = Game;
            // Clicks the first piece found, scanning by level, then column, then row, whose side
            // number equals Status, the side to move.
            for (int level = 0; level < 9 && !clickedDuringDemo; ++level)
                for (int col = 0; col < 9 && !clickedDuringDemo; ++col)
                    for (int row = 0; row < 9 && !clickedDuringDemo; ++row)
                        if (const int piece = Game.PieceAt(level, col, row);
                            piece != NoPiece && SideOfColour(ColourOf(piece)) == Game.Status) {
                            Click(level, col, row);
                            clickedDuringDemo = true;
                        }
            // The click lifts nothing and leaves every level's text and the status as they were.
            QVERIFY(!Game.PieceLifted);
            for (int level = 0; level < 9; ++level)
                QCOMPARE(Game.LevelToText(level), before.LevelToText(level));
            QCOMPARE(Game.Status, before.Status);
            // Login during the replay, then OK in local mode.
            FormCubrix->ActionLogin->trigger();
            QVERIFY(FormCubrix->LoginPageShown());
            FormCubrix->RadioButtonLocal->setChecked(true);
            QTest::mouseClick(FormCubrix->BitBtnOk, Qt::LeftButton);
        });
        watch.start();
        // Returns once the replay has given way. The pause is set back to 0 for later slots.
        FormCubrix->LabelDemoClick();
        FormCubrix->DemoPauseMs = 0;
        QVERIFY(clickedDuringDemo);
        // The program stays in local mode with the status bar shown.
        QCOMPARE(Game.Mode, 2);
        QVERIFY(!FormCubrix->LoginPageShown());
        QVERIFY(FormCubrix->StatusBarCubrix->isVisible());
        QCOMPARE(FormCubrix->StatusPanelText(4), QStringLiteral("Mode: Local"));
        // Opening the login page again sets mode 0.
        FormCubrix->ActionLoginExecute();
        QCOMPARE(Game.Mode, 0);
    }

    // Black played by the computer at level 1: it answers White's move through the boards, the answer
    // is stored, the choice survives reopening the game, and a new game stops its thinking at once.
    void computerSideAnswersAndStops() {
        EnterLocal();
        // With Yellow unchecked, its player box is disabled. Index 1 on Black's box gives Black to
        // the computer at level 1.
        QTimer::singleShot(0, this, [=] {
            QVERIFY(FormNew->SidePlayers->isVisible());
            FormNew->CheckBoxBlack->setChecked(true);
            FormNew->CheckBoxYellow->setChecked(false);
            FormNew->CheckBoxBrown->setChecked(false);
            QVERIFY(!FormNew->SidePlayers->ComboBoxPlayer[2]->isEnabled());
            FormNew->SidePlayers->ComboBoxPlayer[1]->setCurrentIndex(1);
            QTest::mouseClick(FormNew->BitBtnOk, Qt::LeftButton);
        });
        FormCubrix->ActionNew->trigger();
        FormCubrix->ComputerPlayer->Thinker.TimeOverrideMs = 50;
        // One level per side, in the order White, Black, Yellow, Brown, matching the player boxes.
        QCOMPARE(FormCubrix->ComputerPlayer->Levels(), (std::array<int, 4>{0, 1, 0, 0}));
        Click(0, 0, 7);
        Click(0, 0, 5); // White: I:a2 - I:a4
        QCOMPARE(Game.Status, 3);
        // Allows up to 20 seconds for the computer's answer to become the third stored row and for
        // the move to come back to White.
        QTRY_COMPARE_WITH_TIMEOUT(StoredMoves(), size_t(3), 20000);
        QCOMPARE(Game.Status, 2);
        QCOMPARE(FormCubrix->Players[1]->PlayerName, QStringLiteral("Computer, level 1"));
        // Black's answer, from whichever level its piece stood on.
        const QString answer = DataModuleDM->SQLQueryMoves().back().Moves;
        // The pattern allows an optional x, a piece letter, b for Black, then a level in Roman
        // numerals and a colon.
        QVERIFY2(QRegularExpression(QStringLiteral("^(x )?[VKQRBNP]b [IVX]+:")).match(answer).hasMatch(),
                 qPrintable(answer));
        // Reopening the saved game keeps Black the computer's.
        FormCubrix->ComputerPlayer->SetLevels({});
        // The levels are cleared in the player first, so only the saved game can bring level 1
        // back for Black.
        EnterLocal();
        QCOMPARE(FormCubrix->ComputerPlayer->Levels(), (std::array<int, 4>{0, 1, 0, 0}));
        // A long think is stopped by a new game with people only.
        FormCubrix->ComputerPlayer->Thinker.TimeOverrideMs = 600000;
        // With a think of 600000 ms, White's b2-b4 starts a think that is still running when the
        // new game comes.
        Click(0, 1, 7);
        Click(0, 1, 5); // White: I:b2 - I:b4
        QTRY_VERIFY(FormCubrix->ComputerPlayer->ThinkingFor(Black));
        QVERIFY(FormCubrix->Players[1]->Thinking);
        // The dialog's levels are cleared, so the new game has people only. It must stop the think
        // at once and leave the thinker idle within 3 seconds.
        FormNew->SidePlayers->SetLevels({});
        NewLocalGame(true, false, false);
        QCOMPARE(FormCubrix->ComputerPlayer->Levels(), (std::array<int, 4>{}));
        QVERIFY(!FormCubrix->ComputerPlayer->Thinker.Thinking());
        QVERIFY(FormCubrix->ComputerPlayer->Thinker.WaitIdle(3000));
        // 200 ms more for any answer still on its way. A single stored row means none arrived.
        QTest::qWait(200);
        QCOMPARE(StoredMoves(), size_t(1)); // the new game's start record and no late answer
        QCOMPARE(Game.Status, 2);
        FormCubrix->ComputerPlayer->Thinker.TimeOverrideMs = -1;
    }
};

QTEST_MAIN(UiTest)
#include "UiTest.moc"

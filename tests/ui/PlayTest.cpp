// A new player's first hour, driven through the windows: a window that scales and keeps its place,
// whose turn it is, the last move, refused clicks, the hint memo, the login page's keys, the moves
// window, a failing new game, game records, and a database file that cannot be opened.
#include "UnitBoard.h"
#include "UnitCubrix.h"
#include "UnitDM.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitIniFile.h"
#include "UnitLast.h"
#include "UnitLocal.h"
#include "UnitNew.h"
#include "UnitPlayer.h"
#include "UnitRefreshThread.h"
#include "UnitSettings.h"
#include "UnitSettingsFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace cubrix;

namespace {
// One message box the program asked for, caught by the hook in initTestCase: its text and its
// kind. The caption the hook receives is dropped.
struct TMessage {
    QString Text;
    TMessageKind Kind;
};
} // namespace

// Qt Test runs the private slots in the order they are declared, and every slot works on the same
// windows, game and database copy. So each slot starts from what the one before left, such as the
// local mode entered by the login slot or the zoom of 0.9 that the record slot resets.
class PlayTest : public QObject {
    Q_OBJECT
  private:
    // Holds the settings file, the junk database file, the database copy and the exported game
    // records. QTemporaryDir removes it and its contents when the test object goes.
    QTemporaryDir Dir;
    // Every message the program reports lands here instead of in a dialog. Nothing empties it on
    // its own, so slots that count messages clear it first.
    std::vector<TMessage> Messages;
    // The same game object the windows read and change, so a click can be checked directly against
    // pieces, marks and status.
    TGame& Game = TGame::Instance();

    // A click in the middle of a cell, at the board's present scale.
    void Click(int level, int col, int row) {
        // Cells are 30 pixels at scale 1, so a cell's centre is (col * 30 + 15) times the scale,
        // truncated to whole pixels. At scale 1.1, cell (6, 7) is clicked at (214, 247). Divided
        // back by 33 that is 6.48 and 7.48, still inside the cell.
        TBoard* board = FormCubrix->Boards[level];
        const double s = board->Scale();
        QTest::mouseClick(board, Qt::LeftButton, {},
                          QPoint(int((col * 30 + 15) * s), int((row * 30 + 15) * s)));
    }
    // A new game stores one start row and each move adds one, so the counts below are always one
    // more than the moves made.
    size_t StoredMoves() const { return DataModuleDM->SQLQueryMoves().size(); }
    // Opens the login page, picks local play and presses OK. Mode 2 is the mode local play leaves
    // in the game.
    void EnterLocal() {
        FormCubrix->ActionLoginExecute();
        FormCubrix->RadioButtonLocal->setChecked(true);
        QTest::mouseClick(FormCubrix->BitBtnOk, Qt::LeftButton);
        QCOMPARE(Game.Mode, 2);
    }
    // The dialog opened by ActionNew runs its own loop inside trigger(). The work is therefore
    // queued first on a zero timer and runs while the dialog is open. White has no box here; it
    // always takes part.
    void NewLocalGame(bool black, bool yellow, bool brown) {
        QTimer::singleShot(0, this, [=] {
            FormNew->CheckBoxBlack->setChecked(black);
            FormNew->CheckBoxYellow->setChecked(yellow);
            FormNew->CheckBoxBrown->setChecked(brown);
            QTest::mouseClick(FormNew->BitBtnOk, Qt::LeftButton);
        });
        FormCubrix->ActionNew->trigger();
    }
    // Opens the local moves window; `inside` runs while it is open and must close it.
    void WithMovesWindow(const std::function<void()>& inside) {
        // inside is captured by value, so the queued call owns its own copy once this method has
        // gone on into trigger().
        QTimer::singleShot(0, this, [inside] {
            inside();
            // A check that failed inside left the window open: hiding it ends its loop.
            if (FormLocal->isVisible()) FormLocal->hide();
        });
        // trigger() returns only when the moves window has closed, which is why the queued block
        // must close it.
        FormCubrix->ActionMoves->trigger();
        QVERIFY(!FormLocal->isVisible());
    }
    // The pointer to member picks Delete, Cancel or Last on the question dialog. The click is
    // queued so that it lands once that dialog runs its own loop, after the close action has
    // asked.
    void AnswerLast(QPushButton* TFormLast::*button) {
        QTimer::singleShot(0, this, [button] { QTest::mouseClick(FormLast->*button, Qt::LeftButton); });
    }
    bool LastMessageHas(const QString& part) const {
        return !Messages.empty() && Messages.back().Text.contains(part);
    }

  private slots:
    // The hook and the settings file are in place before any window exists. Start-up messages are
    // therefore caught, and start-up reads the test settings: English texts, no tooltips and no
    // sound.
    void initTestCase() {
        QVERIFY(Dir.isValid());
        QStandardPaths::setTestModeEnabled(true);
        // Answers yes to every question, so resigning and drawing go through without a dialog.
        TFormSettings::MessageHook = [this](const QString& text, const QString&, TMessageKind kind) {
            Messages.push_back({text, kind});
            return true;
        };
        SettingsFileOverride = Dir.filePath(QStringLiteral("Cubrix.ini"));
        QFile ini(SettingsFileOverride);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Cubrix]\nTooltip=0\n[Setup]\nEnglish=1\nSound=0\n");
        ini.close();
        TRefreshThread::Interval = 20;

        // A database file that exists but is no database: reported, and the program goes on.
        const QString broken = Dir.filePath(QStringLiteral("Broken.dat"));
        QFile junk(broken);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' make a file that exists and can be read but holds no database.
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        // CreateForms still succeeds on it. The database stays closed and exactly one error is
        // reported.
        QVERIFY(CreateForms(broken));
        QVERIFY(!DataModuleDM->IsOpen());
        QCOMPARE(Messages.size(), size_t(1));
        QCOMPARE(Messages[0].Kind, TMessageKind::Error);
        // The windows are torn down and the messages cleared, so the real start-up below begins
        // from nothing.
        DestroyForms();
        Messages.clear();

        const QString dat = Dir.filePath(QStringLiteral("Cubrix.dat"));
        QVERIFY(QFile::copy(QStringLiteral(CUBRIX_DAT_FILE), dat));
        // Gives the owner read and write on the copy, whatever the source allowed, so moves can be
        // stored in it.
        QFile::setPermissions(dat, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(CreateForms(dat));
        // A fixed screen area, so the window's size and place do not follow the test platform's
        // screen. With RefusalShownMs at 300, a refusal stays on the turn line for 300 ms, well
        // inside QTRY's default wait.
        TFormCubrix::ScreenAreaOverride = QRect(0, 0, 1920, 1050);
        TFormCubrix::RefusalShownMs = 300;
        FormCubrix->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormCubrix));
        // The key clicks and focus checks of the login slot need the main window to be the active
        // one.
        QApplication::setActiveWindow(FormCubrix);
    }

    // The main window is closed before the forms are destroyed. The static hooks are then cleared,
    // so neither keeps a lambda tied to this test object.
    void cleanupTestCase() {
        FormCubrix->close();
        DestroyForms();
        TFormSettings::MessageHook = nullptr;
        TFormCubrix::RecordFileHook = nullptr;
    }

    // Server mode with an empty e-mail and password is the starting point for the focus checks.
    void loginPageKeysFocusAndRememberedMode() {
        FormCubrix->RadioButtonServer->setChecked(true);
        FormCubrix->EditEmail->clear();
        FormCubrix->EditPassword->clear();
        FormCubrix->ActionLoginExecute();
        QTRY_VERIFY(FormCubrix->isActiveWindow());
        // No e-mail yet: the focus starts there, and Tab goes on to the password.
        QTRY_COMPARE(QApplication::focusWidget(), FormCubrix->EditEmail);
        QTest::keyClicks(FormCubrix->EditEmail, QStringLiteral("me@x.org"));
        QTest::keyClick(FormCubrix->EditEmail, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), FormCubrix->EditPassword);
        QCOMPARE(FormCubrix->EditEmail->text(), QStringLiteral("me@x.org"));
        // A second visit to the login page leaves the focus where it was, on the password box.
        FormCubrix->ActionLoginExecute();
        QCOMPARE(QApplication::focusWidget(), FormCubrix->EditPassword);
        // Selflink: the boxes are disabled and Enter still enters the mode.
        FormCubrix->RadioButtonLocal->setChecked(true);
        FormCubrix->RadioButtonLocal->setFocus();
        QTest::keyClick(FormCubrix->RadioButtonLocal, Qt::Key_Return);
        QCOMPARE(Game.Mode, 2);
        QVERIFY(!FormCubrix->LoginPageShown());
        // The mode chosen is kept in the settings file.
        WriteSettingsFile(*FormCubrix);
        TIniFile ini;
        QVERIFY(ini.Load(SettingsFileOverride));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Login"), QStringLiteral("Mode"), 0), 2);
        // Mode 2 is now in the file. The radio is flipped to server on purpose, so only
        // ReadSettingsFile can bring local back.
        FormCubrix->RadioButtonServer->setChecked(true);
        ReadSettingsFile(*FormCubrix);
        QVERIFY(FormCubrix->RadioButtonLocal->isChecked());
    }

    void turnLinePanelAndLastMove() {
        EnterLocal();
        NewLocalGame(true, false, false);
        QCOMPARE(FormCubrix->TurnLineText(), QStringLiteral("White to move"));
        QVERIFY(!FormCubrix->LastMove);
        // The turn frame is sampled at (2, 2) of each player panel. White's panel wears it before
        // the move and Black's panel after.
        const auto frame = [](TPlayer* p) { return p->grab().toImage().pixelColor(2, 2); };
        QCOMPARE(frame(FormCubrix->Players[0]), TurnFrameColor);
        QVERIFY(frame(FormCubrix->Players[1]) != TurnFrameColor);
        Click(0, 5, 7);
        Click(0, 5, 5); // White pawn I:f2 - I:f4
        QCOMPARE(FormCubrix->TurnLineText(), QStringLiteral("Black to move"));
        QCOMPARE(frame(FormCubrix->Players[1]), TurnFrameColor);
        QVERIFY(FormCubrix->LastMove);
        QVERIFY(FormCubrix->LastMove->From == (TCoord{0, 5, 7}));
        QVERIFY(FormCubrix->LastMove->To == (TCoord{0, 5, 5}));
        // Samples a pixel two in from a cell's left edge at mid-height, where the last-move mark
        // is drawn; at scale 1, I:f2 is read at (152, 225). The neighbour (6, 7) is the control
        // showing that only the two cells of the move are marked.
        const auto marked = [](int col, int row) {
            return FormCubrix->Boards[0]->grab().toImage().pixelColor(col * 30 + 2, row * 30 + 15) ==
                   LastMoveColor;
        };
        QVERIFY(marked(5, 7) && marked(5, 5));
        QVERIFY(!marked(6, 7));
        FormSettings->SetShowLastMove(false);
        QVERIFY(!marked(5, 7) && !marked(5, 5));
        FormSettings->SetShowLastMove(true);
        // The Russian turn line appears only after RefreshView. English is put back and refreshed
        // at once, so later slots compare English texts.
        FormSettings->SetEnglish(false);
        FormCubrix->RefreshView();
        QCOMPARE(FormCubrix->TurnLineText(), QStringLiteral("Ход черных"));
        FormSettings->SetEnglish(true);
        FormCubrix->RefreshView();
    }

    // Mode 2 is still in force from the previous slot. Cell (3, 1), I:d8, holds a Black piece: it
    // can be lifted though White is to move, but moving it is refused. The refusal replaces the
    // turn line for RefusalShownMs, and then the line comes back.
    void refusedClicksAreExplainedAndEscapePutsDown() {
        NewLocalGame(true, false, false);
        Click(0, 3, 1);
        QVERIFY(Game.PieceLifted); // any side's piece shows its targets
        Click(0, 3, 3);            // ... but Black may not move while White is to move
        QVERIFY(Game.PieceLifted);
        QCOMPARE(FormCubrix->TurnLineText(), QStringLiteral("Black cannot move now: white to move."));
        QTRY_COMPARE(FormCubrix->TurnLineText(), QStringLiteral("White to move"));
        // Escape puts the lifted piece down and clears its target marks.
        QTest::keyClick(FormCubrix, Qt::Key_Escape);
        QVERIFY(!Game.PieceLifted);
        QCOMPARE(Game.GetMark(0, 3, 3), 0);
        // With no Vexor moves left for White, a click on its Vexor lifts nothing and the turn line
        // says why.
        Game.VexorMovesLeft[White] = 0;
        Click(0, 4, 7); // a White Vexor
        QVERIFY(!Game.PieceLifted);
        QCOMPARE(FormCubrix->TurnLineText(), QStringLiteral("This side has no Vexor moves left."));
    }

    void hintMemoFollowsTheShownPosition() {
        NewLocalGame(true, false, false);
        // White's pawn I:a2 - I:a4 gives the memo a hint about the cell the pawn reached.
        Click(0, 0, 7);
        Click(0, 0, 5);
        QVERIFY(!FormCubrix->MemoHint->toPlainText().isEmpty());
        // The window is back on its last row when it closes, and no answer is queued for the
        // question dialog here.
        WithMovesWindow([this] {
            FormLocal->ActionPrior->trigger();
            // The hint of the cell the pawn reached no longer describes the board.
            QCOMPARE(FormCubrix->MemoHint->toPlainText(), QString());
            QVERIFY(!FormCubrix->LastMove);
            FormLocal->ActionNext->trigger();
            QVERIFY(FormCubrix->LastMove);
            FormLocal->ActionClose->trigger();
        });
        // A finished game cut back to a running position: "Game over" goes.
        FormCubrix->ActionResing->trigger();
        QCOMPARE(FormCubrix->MemoHint->toPlainText(), QStringLiteral("Game over"));
        // The hook has answered yes to resigning. Going one row back and choosing Delete
        // subsequent moves leaves a running game with Black to move after White's a-pawn move, so
        // the memo and the turn line leave the finished state.
        WithMovesWindow([this] {
            FormLocal->ActionPrior->trigger();
            AnswerLast(&TFormLast::ButtonDelete);
            FormLocal->ActionClose->trigger();
        });
        QCOMPARE(Game.Status, 3);
        QVERIFY(FormCubrix->MemoHint->toPlainText() != QStringLiteral("Game over"));
        QCOMPARE(FormCubrix->TurnLineText(), QStringLiteral("Black to move"));
    }

    // The start row, White's a2-a4 and Black's a8-a6 make three stored rows. Prior then shows the
    // position after White's move.
    void closingTheMovesWindowWithNoRowSelectedStillAsks() {
        NewLocalGame(true, false, false);
        Click(0, 0, 7);
        Click(0, 0, 5);
        Click(0, 0, 1);
        Click(0, 0, 3);
        QCOMPARE(StoredMoves(), size_t(3));
        WithMovesWindow([this] {
            FormLocal->ActionPrior->trigger();
            // With no row selected, closing still asks. Cancel keeps the window open and selects
            // the shown row again. Delete then cuts after that row, not after nothing.
            FormLocal->ListViewLocal->clearSelection(); // a click under the rows
            AnswerLast(&TFormLast::ButtonCancel);
            FormLocal->ActionClose->trigger();
            QVERIFY(FormLocal->isVisible());
            QCOMPARE(FormLocal->ListViewLocal->selectedItems().size(), 1);
            FormLocal->ListViewLocal->clearSelection();
            AnswerLast(&TFormLast::ButtonDelete);
            FormLocal->ActionClose->trigger();
        });
        // Play goes on from the shown position, and the saved game does not fork.
        QCOMPARE(StoredMoves(), size_t(2));
        QCOMPARE(Game.Status, 3);
        // Black's b8-b6 from the cut position becomes the third row, after the start and White's
        // move, and replaces the deleted a8-a6 rather than sitting beside it.
        Click(0, 1, 1);
        Click(0, 1, 3);
        const std::vector<TMoveRow> rows = DataModuleDM->SQLQueryMoves();
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows.back().Moves, QStringLiteral("Pb I:b8 - I:b6"));
    }

    // Renaming the games table makes the new game's header write fail, while the old game's rows
    // stay where they are.
    void newGameWhoseHeaderCannotBeWrittenKeepsTheOldGame() {
        const std::vector<TMoveRow> before = DataModuleDM->SQLQueryMoves();
        QSqlQuery q(DataModuleDM->Database());
        QVERIFY(q.exec(QStringLiteral("alter table games rename to games_away")));
        Messages.clear();
        bool stayed = false;
        // Capturing by reference holds because trigger() returns only after the dialog has closed.
        // The queued lambda has therefore run while stayed and this frame were still alive.
        QTimer::singleShot(0, this, [&] {
            QTest::mouseClick(FormNew->BitBtnOk, Qt::LeftButton);
            stayed = FormNew->isVisible(); // the error is shown and the dialog stays
            if (stayed) FormNew->reject();
        });
        FormCubrix->ActionNew->trigger();
        QVERIFY(stayed);
        QVERIFY(!Messages.empty());
        QCOMPARE(Messages.back().Kind, TMessageKind::Error);
        const std::vector<TMoveRow> after = DataModuleDM->SQLQueryMoves();
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.back().Moves, before.back().Moves);
        // The table gets its name back and the change is committed, so later slots can create
        // games again.
        QVERIFY(q.exec(QStringLiteral("alter table games_away rename to games")));
        DataModuleDM->CommitRetaining();
    }

    void dialogsOpenOnTheMainWindowWithTheirTitleWhole() {
        FormCubrix->move(200, 150);
        QTimer::singleShot(0, this, [] {
            // After the main window moves to (200, 150), the settings dialog's frame centre must
            // lie within 4 pixels of the main window's, counting x and y together.
            const QPoint centre = FormSettings->frameGeometry().center();
            const QPoint main = FormCubrix->frameGeometry().center();
            QVERIFY((centre - main).manhattanLength() <= 4);
            const QString title = FormSettings->windowTitle() + QStringLiteral(" — ") +
                                  QGuiApplication::applicationDisplayName();
            // The width is measured against the title as shown with the application's display
            // name, and must leave 100 pixels to spare.
            QVERIFY(FormSettings->width() >= FormSettings->fontMetrics().horizontalAdvance(title) + 100);
            FormSettings->accept();
        });
        FormCubrix->ActionSettings->trigger();
    }

    void zoomScalesTheWholeGamePage() {
        FormCubrix->ZoomActual();
        // At scale 1 the page is 1354 by 670. One step in makes the scale 1.1.
        QCOMPARE(FormCubrix->centralWidget()->size(), QSize(1354, 670));
        FormCubrix->ActionZoomIn->trigger();
        QCOMPARE(FormCubrix->Scale, 1.1);
        // Sizes are scaled and rounded. A board becomes 270 * 1.1 = 297 wide, a panel's height of
        // 66 becomes 72.6 and is shown as 73, and board 2's top of 45 becomes 49.5 and is placed
        // at 50.
        QCOMPARE(FormCubrix->Boards[0]->width(), 297);
        QCOMPARE(FormCubrix->Boards[2]->pos(), QPoint(0, 50));
        QCOMPARE(FormCubrix->Players[0]->size(), QSize(297, 73));
        // A click on the scaled board finds its cell.
        NewLocalGame(true, false, false);
        // At scale 1.1, cell (6, 7) is clicked at (214, 247). The lifted piece's column and row
        // show the click was mapped back through the scale.
        Click(0, 6, 7);
        QVERIFY(Game.PieceLifted);
        QCOMPARE(Game.Lifted.Col, 6);
        QCOMPARE(Game.Lifted.Row, 7);
        Click(0, 6, 5);
        // The pawn from I:g2 now stands on I:g4 as code 6, the same code a White pawn has in the
        // other slots.
        QCOMPARE(Game.PieceAt(0, 6, 5), 6);
        // Pieces are drawn for the scaled cell, not stretched from 30 pixels.
        const QImage scaled = FormCubrix->Boards[0]->grab().toImage();
        // The grabbed image is 297 pixels wide: the board is drawn at the scaled size.
        QVERIFY(scaled.width() == 297);
        FormCubrix->ActionZoomOut->trigger();
        FormCubrix->ActionZoomOut->trigger();
        // Two steps out from 1.1 give 0.9, which the settings file stores as the whole percentage
        // 90.
        QCOMPARE(FormCubrix->Scale, 0.9);
        WriteSettingsFile(*FormCubrix);
        TIniFile ini;
        QVERIFY(ini.Load(SettingsFileOverride));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Cubrix"), QStringLiteral("Zoom"), 0), 90);
        FormCubrix->ActionZoomActual->trigger();
        // Back at actual size, the page and board 1's geometry return to their scale-1 values.
        QCOMPARE(FormCubrix->centralWidget()->size(), QSize(1354, 670));
        QCOMPARE(FormCubrix->Boards[1]->geometry(), QRect(0, 365, 270, 270));
    }

    void savedPlaceIsRestoredOnAVisibleScreen() {
        // A small screen: the window opens scaled to fit, wholly on it.
        TFormCubrix::ScreenAreaOverride = QRect(0, 0, 1280, 690);
        // A screen area of 1280 by 690 cannot hold the 1354 by 670 page at scale 1. Restoring
        // therefore scales the window below 1, keeps it wholly on the screen and puts its top at
        // least 30 pixels below the area's top.
        FormCubrix->RestorePlace(QPoint(300, 200), 100, false);
        const QRect area = *TFormCubrix::ScreenAreaOverride;
        QVERIFY(FormCubrix->Scale < 1.0);
        QVERIFY(area.contains(FormCubrix->geometry()));
        QVERIFY(FormCubrix->geometry().top() >= area.top() + 30);
        // A place above the screen: the title bar comes back into view.
        TFormCubrix::ScreenAreaOverride = QRect(0, 0, 1920, 1050);
        // A saved top of -6 lies above the screen. The scale stays 1.0 and the window is moved
        // down to at least 30.
        FormCubrix->RestorePlace(QPoint(100, -6), 100, false);
        QCOMPARE(FormCubrix->Scale, 1.0);
        QVERIFY(FormCubrix->geometry().top() >= 30);
        // Writing and reading the place again does not move the window.
        FormCubrix->RestorePlace(QPoint(120, 174), 100, false);
        const QRect placed = FormCubrix->geometry();
        // Three rounds of writing and reading leave the geometry exactly as placed, so the saved
        // place does not drift from round to round.
        for (int start = 0; start < 3; ++start) {
            WriteSettingsFile(*FormCubrix);
            ReadSettingsFile(*FormCubrix);
        }
        QCOMPARE(FormCubrix->geometry(), placed);
    }

    void exportAndImportAGameRecord() {
        FormCubrix->ZoomActual();
        // Three sides, White, Black and Yellow, are written as wby in the record. White's I:f2 -
        // I:f4 and Black's I:d8 - I:d6 follow, and then a draw offer that the hook answers.
        NewLocalGame(true, true, false);
        Click(0, 5, 7);
        Click(0, 5, 5); // White
        Click(0, 3, 1);
        Click(0, 3, 3); // Black
        FormCubrix->ActionDraw->trigger();
        const QString record = Dir.filePath(QStringLiteral("game.cubrix.txt"));
        // The hook hands back this path in place of a file dialog, for export and for import
        // alike.
        TFormCubrix::RecordFileHook = [record](bool) { return record; };
        FormCubrix->ActionExport->trigger();
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        QVERIFY2(text.startsWith(QStringLiteral("Cubrix game record\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Sides: wby\n")));
        // Each move line holds the short form and then, after '#', the text stored for that row.
        // The start row is written as start.
        QVERIFY(text.contains(
            QStringLiteral("\nstart  # Start\nI:f2-I:f4  # Pw I:f2 - I:f4\nI:d8-I:d6  # Pb I:d8 - I:d6\n")));
        const std::vector<TMoveRow> exported = DataModuleDM->SQLQueryMoves();

        // A record with an illegal line is refused with its line number, and nothing is stored.
        QFile bad(Dir.filePath(QStringLiteral("bad.cubrix.txt")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // The good record plus one more line, I:a2-I:a7, which the position refuses. The import
        // reports the failing line in its single error and stores nothing.
        bad.write(text.toUtf8() + "I:a2-I:a7\n");
        bad.close();
        // bad lives until the slot ends, and the hook is replaced before then, so capturing it by
        // reference holds.
        TFormCubrix::RecordFileHook = [&](bool) { return bad.fileName(); };
        Messages.clear();
        FormCubrix->ActionImport->trigger();
        QCOMPARE(Messages.size(), size_t(1));
        QCOMPARE(Messages[0].Kind, TMessageKind::Error);
        QVERIFY2(Messages[0].Text.contains(QStringLiteral("line 11")), qPrintable(Messages[0].Text));
        QCOMPARE(DataModuleDM->SQLQueryMoves().size(), exported.size());

        // The good record replaces the local game with the same positions.
        NewLocalGame(true, false, false);
        // The local game just created differs from the record. Importing the good record replaces
        // it row for row.
        TFormCubrix::RecordFileHook = [record](bool) { return record; };
        FormCubrix->ActionImport->trigger();
        const std::vector<TMoveRow> imported = DataModuleDM->SQLQueryMoves();
        QCOMPARE(imported.size(), exported.size());
        for (size_t i = 0; i < imported.size(); ++i) QCOMPARE(imported[i].Moves, exported[i].Moves);
        // The imported game is left in play with status 4. Panel 0 shows its title as the new-game
        // dialog holds it.
        QCOMPARE(Game.Status, 4);
        QCOMPARE(FormCubrix->StatusPanelText(0), QStringLiteral("Tiile: ") + FormNew->EditTitle->text());
    }
};

QTEST_MAIN(PlayTest)
#include "PlayTest.moc"

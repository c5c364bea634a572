// The desktop program in server mode against our real game server: registration from the login
// page, login, a game created and started in the lobby, moves clicked on the boards arriving at the
// other player's program through its poll and the other way round through the refresh thread, the
// Save action, a resignation and a draw agreed by both, the rating and the messages afterwards.
#include "../gameserver/ServerHarness.h"
#include "OnlineTestSupport.h"
#include "UnitBoard.h"
#include "UnitCredential.h"
#include "UnitCubrix.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitGames.h"
#include "UnitIniFile.h"
#include "UnitMessage.h"
#include "UnitMoves.h"
#include "UnitNew.h"
#include "UnitPlayer.h"
#include "UnitRating.h"
#include "UnitRefreshThread.h"
#include "UnitRegistry.h"
#include "UnitSettings.h"
#include "UnitSettingsFile.h"
#include "UnitSound.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>

using namespace cubrix;
using namespace cubrix::test;

class OnlinePlayTest : public QObject {
    Q_OBJECT
    QTemporaryDir Dir;
    std::unique_ptr<TServerProcess> Server;
    std::unique_ptr<TOnlinePlayer> Bob;
    std::vector<QString> Shown;
    std::deque<bool> Answers; // for questions; Yes when empty
    TGame& Game = TGame::Instance();
    QString Url;

    void Click(int level, int col, int row) {
        QTest::mouseClick(FormCubrix->Boards[level], Qt::LeftButton, {},
                          QPoint(col * 30 + 15, row * 30 + 15));
    }
    QString Last() const { return Shown.empty() ? QString() : Shown.back(); }
    // Runs `inside` once the modal window that `open` shows is on the screen and its requests are answered.
    void WhileModal(QWidget* modal, const std::function<void()>& inside, const std::function<void()>& open) {
        auto* wait = new QTimer(this);
        connect(wait, &QTimer::timeout, this, [=] {
            if (!modal->isVisible() || DataModuleDM->Server().Busy()) return;
            wait->stop();
            wait->deleteLater();
            inside();
        });
        wait->start(10);
        open();
    }
    int NewGameThroughTheLobby(const QString& title) {
        int rows = -1;
        WhileModal(
            FormGames,
            [&] {
                WhileModal(
                    FormNew,
                    [&] {
                        FormNew->EditTitle->setText(title);
                        FormNew->CheckBoxBlack->setChecked(true);
                        QTest::mouseClick(FormNew->BitBtnOk, Qt::LeftButton);
                    },
                    [] { FormGames->ActionNew->trigger(); });
                rows = FormGames->ListViewGames->topLevelItemCount();
                FormGames->ActionClose->trigger();
            },
            [] { FormCubrix->ActionGames->trigger(); });
        return rows;
    }

    void OpenCompleted(const QString& title) {
        WhileModal(
            FormGames,
            [title] {
                QVERIFY(!FormGames->RadioButtonCompleted->isHidden());
                FormGames->SetView(4);
                QTreeWidget* list = FormGames->ListViewGames;
                QCOMPARE(list->topLevelItemCount(), 2);
                QTreeWidgetItem* game = list->findItems(title, Qt::MatchExactly, 0).value(0);
                QVERIFY(game);
                list->setCurrentItem(game);
                QVERIFY(FormGames->ActionStart->isEnabled());
                FormGames->ActionStart->trigger();
            },
            [] { FormCubrix->ActionGames->trigger(); });
        QVERIFY(!FormGames->isVisible());
    }
    // File -> Export game into the test's folder; the file's lines after the header.
    QStringList ExportedLines() {
        const QString path = Dir.filePath(QStringLiteral("server.cubrix.txt"));
        QFile::remove(path);
        TFormCubrix::RecordFileHook = [path](bool) { return path; };
        FormCubrix->ActionExport->trigger();
        TFormCubrix::RecordFileHook = nullptr;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QString text = QString::fromUtf8(file.readAll());
        return text.mid(text.indexOf(QStringLiteral("\n\n")) + 2).split(u'\n', Qt::SkipEmptyParts);
    }

  private slots:
    void initTestCase() {
        QVERIFY(Dir.isValid());
        QStandardPaths::setTestModeEnabled(true);
        {
            // A fixed port, so that the server can be stopped and started again at the same address.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const std::string port = std::to_string(probe.serverPort());
            probe.close();
            Server = std::make_unique<TServerProcess>("", "[server]\nlisten = 127.0.0.1:" + port + "\n");
        }
        Url = QStringLiteral("http://127.0.0.1:%1/actionV.php").arg(Server->Port());
        Bob = std::make_unique<TOnlinePlayer>(Server->Port(), "bob@example.org", "secret-bob");
        const auto block = protocol::EncryptRegistrationBlock(Bob->Game.Email, Bob->Game.Password,
                                                              Bob->Server().GetSettings());
        QVERIFY(Bob->Server().Call(13, {"Bob Stone", "DEU", QString::fromStdString(block)}));
        QVERIFY(Bob->LogIn() > 0);

        const QString dat = Dir.filePath(QStringLiteral("Cubrix.dat"));
        QVERIFY(QFile::copy(QStringLiteral(CUBRIX_DAT_FILE), dat));
        QFile::setPermissions(dat, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        SettingsFileOverride = Dir.filePath(QStringLiteral("Cubrix.ini"));
        QFile ini(SettingsFileOverride);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Cubrix]\nTooltip=0\n[Setup]\nEnglish=1\nSound=1\n[Server]\nUrl=%1\n")
                      .arg(Url)
                      .toUtf8());
        ini.close();
        TFormSettings::MessageHook = [this](const QString& text, const QString&, TMessageKind kind) {
            Shown.push_back(text);
            if (kind != TMessageKind::Question || Answers.empty()) return true;
            const bool yes = Answers.front();
            Answers.pop_front();
            return yes;
        };
        TRefreshThread::Interval = 50;
        QVERIFY(CreateForms(dat));
        TFormCubrix::ScreenAreaOverride =
            QRect(0, 0, 1920, 1050); // the offscreen screen is smaller than the window
        FormCubrix->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormCubrix));
    }

    void cleanupTestCase() {
        FormCubrix->close(); // writes the settings, logs out and stops the refresh thread
        TIniFile ini;
        ini.Load(SettingsFileOverride);
        QCOMPARE(ini.ReadString("Server", "Url"), Url);
        QCOMPARE(ini.ReadString("Server", "Seed").size(), 4);
        DestroyForms();
        TFormSettings::MessageHook = nullptr;
        Bob.reset();
        Server.reset();
    }

    void RegisterFromTheLoginPageAndLogIn() {
        WhileModal(
            FormRegistry,
            [] {
                QTest::keyClicks(FormRegistry->EditLogin, "AnnRider");
                FormRegistry->ComboBoxCountry->setCurrentIndex(
                    FormRegistry->ComboBoxCountry->findText("NOR"));
                QTest::keyClicks(FormRegistry->EditEmail, "ann@example.org");
                QTest::keyClicks(FormRegistry->EditPassword, "secret-ann");
                QTest::mouseClick(FormRegistry->BitBtnOk, Qt::LeftButton);
            },
            [] { FormCubrix->LabelRegistryClick(); });
        QCOMPARE(Last(), QStringLiteral("Registration successfully made."));
        QCOMPARE(FormCubrix->EditEmail->text(), QStringLiteral("ann@example.org"));
        QCOMPARE(FormCubrix->EditPassword->text(), QStringLiteral("secret-ann"));

        FormCubrix->RadioButtonServer->setChecked(true);
        QTest::mouseClick(FormCubrix->BitBtnOk, Qt::LeftButton);
        QCOMPARE(Game.Mode, 1);
        QVERIFY(!FormCubrix->LoginPageShown());
        QCOMPARE(FormCubrix->StatusPanelText(3), QStringLiteral("Login: AnnRider"));
        QCOMPARE(FormCubrix->StatusPanelText(4), QStringLiteral("Mode: Server"));
        QVERIFY(FormCubrix->ActionGames->isEnabled());
        QVERIFY(FormCubrix->ActionSave->isEnabled());
    }

    void CreateStartAndPlayByClicks() {
        QCOMPARE(NewGameThroughTheLobby("Duel"), 1);
        // Bob sees it among his suggestions and joins.
        const auto listed = Bob->Server().Call(21, {"3"});
        QVERIFY(listed);
        const auto records = AnswerRecords(*listed);
        QCOMPARE(records.size(), size_t(1));
        const int id = MemberInt(records.front(), "ID");
        QVERIFY(Bob->Server().Call(23, {QString::number(id)}));

        // Ann starts it from her lobby.
        WhileModal(
            FormGames,
            [] {
                FormGames->SetView(2);
                QTreeWidget* list = FormGames->ListViewGames;
                QCOMPARE(list->topLevelItemCount(), 1);
                list->setCurrentItem(list->topLevelItem(0));
                QVERIFY(FormGames->ActionStart->isEnabled());
                FormGames->ActionStart->trigger();
            },
            [] { FormCubrix->ActionGames->trigger(); });
        QVERIFY(!FormGames->isVisible());
        QCOMPARE(Last(), QStringLiteral("Start game?\r\n\"Duel\""));
        QCOMPARE(Game.Status, 2);
        QCOMPARE(Game.GameId, id);
        QCOMPARE(FormCubrix->StatusPanelText(0), QStringLiteral("Tiile: Duel"));
        QVERIFY(Bob->Sync->LoadServerGame(id));

        // Ann's move, clicked on the boards, reaches Bob through his poll.
        Click(0, 0, 7);
        Click(0, 0, 5);
        QCOMPARE(Game.Status, 3);
        Bob->Sync->PollGame();
        QCOMPARE(Bob->Sounds, 1);
        QCOMPARE(Bob->Game.WriteSnapshot(), Game.WriteSnapshot());
        QVERIFY(Bob->Online.back()[0] && Bob->Online.back()[1]);

        // Not Ann's turn: her Resing waits; Bob's move arrives through her refresh thread.
        FormCubrix->ActionResing->trigger();
        QCOMPARE(Last(), QStringLiteral("Wait your move."));
        const int sounds = SoundsStarted();
        QVERIFY(Bob->Move("I:a8-I:a6"));
        QTRY_COMPARE(Game.Status, 2);
        QCOMPARE(Game.WriteSnapshot(), Bob->Game.WriteSnapshot());
        QVERIFY(SoundsStarted() > sounds);
        QCOMPARE(FormCubrix->Players[1]->Online, 1);

        // Save keeps a local copy, but not while a store or a poll holds the server game.
        FormCubrix->ServerGame->SaveBusy = true;
        FormCubrix->ActionSave->trigger();
        QVERIFY(Last().startsWith("The game is being exchanged with the server."));
        FormCubrix->ServerGame->SaveBusy = false;
        FormCubrix->ActionSave->trigger();
        QCOMPARE(Last(), QStringLiteral("The game was successfully saved locally."));

        // Ann resigns; Bob's poll sees the end.
        FormCubrix->ActionResing->trigger();
        QCOMPARE(Game.Status, 6);
        QCOMPARE(Game.GameId, 0);
        Bob->Sync->PollGame();
        QCOMPARE(Bob->Game.Status, 6);
        QCOMPARE(Bob->Game.SideState[0], int(StateResigned));
        QCOMPARE(Bob->Game.SideState[1], int(StateWon));
    }

    void DrawAgreedByBoth() {
        QCOMPARE(NewGameThroughTheLobby("Peace"), 1);
        const auto listed = Bob->Server().Call(21, {"3"});
        QVERIFY(listed);
        const int id = MemberInt(AnswerRecords(*listed).front(), "ID");
        QVERIFY(Bob->Server().Call(23, {QString::number(id)}));
        QVERIFY(FormCubrix->ServerGame->LoadServerGame(id));
        QVERIFY(Bob->Sync->LoadServerGame(id));
        FormCubrix->ActionDraw->trigger(); // Ann offers; her offer travels with her next move
        Click(0, 1, 7);
        Click(0, 1, 6);
        Bob->Sync->PollGame();
        QCOMPARE(Bob->Game.Status, 3);
        Bob->Game.OfferDraw();
        Bob->Game.FinishMove(false, false);
        QCOMPARE(Bob->Game.Status, 6);
        QTRY_COMPARE(Game.Status, 6);
        QCOMPARE(Game.SideState[0], int(StateDraw));
        QCOMPARE(Game.SideState[1], int(StateDraw));
        QCOMPARE(Game.GameId, 0);
    }

    // A finished game opens read-only from the lobby's Completed view: its final position and its moves.
    void CompletedGameOpensReadOnly() {
        OpenCompleted(QStringLiteral("Duel"));
        QCOMPARE(Game.Status, 6);
        QCOMPARE(Game.SideState[0], int(StateResigned));
        QCOMPARE(Game.SideState[1], int(StateWon));
        QVERIFY(Game.GameId != 0);
        QCOMPARE(FormCubrix->StatusPanelText(0), QStringLiteral("Tiile: Duel"));
        const TSnapshot final = Game.WriteSnapshot();
        Click(0, 1, 7); // nothing can be lifted or moved in a finished game
        Click(0, 1, 6);
        QCOMPARE(Game.WriteSnapshot(), final);
        FormCubrix->ActionResing->trigger();
        QCOMPARE(Last(), QStringLiteral("Create a new game or join to any created."));
        FormCubrix->ActionDraw->trigger();
        QCOMPARE(Game.DrawOffers, 0);
        bool listed = false;
        WhileModal(
            FormMoves,
            [&listed] {
                QTreeWidget* moves = FormMoves->ListViewMoves;
                QCOMPARE(moves->topLevelItemCount(), 2);
                QCOMPARE(moves->topLevelItem(1)->text(1), QStringLiteral("RESING"));
                listed = true;
                FormMoves->ActionClose->trigger();
            },
            [] { FormCubrix->ActionMoves->trigger(); });
        QVERIFY(listed);
    }

    // An open server game is exported from its move list; the offer that went with a move is there.
    void ServerGamesExportAsRecords() {
        OpenCompleted(QStringLiteral("Duel"));
        Shown.clear();
        QCOMPARE(
            ExportedLines(),
            (QStringList{QStringLiteral("start  # Start"), QStringLiteral("I:a2-I:a4  # Pw I:a2 - I:a4"),
                         QStringLiteral("I:a8-I:a6  # Pb I:a8 - I:a6"), QStringLiteral("resign  # RESING")}));
        QVERIFY2(Last().startsWith(QStringLiteral("The game was written to")), qPrintable(Last()));
        OpenCompleted(QStringLiteral("Peace"));
        const QStringList peace = ExportedLines();
        QCOMPARE(peace.size(), 3);
        QCOMPARE(peace[1], QStringLiteral("draw I:b2-I:b3  # Pw I:b2 - I:b3"));
        QVERIFY2(peace[2].startsWith(QStringLiteral("draw  # ")), qPrintable(peace[2]));
    }

    void RatingAndMessagesAfterTheGames() {
        WhileModal(
            FormRating,
            [] {
                QTreeWidget* list = FormRating->ListViewRating;
                QCOMPARE(list->topLevelItemCount(), 2);
                QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Bob Stone"));
                QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("1"));
                QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("1"));
                QCOMPARE(list->topLevelItem(1)->text(4), QStringLiteral("1"));
                FormRating->ActionClose->trigger();
            },
            [] { FormCubrix->ActionRating->trigger(); });
        WhileModal(
            FormMessage,
            [] {
                QVERIFY(FormMessage->ListViewMessage->topLevelItemCount() >= 2);
                QCOMPARE(FormMessage->ListViewMessage->topLevelItem(0)->text(1), QStringLiteral("Game over"));
                QVERIFY(!FormMessage->MemoContent->toPlainText().isEmpty());
                FormMessage->ActionClose->trigger();
            },
            [] { FormCubrix->ActionMessage->trigger(); });
        // Back to the login page: logged out.
        FormCubrix->ActionLogin->trigger();
        QCOMPARE(Game.Mode, 0);
        QVERIFY(FormCubrix->LoginPageShown());
    }

    // The server stops and starts again in the middle of a game: the background says so in the status
    // bar and never with a box, Ann's move made during the outage is kept, shown as not sent yet and
    // arrives once, nothing is taken back; meanwhile the lobby check, a draw offer and the Moves window.
    void ServerOutageMidGame() {
        FormCubrix->RadioButtonServer->setChecked(true);
        QTest::mouseClick(FormCubrix->BitBtnOk, Qt::LeftButton);
        QCOMPARE(Game.Mode, 1);
        QCOMPARE(Game.Status, 6); // the completed game opened last: no game is polled

        // Ann joins Bob's game; when Bob starts it, the lobby check tells her and its Open button opens it.
        const auto bolt = Bob->Server().Call(22, {"Bolt", "2", "1", "1", "128", "7"});
        QVERIFY(bolt);
        const int boltId = MemberInt(*bolt, "re");
        QVERIFY(DataModuleDM->Server().Call(23, {QString::number(boltId)}));
        const int before = FormCubrix->RefreshTicks();
        QTRY_VERIFY(FormCubrix->RefreshTicks() > before + 2 * TFormCubrix::LobbyCheckTicks);
        QVERIFY(Bob->Sync->LoadServerGame(boltId));
        QTRY_COMPARE(FormCubrix->NoticeText(), QStringLiteral("The game \"Bolt\" has started"));
        QCOMPARE(FormCubrix->NoticeGameId(), boltId);
        FormCubrix->NoticeOpenClick();
        QCOMPARE(Game.GameId, boltId);
        QCOMPARE(Game.Status, 2);
        QCOMPARE(Game.MySide, 3);
        QVERIFY(FormCubrix->NoticeText().isEmpty());
        OpenCompleted(QStringLiteral("Peace"));

        NewGameThroughTheLobby("Storm");
        // The lobby check learns Ann's games, then tells her that Bob joined.
        const int ticks = FormCubrix->RefreshTicks();
        QTRY_VERIFY(FormCubrix->RefreshTicks() > ticks + 2 * TFormCubrix::LobbyCheckTicks);
        const auto listed = Bob->Server().Call(21, {"3"});
        QVERIFY(listed);
        const int id = MemberInt(AnswerRecords(*listed).front(), "ID");
        QVERIFY(Bob->Server().Call(23, {QString::number(id)}));
        QTRY_COMPARE(FormCubrix->NoticeText(), QStringLiteral("Bob Stone joined your game \"Storm\""));
        QCOMPARE(FormCubrix->NoticeGameId(), 0);
        QVERIFY(FormCubrix->ServerGame->LoadServerGame(id));
        FormCubrix->RefreshView();
        QVERIFY(Bob->Sync->LoadServerGame(id));

        Shown.clear();
        Server->Terminate();
        QTRY_COMPARE(FormCubrix->ConnectionLineText(), QStringLiteral("Connection lost — retrying…"));
        QVERIFY(Shown.empty());
        // Ann's own move: the boxes of a failed store as ever; "Trying again?" is answered Yes.
        Click(0, 2, 7);
        Click(0, 2, 5);
        QCOMPARE(Game.Status, 3);
        QCOMPARE(Shown.size(), size_t(3));
        QCOMPARE(Shown[1], QStringLiteral("The request failed."));
        QCOMPARE(Shown[2], QStringLiteral("Error saving move!\r\nTrying again?"));
        QCOMPARE(FormCubrix->ConnectionLineText(), QStringLiteral("Move not sent yet — retrying"));
        const TSnapshot moved = Game.WriteSnapshot();
        const int retries = FormCubrix->RefreshTicks();
        QTRY_VERIFY(FormCubrix->RefreshTicks() > retries + 8);
        QCOMPARE(Shown.size(), size_t(3));
        QCOMPARE(Game.WriteSnapshot(), moved);

        Server->Restart();
        QTRY_COMPARE(FormCubrix->ConnectionLineText(), QString());
        QCOMPARE(Game.WriteSnapshot(), moved);
        Bob->Sync->PollGame();
        QCOMPARE(Bob->Game.WriteSnapshot(), moved);
        const auto moves = Bob->Server().Call(33, {QString::number(id)});
        QVERIFY(moves);
        int stored = 0;
        for (const QJsonValue& row : AnswerRecords(*moves))
            if (MemberText(row, "WHITE") == QStringLiteral("Pw I:c2 - I:c4")) ++stored;
        QCOMPARE(stored, 1);
        QCOMPARE(Shown.size(), size_t(3));

        // Bob's draw offer comes with his move and is explained in the status bar.
        Bob->Game.OfferDraw();
        QVERIFY(Bob->Move("I:c8-I:c6"));
        QTRY_COMPARE(FormCubrix->NoticeText(),
                     QStringLiteral("Black offers a draw — press Draw on your move to accept"));
        QCOMPARE(Game.Status, 2);

        // An open Moves window takes Bob's next move as it comes.
        Click(0, 3, 7);
        Click(0, 3, 6);
        Bob->Sync->PollGame();
        QCOMPARE(Bob->Game.Status, 3);
        bool updated = false;
        WhileModal(
            FormMoves,
            [this, &updated] {
                QTreeWidget* list = FormMoves->ListViewMoves;
                QVERIFY(list->findItems(QStringLiteral("Pb I:d8 - I:d6"), Qt::MatchExactly, 2).isEmpty());
                QVERIFY(Bob->Move("I:d8-I:d6"));
                QTRY_VERIFY(
                    !list->findItems(QStringLiteral("Pb I:d8 - I:d6"), Qt::MatchExactly, 2).isEmpty());
                updated = true;
                FormMoves->ActionClose->trigger();
            },
            [] { FormCubrix->ActionMoves->trigger(); });
        QVERIFY(updated);
        QCOMPARE(Shown.size(), size_t(3));

        // Another outage: this time Ann gives her move up; it is taken back at once and she is told.
        QTRY_COMPARE(Game.Status, 2);
        const TSnapshot unchanged = Game.WriteSnapshot();
        const std::optional<TLastMove> bobsMove = FormCubrix->LastMove;
        QVERIFY(bobsMove && bobsMove->From == (TCoord{0, 3, 1}) && bobsMove->To == (TCoord{0, 3, 3}));
        Server->Terminate();
        Shown.clear();
        Answers = {false};
        Click(0, 4, 7);
        Click(0, 4, 6);
        QCOMPARE(Shown.size(), size_t(4));
        QCOMPARE(Shown[2], QStringLiteral("Error saving move!\r\nTrying again?"));
        QCOMPARE(Shown[3], QStringLiteral("The move was not sent to the server and has been taken back."));
        QCOMPARE(Game.WriteSnapshot(), unchanged);
        QCOMPARE(Game.Status, 2);
        QVERIFY(FormCubrix->LastMove == bobsMove); // the move taken back is not marked, Bob's is again
        QVERIFY(FormCubrix->ConnectionLineText() != QStringLiteral("Move not sent yet — retrying"));
        Server->Restart();
        QTRY_COMPARE(FormCubrix->ConnectionLineText(), QString());
        QCOMPARE(Game.WriteSnapshot(), unchanged);
        QCOMPARE(Shown.size(), size_t(4));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OnlinePlayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OnlinePlayTest.moc"

// The online windows against our real game server: registration, the lobby's views, joining and
// starting, a game played to its end, the move list, the rating, the player's record and messages.
#include "../gameserver/ServerHarness.h"
#include "OnlineTestSupport.h"
#include "UnitCredential.h"
#include "UnitGameIcons.h"
#include "UnitGames.h"
#include "UnitInfo.h"
#include "UnitMessage.h"
#include "UnitNewServer.h"
#include "UnitRating.h"
#include "UnitRegistry.h"
#include "UnitServerMoves.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace cubrix;
using namespace cubrix::test;

namespace {

// Compares column 0 exactly and returns the first matching top-level row, or nullptr when none
// matches.
QTreeWidgetItem* FindRow(QTreeWidget* list, const QString& caption) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == caption) return list->topLevelItem(i);
    return nullptr;
}

// Makes the row both current and selected, as a click would, so the form's actions can be checked
// against it.
void SelectRow(QTreeWidget* list, QTreeWidgetItem* item) {
    list->setCurrentItem(item);
    item->setSelected(true);
}

// The e-mail and password travel only inside the encrypted block; && skips LogIn when the call
// gets no answer, so true needs both the answer and a positive player id.
bool Register(TOnlinePlayer& player, const QString& login, const QString& country) {
    const auto block = protocol::EncryptRegistrationBlock(player.Game.Email, player.Game.Password,
                                                          player.Server().GetSettings());
    return player.Server().Call(13, {login, country, QString::fromStdString(block)}).has_value() &&
           player.LogIn() > 0;
}

int CreateGame(TOnlinePlayer& player, const QString& title) {
    // The game's id is the answer's "re" member; 0 means no answer.
    const auto answer = player.Server().Call(22, NewGameParameters({title, true, false, false, 192, 7}));
    return answer ? MemberInt(*answer, "re") : 0;
}

// A loopback peer that answers every request with one fixed body: the registration refusals that
// name a field, whatever the game server of this tree answers.
class TCannedServer : public QObject {
  public:
    TCannedServer() {
        // Port 0 lets the system pick a free port, which Port() then reports to the player under
        // test.
        Listener.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Listener, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = Listener.nextPendingConnection()) {
                // Each socket gets its own buffer, shared with its lambda, because a request may
                // arrive over several reads.
                auto request = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                    request->append(socket->readAll());
                    // Nothing is answered until the blank line that ends the headers has arrived.
                    const qsizetype end = request->indexOf("\r\n\r\n");
                    if (end < 0) return;
                    const QByteArray head = request->left(end).toLower();
                    const qsizetype at = head.indexOf("content-length:");
                    // The headers are lowercased so the match ignores case; 15 is the length of
                    // "content-length:". For "content-length: 42" the slice is " 42", trimmed to
                    // 42. When it is the last header no CRLF follows, the negative length makes
                    // mid take the rest, and the number is still read.
                    const int length =
                        at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
                    // Waits until the whole body is in, so a request split over reads is counted
                    // and answered once.
                    if (request->size() < end + 4 + length) return;
                    ++Requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(Answer.size()) + "\r\n\r\n" + Answer);
                    // The reply says Connection: close and the socket is closed after it, so each
                    // request uses its own connection.
                    socket->disconnectFromHost();
                });
                // Each socket deletes itself once the peer is gone, so finished connections are
                // not kept.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    unsigned short Port() const { return Listener.serverPort(); }
    // Each test sets the body it needs before clicking; by default "re" is 1.
    QByteArray Answer = R"({"re":1})";
    // Counts only complete requests, which lets a test prove that nothing was sent.
    int Requests = 0;

  private:
    QTcpServer Listener;
};

} // namespace

// Qt Test runs the private slots in their declared order, and later ones rely on earlier ones: the
// three registered players, DuelId, and the finished duel in the rating.
class OnlineWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TServerProcess> Server;
    std::unique_ptr<TOnlinePlayer> Ann, Bob, Cid;
    // Set by LobbyJoinAndStart and used again when the finished duel's move list is loaded.
    int DuelId = 0;

  private slots:
    void initTestCase() {
        Server = std::make_unique<TServerProcess>("");
        // Ann starts without e-mail or password; RegistrationDialog fills both, while Bob and Cid
        // register directly with theirs.
        Ann = std::make_unique<TOnlinePlayer>(Server->Port(), QString(), QString());
        Bob = std::make_unique<TOnlinePlayer>(Server->Port(), "bob@example.org", "secret-bob");
        Cid = std::make_unique<TOnlinePlayer>(Server->Port(), "cid@example.org", "secret-cid");
    }
    void cleanupTestCase() {
        // The players are released before the server process they talk to.
        Ann.reset();
        Bob.reset();
        Cid.reset();
        Server.reset();
    }

    void RegistrationDialog() {
        TFormRegistry form(*Ann->Links);
        form.show();
        QVERIFY(form.ComboBoxCountry->count() > 200);
        QVERIFY(!form.ComboBoxCountry->itemIcon(0).isNull());
        // Typed blanks are dropped from the login and the e-mail.
        QTest::keyClicks(form.EditLogin, "Ann R");
        QCOMPARE(form.EditLogin->text(), QStringLiteral("AnnR")); // the blank is not taken
        QTest::keyClicks(form.EditEmail, "ann @example.org");
        QCOMPARE(form.EditEmail->text(), QStringLiteral("ann@example.org"));
        QTest::keyClicks(form.EditPassword, "secret-ann");
        // With "AnnR" the OK button stays disabled; typing "i" gives "AnnRi", five letters, and
        // enables it; later tests expect this login.
        QVERIFY(!form.BitBtnOk->isEnabled()); // four letters of login
        // A letter typed and then erased must leave the button state and the text as they were.
        QTest::keyClicks(form.EditLogin, "x");
        QTest::keyClick(form.EditLogin, Qt::Key_Backspace);
        QCOMPARE(form.EditLogin->text(), QStringLiteral("AnnR"));
        QTest::keyClicks(form.EditLogin, "i");
        QVERIFY(form.BitBtnOk->isEnabled());
        QCOMPARE(form.EditPassword->echoMode(), QLineEdit::Password);
        form.CheckBoxShow->setChecked(true);
        QCOMPARE(form.EditPassword->echoMode(), QLineEdit::Normal);
        form.CheckBoxShow->setChecked(false);
        QCOMPARE(form.EditPassword->echoMode(), QLineEdit::Password);
        // The country list is searched by its three-letter code.
        form.ComboBoxCountry->setCurrentIndex(form.ComboBoxCountry->findText("NOR"));
        QTest::mouseClick(form.BitBtnOk, Qt::LeftButton);
        QCOMPARE(Ann->Messages.Last(), QStringLiteral("Registration successfully made."));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(Ann->Game.Email, std::string("ann@example.org"));

        // The same e-mail again: refused, and the dialog stays open with its contents.
        form.show();
        // Showing the dialog again starts from an empty login, so the second attempt types
        // everything anew.
        QVERIFY(form.EditLogin->text().isEmpty());
        QTest::keyClicks(form.EditLogin, "Another");
        QTest::keyClicks(form.EditEmail, "ann@example.org");
        QTest::keyClicks(form.EditPassword, "other-pass");
        QTest::mouseClick(form.BitBtnOk, Qt::LeftButton);
        QCOMPARE(Ann->Messages.Last(), QStringLiteral("A player with this Email is already registered."));
        QVERIFY(form.isVisible());
        QCOMPARE(form.EditLogin->text(), QStringLiteral("Another"));
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());

        // Logging in: a wrong password is refused with the two-line message; the right one passes.
        Ann->Game.Password = "wrong-password";
        // A refused login yields 0 and shows the server's message with its CRLF line break.
        QCOMPARE(Ann->LogIn(), 0);
        QCOMPARE(Ann->Messages.Last(),
                 QStringLiteral("Account not found.\r\nCheck your email and/or password."));
        Ann->Game.Password = "secret-ann";
        QVERIFY(Ann->LogIn() > 0);
        QVERIFY(Register(*Bob, "Bob Stone", "DEU"));
        // Cid's country code is not among the real ones, yet the registration must still succeed.
        QVERIFY(Register(*Cid, "Cid Third", "ZZZ"));
    }

    // The e-mail's form is checked before anything is sent; a refusal of the server that names the
    // login or the e-mail says which, and the dialog keeps what was typed.
    void RegistrationRefusalsNameTheField() {
        // A canned peer replaces the game server here, so each refusal code can be produced on
        // demand.
        TCannedServer canned;
        TOnlinePlayer dan(canned.Port(), QString(), QString());
        TFormRegistry form(*dan.Links);
        form.show();
        QTest::keyClicks(form.EditLogin, "DanDare");
        QTest::keyClicks(form.EditEmail, "dan@localhost");
        QTest::keyClicks(form.EditPassword, "secret-dan");
        QTest::mouseClick(form.BitBtnOk, Qt::LeftButton);
        QCOMPARE(dan.Messages.Last(), QStringLiteral("The e-mail must have the form name@domain.org."));
        // No request reached the peer, so the e-mail check ran before anything was sent, and focus
        // went back to the e-mail field.
        QCOMPARE(canned.Requests, 0);
        QVERIFY(form.isVisible());
        QCOMPARE(form.focusWidget(), form.EditEmail);

        struct TCase {
            const char* Answer;
            QString Message;
            QLineEdit* Field;
        };
        const TCase cases[] = {
            {R"({"re":-7})",
             QStringLiteral("This login is already taken by another player. Choose another one."),
             form.EditLogin},
            {R"({"re":-8})", QStringLiteral("The server did not accept this e-mail address."),
             form.EditEmail},
        };
        // setText replaces the refused address; each case below then answers with one refusal code
        // and expects its message and the field that gets focus.
        form.EditEmail->setText(QStringLiteral("dan@example.org"));
        for (const TCase& c : cases) {
            canned.Answer = c.Answer;
            QTest::mouseClick(form.BitBtnOk, Qt::LeftButton);
            QCOMPARE(dan.Messages.Last(), c.Message);
            QVERIFY(form.isVisible());
            QCOMPARE(form.focusWidget(), c.Field);
            QCOMPARE(form.EditLogin->text(), QStringLiteral("DanDare"));
            QCOMPARE(form.EditEmail->text(), QStringLiteral("dan@example.org"));
            QCOMPARE(form.EditPassword->text(), QStringLiteral("secret-dan"));
        }
        // One request per case: the e-mail check passed both times.
        QCOMPARE(canned.Requests, 2);
        // Other refusals keep their general messages.
        canned.Answer = R"({"re":-1})";
        // Any other refusal code falls back to the general message, and the dialog still stays
        // open.
        QTest::mouseClick(form.BitBtnOk, Qt::LeftButton);
        QCOMPARE(dan.Messages.Last(), QStringLiteral("A player with this Email is already registered."));
        QVERIFY(form.isVisible());
        form.close();
    }

    // The address passed is also the failure message, so a broken case names itself.
    void WellFormedEmails() {
        for (const char* good : {"a@b.co", "ann.rider@mail.example.org", "x+y@d-1.io"})
            QVERIFY2(WellFormedEmail(QString::fromLatin1(good)), good);
        for (const char* bad : {"annexample.org", "ann@localhost", "@example.org", "ann@@example.org",
                                "ann@example.", "ann@.org", "ann@exa..mple.org", "a b@example.org"})
            QVERIFY2(!WellFormedEmail(QString::fromLatin1(bad)), bad);
    }

    void LobbyJoinAndStart() {
        // The quotes in the title check that the questions below put them out as they are, without
        // escaping.
        DuelId = CreateGame(*Ann, "Duel \"one\"");
        QVERIFY(DuelId > 0);
        QVERIFY(CreateGame(*Ann, "Second") > 0);

        // Bob and Cid see the game among their suggestions, grey, joinable and not startable.
        TFormGames bobLobby(*Bob->Links), cidLobby(*Cid->Links);
        // Only Bob's lobby gets a sync object; Cid's list is checked without one.
        bobLobby.SetServerGame(Bob->Sync.get());
        for (TFormGames* lobby : {&bobLobby, &cidLobby}) {
            // View 3 lists the suggested games; View 1 shows the player's own participation and
            // View 2 the games he created.
            lobby->SetView(3);
            lobby->show();
            QTreeWidgetItem* duel = FindRow(lobby->ListViewGames, "Duel \"one\"");
            QVERIFY(duel);
            QCOMPARE(duel->icon(0).cacheKey(), GameIcon(3).cacheKey());
            QCOMPARE(duel->text(3), QStringLiteral("Vex, Fre"));
            QCOMPARE(duel->text(4), QStringLiteral("AnnRi"));
            QCOMPARE(duel->icon(4).cacheKey(), GameIcon(7).cacheKey()); // Ann is online
            SelectRow(lobby->ListViewGames, duel);
            QVERIFY(lobby->ActionJoin->isEnabled());
            QVERIFY(!lobby->ActionStart->isEnabled());
        }

        // Bob joins; Cid, a moment late, is refused and his list stays as it was.
        Bob->Messages.Answers = {true};
        // The scripted Yes answers the join question, recorded as the first text Bob was shown.
        bobLobby.ActionJoinExecute();
        QCOMPARE(Bob->Messages.Shown.front(), QStringLiteral("Join to game?\r\n\"Duel \"one\"\""));
        // Cid's row count is kept so a refused join can be shown not to change his list.
        const int cidRows = cidLobby.ListViewGames->topLevelItemCount();
        Cid->Messages.Answers = {true};
        cidLobby.ActionJoinExecute();
        QCOMPARE(Cid->Messages.Last(), QStringLiteral("All places in the game are already taken."));
        QCOMPARE(cidLobby.ListViewGames->topLevelItemCount(), cidRows);

        // Bob's own participation: the game is being created (yellow) and not his to start.
        bobLobby.SetView(1);
        // After the view change the duel is shown with the icon of a game being created, and Start
        // stays off for a player who did not create it.
        QTreeWidgetItem* joined = FindRow(bobLobby.ListViewGames, "Duel \"one\"");
        QVERIFY(joined);
        QCOMPARE(joined->icon(0).cacheKey(), GameIcon(1).cacheKey());
        SelectRow(bobLobby.ListViewGames, joined);
        QVERIFY(!bobLobby.ActionStart->isEnabled());

        // Ann's own games: the full one is green and startable, the other blue; the selection
        // survives a refresh.
        TFormGames annLobby(*Ann->Links);
        // Ann's full game can be started and her open one cannot; after RefreshGames the same game
        // id is still selected.
        annLobby.SetServerGame(Ann->Sync.get());
        annLobby.SetView(2);
        annLobby.show();
        QTreeWidgetItem* full = FindRow(annLobby.ListViewGames, "Duel \"one\"");
        QTreeWidgetItem* open = FindRow(annLobby.ListViewGames, "Second");
        QVERIFY(full && open);
        QCOMPARE(full->icon(0).cacheKey(), GameIcon(0).cacheKey());
        QCOMPARE(open->icon(0).cacheKey(), GameIcon(2).cacheKey());
        SelectRow(annLobby.ListViewGames, open);
        QVERIFY(!annLobby.ActionStart->isEnabled());
        SelectRow(annLobby.ListViewGames, full);
        QVERIFY(annLobby.ActionStart->isEnabled());
        annLobby.RefreshGames();
        QVERIFY(annLobby.SelectedRow());
        QCOMPARE(annLobby.SelectedRow()->Id, DuelId);

        // Start: the question names the game; the lobby closes with the game started.
        Ann->Messages.Answers = {true};
        // Answering Yes starts the game: the lobby closes, the status becomes 2 and the game id is
        // the duel's.
        annLobby.ActionStartExecute();
        QCOMPARE(Ann->Messages.Last(), QStringLiteral("Start game?\r\n\"Duel \"one\"\""));
        QVERIFY(!annLobby.isVisible());
        QCOMPARE(Ann->Game.Status, 2);
        QCOMPARE(Ann->Game.GameId, DuelId);

        // Bob continues the running game from his list without a question.
        bobLobby.RefreshGames();
        // Once started, Bob's row offers Start, not Join, and Start asks nothing, so his list of
        // shown texts does not grow.
        SelectRow(bobLobby.ListViewGames, FindRow(bobLobby.ListViewGames, "Duel \"one\""));
        QVERIFY(bobLobby.ActionStart->isEnabled());
        QVERIFY(!bobLobby.ActionJoin->isEnabled());
        const size_t asked = Bob->Messages.Shown.size();
        bobLobby.ActionStartExecute();
        QCOMPARE(Bob->Messages.Shown.size(), asked);
        QVERIFY(!bobLobby.isVisible());
        QCOMPARE(Bob->Game.GameId, DuelId);
        QCOMPARE(Bob->Game.MySide, 3);
    }

    void PlayedGameInMoveListRatingAndMessages() {
        // The moves alternate between Ann and Bob; each PollGame brings the other's move, with one
        // sound, and the snapshots must then match.
        QVERIFY(Ann->Move("I:a2-I:a4"));
        Bob->Sync->PollGame();
        QCOMPARE(Bob->Sounds, 1);
        QCOMPARE(Bob->Game.WriteSnapshot(), Ann->Game.WriteSnapshot());
        QVERIFY(Bob->Move("I:a8-I:a6"));
        Ann->Sync->PollGame();
        QVERIFY(Ann->Move("I:b2-I:b3"));
        Bob->Sync->PollGame();

        QTreeWidget moves;
        moves.setColumnCount(5);
        // The move list is filled from the server, numbered from 1, with its last row made
        // current.
        LoadServerMoves(&moves, Bob->Server(), Bob->Game);
        QVERIFY(moves.topLevelItemCount() >= 2);
        QVERIFY(moves.currentItem() == moves.topLevelItem(moves.topLevelItemCount() - 1));
        for (int i = 0; i < moves.topLevelItemCount(); ++i) {
            QCOMPARE(moves.topLevelItem(i)->text(0), QString::number(i + 1));
            // Column 3 holds x on every row.
            QCOMPARE(moves.topLevelItem(i)->text(3), QStringLiteral("x")); // Yellow does not play
        }
        QVERIFY(moves.topLevelItem(0)->text(1).contains("a2"));

        // Resigning sets status 6 at once; Ann sees it only after polling.
        Bob->Game.Resign();
        QCOMPARE(Bob->Game.Status, 6);
        Ann->Sync->PollGame();
        QCOMPARE(Ann->Game.Status, 6);
        // The finished game's id is put back for a moment so the list can be loaded from the
        // server, then cleared again.
        Ann->Game.GameId = DuelId; // the finished game's list, as it now stands
        LoadServerMoves(&moves, Ann->Server(), Ann->Game);
        Ann->Game.GameId = 0;
        // The last row's text is compared as the server spells it.
        QCOMPARE(moves.topLevelItem(moves.topLevelItemCount() - 1)->text(2), QStringLiteral("RESING"));

        TFormRating rating(*Ann->Links);
        rating.show();
        QTreeWidget* list = rating.ListViewRating;
        // Three registered players are listed, Ann first with 1 in columns 1 and 2 and her row
        // selected; the third row holds 3 in column 1.
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("AnnRi"));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("1"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("1"));
        QVERIFY(list->topLevelItem(0)->isSelected());
        QTreeWidgetItem* bob = FindRow(list, "Bob Stone");
        QVERIFY(bob);
        QCOMPARE(bob->text(4), QStringLiteral("1"));
        QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("3"));

        TFormInfo info(*Bob->Links);
        info.show();
        QCOMPARE(info.EditLogin->text(), QStringLiteral("Bob Stone"));
        QCOMPARE(info.EditEmail->text(), QStringLiteral("bob@example.org"));
        // Bob's record after the resignation: no win and one loss, with his country's flag shown.
        QCOMPARE(info.EditWin->text(), QStringLiteral("0"));
        QCOMPARE(info.EditLoss->text(), QStringLiteral("1"));
        QVERIFY(!info.ImageFlag->pixmap().isNull());

        TFormMessage messages(*Ann->Links);
        messages.show();
        QVERIFY(messages.ListViewMessage->topLevelItemCount() >= 1);
        QVERIFY(messages.ListViewMessage->topLevelItem(0)->isSelected());
        // The newest message is first and selected, and its text fills the memo.
        QCOMPARE(messages.ListViewMessage->topLevelItem(0)->text(1), QStringLiteral("Game over"));
        QVERIFY(!messages.MemoContent->toPlainText().isEmpty());
    }

    void DrawAgreedByBoth() {
        // A new game is created by Ann, joined by Bob's direct call with its id, and loaded by
        // both.
        const int id = CreateGame(*Ann, "Peace");
        QVERIFY(Bob->Server().Call(23, {QString::number(id)}));
        QVERIFY(Ann->Sync->LoadServerGame(id));
        QVERIFY(Bob->Sync->LoadServerGame(id));
        // Ann's draw offer is finished before the move is played, so it is stored with that move;
        // Bob sees it as status 3.
        Ann->Game.OfferDraw();
        Ann->Game.FinishMove(false, false);
        QVERIFY(Ann->Move("I:a2-I:a3")); // the offer travels with the stored move
        Bob->Sync->PollGame();
        QCOMPARE(Bob->Game.Status, 3);
        Bob->Game.OfferDraw();
        // After Bob's own offer the game ends in a draw at once with status 6; Ann's poll then
        // shows both sides as StateDraw and clears her game id.
        Bob->Game.FinishMove(false, false); // every side has offered: the game ends drawn and is stored
        QCOMPARE(Bob->Game.Status, 6);
        Ann->Sync->PollGame();
        QCOMPARE(Ann->Game.Status, 6);
        QCOMPARE(Ann->Game.SideState[0], int(StateDraw));
        QCOMPARE(Ann->Game.SideState[1], int(StateDraw));
        QCOMPARE(Ann->Game.GameId, 0);
    }
};

// Runs every slot of the test class in order and returns QTest::qExec's result, 0 when all passed.
int RunOnlineWindowsTest(int argc, char** argv) {
    OnlineWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OnlineWindowsTest.moc"

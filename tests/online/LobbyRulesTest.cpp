// The rules behind the lobby, the rating, the move list and the new-game request, case by case.
#include "UnitGames.h"
#include "UnitNewServer.h"
#include "UnitRating.h"
#include "UnitServerMoves.h"

#include <QTest>

using namespace cubrix;

namespace {

// Builds a lobby row with Id fixed at 1; seats hold player numbers, 0 for an empty seat as the
// case names below read, and states are kept per seat as given.
TGameRow Row(int status, std::array<int, 4> seats, std::array<int, 4> states) {
    TGameRow row;
    row.Id = 1;
    row.Status = status;
    row.Seats = seats;
    row.States = states;
    return row;
}

} // namespace

// QTest::qExec runs each private slot as a test function, and a slot with a _data twin once per
// row of that table.
class LobbyRulesTest : public QObject {
    Q_OBJECT
  private slots:
    // Column order and types must match the values streamed into each newRow and the QFETCH and
    // QTEST names in JoinAndStart.
    void JoinAndStart_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("me");
        QTest::addColumn<int>("black");
        QTest::addColumn<int>("blackState");
        QTest::addColumn<int>("yellow");
        QTest::addColumn<int>("yellowState");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("join");
        // Player 12 always holds seat 0 (see JoinAndStart), so me = 12 is the creator; Black (seat
        // 1) at 0 is the open seat.
        QTest::newRow("creator, Black still open") << 1 << 12 << 0 << 2 << 0 << 1 << false << false;
        QTest::newRow("another player, Black open") << 1 << 30 << 0 << 2 << 0 << 1 << false << true;
        QTest::newRow("creator, every seat taken") << 1 << 12 << 30 << 2 << 0 << 1 << true << false;
        QTest::newRow("seated Yellow in a running game") << 3 << 40 << 30 << 2 << 40 << 2 << true << false;
        QTest::newRow("outsider, running game") << 3 << 50 << 30 << 2 << 40 << 2 << false << false;
        QTest::newRow("outsider, finished game") << 6 << 50 << 30 << 7 << 0 << 1 << false << false;
        // Player 30 seated as Black may join but not start while the game is being created (status
        // 1), and once it is finished (status 6) may start but not join.
        QTest::newRow("seated Black, being created") << 1 << 30 << 30 << 2 << 0 << 2 << false << true;
        QTest::newRow("seated Black, finished game") << 6 << 30 << 30 << 9 << 0 << 1 << true << false;
    }
    void JoinAndStart() {
        QFETCH(int, status);
        QFETCH(int, me);
        QFETCH(int, black);
        QFETCH(int, blackState);
        QFETCH(int, yellow);
        QFETCH(int, yellowState);
        // Seat 0 always holds player 12 with state 2 and seat 3 is 0 with state 1, so only Black
        // (seat 1) and Yellow (seat 2) vary between rows.
        const TGameRow row = Row(status, {12, black, yellow, 0}, {2, blackState, yellowState, 1});
        QTEST(CanStartGame(row, me), "start");
        QTEST(CanJoinGame(row, me), "join");
    }

    void IconsPerView() {
        const TGameRow filled = Row(1, {12, 30, 0, 31}, {2, 2, 1, 2});
        const TGameRow brownOpen = Row(1, {12, 30, 0, 0}, {2, 2, 1, 2});
        // The second argument picks the view and the third is the viewer; filled gives 1, 0, 3 and
        // 4 in views 1 to 4, while the same row with seat 3 empty gives 2 in view 2.
        QCOMPARE(GameImageIndex(filled, 1, 12), 1);
        // A running game (status 3) with seat 3 empty gives 0 in view 1, unlike the filled row
        // being created.
        QCOMPARE(GameImageIndex(Row(3, {12, 30, 0, 0}, {2, 2, 1, 1}), 1, 12), 0);
        QCOMPARE(GameImageIndex(filled, 2, 12), 0);
        QCOMPARE(GameImageIndex(brownOpen, 2, 12), 2);
        QCOMPARE(GameImageIndex(filled, 3, 12), 3);
        QCOMPARE(GameImageIndex(filled, 4, 12), 4);
    }

    void Parameters() {
        // 96 is 224 without 128 and 160 is 224 without 64; the expected texts drop Vex and Fre in
        // turn, and 0 gives an empty string.
        QCOMPARE(ParamText(224), QStringLiteral("Vex, Fre, LvsD"));
        QCOMPARE(ParamText(96), QStringLiteral("Fre, LvsD"));
        QCOMPARE(ParamText(160), QStringLiteral("Vex, LvsD"));
        QCOMPARE(ParamText(0), QString());
    }

    void RatingOrder() {
        // More wins first; then more draws; then fewer losses.
        QCOMPARE(ListViewRatingCompare({5, 1, 0}, {4, 9, 0}), -1);
        // With wins equal, 1 draw ranks below 2 although the other record has 9 losses.
        QCOMPARE(ListViewRatingCompare({5, 1, 0}, {5, 2, 9}), 1);
        QCOMPARE(ListViewRatingCompare({5, 2, 1}, {5, 2, 3}), -1);
        QCOMPARE(ListViewRatingCompare({5, 2, 3}, {5, 2, 1}), 1);
        QCOMPARE(ListViewRatingCompare({5, 2, 3}, {5, 2, 3}), 0);
    }

    void MoveListMarkers() {
        // Only states 1, 6, 7 and 9 get a marker; the loop checks that the other listed states
        // give an empty string.
        QCOMPARE(EndMarker(1), QStringLiteral("x"));
        QCOMPARE(EndMarker(6), QStringLiteral("STALE"));
        QCOMPARE(EndMarker(7), QStringLiteral("MATE"));
        QCOMPARE(EndMarker(9), QStringLiteral("RESING"));
        for (int state : {2, 3, 4, 5, 8, 10}) QCOMPARE(EndMarker(state), QString());
    }

    void NewGameRequest() {
        // The title is trimmed; the second and third flags become "1" when false and "2" when
        // true, the first, true in both cases, gives "2", and the two numbers pass through as
        // decimal text.
        TNewGameChoice duel{QStringLiteral(" Duel "), true, false, false, 192, 9};
        QCOMPARE(NewGameParameters(duel), (QStringList{"Duel", "2", "1", "1", "192", "9"}));
        TNewGameChoice teams{QStringLiteral("Teams"), true, true, true, 224, 7};
        QCOMPARE(NewGameParameters(teams), (QStringList{"Teams", "2", "2", "2", "224", "7"}));
    }
};

// Returns the result of qExec, 0 when every test function passes.
int RunLobbyRulesTest(int argc, char** argv) {
    LobbyRulesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LobbyRulesTest.moc"

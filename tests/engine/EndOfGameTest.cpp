// Check, mate, stalemate, draws, resignation, victory and turn passing for two, three and four sides.
#include "GameFixture.h"

namespace cubrix::test {

namespace {
constexpr int Kw = 1, Rw = 3, Nw = 5, Pw = 6;
constexpr int Kb = 8, Pb = 13;
constexpr int Ky = 15, Py = 20;
constexpr int Kr = 22;

// The Black king on I:a9 with every neighbour but I:b9 covered by White rooks. White mates with
// I:i4-I:i9 and stalemates with III:d9-I:d8.
Position Cage(std::vector<int> playing, bool cooperative = false) {
    Position p(playing, 2);
    p.game.Cooperative = cooperative;
    p.Put("I:a9", Kb).Put("II:i9", Rw).Put("VI:a8", Rw).Put("VI:b8", Rw).Put("I:f1", Kw);
    p.Put("I:i4", Rw).Put("III:d9", Nw);
    for (int colour : playing) {
        if (colour == Yellow) p.Put("IX:f1", Ky).Put("VIII:a2", Py);
        if (colour == Brown) p.Put("IX:f9", Kr);
    }
    p.Ready();
    return p;
}

class CountingHost : public TGameHost {
  public:
    int stores = 0, refreshes = 0;
    void StorePosition() override { ++stores; }
    void RefreshView() override { ++refreshes; }
};
} // namespace

struct EndCase {
    const char* name;
    std::vector<int> playing;
    bool cooperative;
    std::vector<std::string> moves; // "draw", "resign" or a board move
    std::array<int, 4> states;
    int status;
};

class EndOfGame : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfGame, StatesAndStatusAfterTheSequence) {
    const EndCase& tc = GetParam();
    Position p = Cage(tc.playing, tc.cooperative);
    for (const std::string& move : tc.moves) {
        if (move == "draw")
            p.game.OfferDraw();
        else if (move == "resign")
            p.game.Resign();
        else
            Play(p.game, move);
    }
    EXPECT_EQ(p.game.SideState, tc.states) << tc.name;
    EXPECT_EQ(p.game.Status, tc.status) << tc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, EndOfGame,
    ::testing::Values(
        EndCase{"mate two sides", {White, Black}, false, {"I:i4-I:i9"}, {10, 7, 1, 1}, 6},
        EndCase{"mate three sides goes on", {White, Black, Yellow}, false, {"I:i4-I:i9"}, {5, 7, 5, 1}, 4},
        EndCase{
            "mate four sides goes on", {White, Black, Yellow, Brown}, false, {"I:i4-I:i9"}, {5, 7, 5, 5}, 4},
        EndCase{"stalemate two sides is a win", {White, Black}, false, {"III:d9-I:d8"}, {10, 6, 1, 1}, 6},
        EndCase{"stalemate three sides is a draw",
                {White, Black, Yellow},
                false,
                {"III:d9-I:d8"},
                {8, 6, 8, 1},
                6},
        EndCase{"stalemate four sides: the stalemated side keeps its turn",
                {White, Black, Yellow, Brown},
                false,
                {"III:d9-I:d8"},
                {5, 6, 5, 5},
                3},
        EndCase{"a stalemated side's offer keeps its turn",
                {White, Black, Yellow, Brown},
                false,
                {"III:d9-I:d8", "draw", "resign"},
                {5, 9, 5, 5},
                4},
        EndCase{"offers of every side still in play",
                {White, Black, Yellow, Brown},
                false,
                {"III:d9-I:d8", "draw", "resign", "draw", "IX:f1-IX:g1", "draw", "IX:f9-IX:f8", "draw"},
                {8, 9, 8, 8},
                6},
        EndCase{
            "draw offered by both", {White, Black}, false, {"draw", "I:f1-I:g1", "draw"}, {8, 8, 1, 1}, 6},
        EndCase{"an offer does not turn a mate into a draw",
                {White, Black},
                false,
                {"draw", "I:i4-I:i9"},
                {10, 7, 1, 1},
                6},
        EndCase{"offers of all three sides draw",
                {White, Black, Yellow},
                false,
                {"draw", "I:f1-I:g1", "draw", "I:a9-I:b9", "draw"},
                {8, 8, 8, 1},
                6},
        EndCase{"resignation of the last opponent", {White, Black}, false, {"resign"}, {9, 10, 1, 1}, 6},
        EndCase{
            "resignation in a three-side game", {White, Black, Yellow}, false, {"resign"}, {9, 5, 5, 1}, 3},
        EndCase{"cooperative: the dark team is out",
                {White, Black, Yellow, Brown},
                true,
                {"I:i4-I:i9", "IX:f1-IX:g1", "resign"},
                {10, 7, 10, 9},
                6},
        EndCase{"cooperative: a won team's earlier offer is no draw",
                {White, Black, Yellow, Brown},
                true,
                {"draw", "I:i4-I:i9", "draw", "IX:f1-IX:g1", "resign"},
                {10, 7, 10, 9},
                6}),
    ParamName);

TEST(EndOfGame, MateRemovesThePiecesAndCheckIsFlagged) {
    Position p = Cage({White, Black, Yellow});
    p.Put("IX:a9", Pb).Ready(); // a Black pawn that can step but cannot help
    Play(p.game, "I:i4-I:i9");
    EXPECT_EQ(p.game.SideState[Black], StateMated);
    EXPECT_EQ(p.At("I:a9"), NoPiece);
    EXPECT_EQ(p.At("IX:a9"), NoPiece);

    Position check({White, Black}, 2);
    check.Put("I:a9", Kb).Put("I:i4", Rw).Put("I:f1", Kw).Ready();
    Play(check.game, "I:i4-I:i9");
    EXPECT_TRUE(check.game.InCheck[Black]);
    EXPECT_EQ(check.game.SideState[Black], StateNoCastling);
    EXPECT_EQ(check.game.Status, 3);
}

TEST(EndOfGame, ASideWithoutItsKingIsMated) {
    Position p({White, Black, Yellow}, 2);
    p.Put("I:f1", Kw).Put("IX:f1", Ky).Put("I:a2", Pb).Ready(); // Black's king has been taken
    p.game.FinishMove(false, false);
    EXPECT_EQ(p.game.SideState[Black], StateMated);
    EXPECT_EQ(p.At("I:a2"), NoPiece);
}

// A finished game whose file still has both teams in play (hand-made or damaged) names no winner: declaring
// the first side in play the winner made a second reading name the other team too, so all four "won".
TEST(EndOfGame, AFinishedGameWithBothTeamsInPlayNamesNoWinner) {
    for (bool reference : {false, true}) {
        Position p({White, Black}, 2);
        p.game.Cooperative = true;
        p.game.ReferenceRules = reference;
        p.Put("I:f1", Kw).Put("I:a9", Kb).Put("I:a2", Pw).Put("I:h8", Pb).Ready();
        p.game.Status = StatusOver;
        p.game.FinishMove(false, false);
        const std::array<int, 4> once = p.game.SideState;
        EXPECT_EQ(once, (std::array<int, 4>{StateNoCastling, StateNoCastling, StateAbsent, StateAbsent}))
            << (reference ? "literal rules" : "core");
        p.game.FinishMove(false, false);
        EXPECT_EQ(p.game.SideState, once) << (reference ? "literal rules" : "core");
        EXPECT_EQ(p.game.Status, StatusOver);
    }
}

TEST(EndOfGame, StoringFollowsSaveAndTheEndOfTheGame) {
    CountingHost host;
    Position p = Cage({White, Black});
    p.game.SetHost(&host);
    p.game.FinishMove(false, false); // a loaded position that is still running
    EXPECT_EQ(host.stores, 0);
    p.game.OfferDraw(); // an offer that does not end the game is stored with the next position
    EXPECT_EQ(host.stores, 0);
    p.game.Status = 3;
    p.game.OfferDraw(); // this one ends it: stored although Save is false
    EXPECT_EQ(p.game.Status, 6);
    EXPECT_EQ(host.stores, 1);
    p.game.FinishMove(false, false); // loading a finished game again stores nothing
    EXPECT_EQ(host.stores, 1);

    Position demo = Cage({White, Black});
    demo.game.Mode = 0;
    demo.game.SetHost(&host);
    Play(demo.game, "I:i4-I:i9");
    EXPECT_EQ(host.stores, 1); // demo playback stores nothing

    Position server = Cage({White, Black});
    server.game.Mode = 1;
    server.game.MySide = 2;
    server.game.GameId = 57;
    server.game.SetHost(&host);
    Play(server.game, "I:f1-I:g1");
    EXPECT_EQ(host.stores, 2);
    EXPECT_EQ(server.game.GameId, 57);
    server.game.Status = 2;
    server.game.ClearMarks();
    Play(server.game, "I:i4-I:i9");
    EXPECT_EQ(server.game.Status, 6);
    EXPECT_EQ(server.game.GameId, 0);
}

TEST(TurnOrder, SkipsSidesOutOfPlayAndFollowsMySideLocally) {
    Position p({White, Yellow}, 2);
    p.Put("I:f1", Kw).Put("IX:f1", Ky).Put("I:a2", Pw).Put("VIII:a2", Py).Ready();
    Play(p.game, "I:a2-I:a3");
    EXPECT_EQ(p.game.Status, 4);
    EXPECT_EQ(p.game.MySide, 4);
    Play(p.game, "VIII:a2-VIII:a3");
    EXPECT_EQ(p.game.Status, 2);
    p.game.Mode = 1;
    p.game.MySide = 2;
    Play(p.game, "I:a3-II:a3");
    EXPECT_EQ(p.game.MySide, 2); // a server game keeps the user's side
}

TEST(TurnOrder, ServerGameRefusesMovesOfTheOtherSides) {
    Position p({White, Black}, 3);
    p.Put("I:f1", Kw).Put("IX:f9", Kb).Put("I:a8", Pb).Ready();
    p.game.Mode = 1;
    p.game.MySide = 2;
    TBoardMove move;
    ASSERT_FALSE(MoveFromText("I:a8-I:a7", move));
    EXPECT_TRUE(PlayBoardMove(p.game, move).has_value());
    EXPECT_TRUE(ListBoardMoves(p.game).empty());
    // The targets are still shown: a preview of what the opponent may do.
    EXPECT_TRUE(Has(ClickTargets(p.game, "I:a8"), "I:a7"));
}

} // namespace cubrix::test

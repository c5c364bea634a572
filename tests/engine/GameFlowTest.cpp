// The game flow: what it stores, where, and what a position from elsewhere does to the game and the view.
#include "GameFixture.h"
#include "UnitGameFlow.h"

namespace cubrix::test {

namespace {
constexpr int Kw = 1, Rw = 3, Kb = 8;

struct CountingStore : TPositionStore {
    std::vector<TSnapshot> Stored;
    TGame* Game = nullptr;
    void StorePosition() override { Stored.push_back(Game->WriteSnapshot()); }
};

struct RecordingView : TGameView {
    TGame* Game = nullptr;
    int Sounds = 0, Paints = 0;
    std::vector<TPositionSource> Arrivals;
    std::vector<int> StatusOnArrival; // the status the view saw before the position was settled
    void PlayMoveSound() override { ++Sounds; }
    void PaintNow() override { ++Paints; }
    void PositionArriving(TPositionSource source) override {
        Arrivals.push_back(source);
        StatusOnArrival.push_back(Game->Status);
    }
};

// A game with its flow, a view and both stores attached.
struct FlowBench {
    Position p;
    RecordingView view;
    CountingStore local, server;
    TGameFlow flow{p.game, &view};
    explicit FlowBench(Position position) : p(std::move(position)) {
        view.Game = local.Game = server.Game = &p.game;
        flow.SetLocalStore(&local);
        flow.SetServerStore(&server);
    }
};

// The Black king on I:a9 boxed in by White rooks; White to move mates with I:i4-I:i9.
Position MateInOne() {
    Position p({White, Black}, 2);
    p.Put("I:a9", Kb).Put("II:i9", Rw).Put("VI:a8", Rw).Put("VI:b8", Rw).Put("I:f1", Kw).Put("I:i4", Rw);
    p.Ready();
    return p;
}

// The same after the mating move, as another program stored it before its own end of move: Black to move
// and not yet declared mated. Settling it ends the game.
TSnapshot MatedButNotSettled() {
    Position p = MateInOne();
    p.Put("I:i4", NoPiece).Put("I:i9", Rw);
    p.game.Status = 3;
    return p.game.WriteSnapshot();
}
} // namespace

TEST(GameFlow, AMoveIsStoredInTheStoreOfTheGamesMode) {
    struct Case {
        int Mode;
        size_t Local, Server;
    };
    for (const Case& c : {Case{ModeNone, 0, 0}, Case{ModeServer, 0, 1}, Case{ModeLocal, 1, 0}}) {
        FlowBench b(MateInOne());
        b.p.game.Mode = c.Mode;
        b.p.game.MySide = 2;
        ASSERT_FALSE(b.flow.PlayMove({Sq("I:f1"), Sq("I:g1"), -1})) << "mode " << c.Mode;
        EXPECT_EQ(b.local.Stored.size(), c.Local) << "mode " << c.Mode;
        EXPECT_EQ(b.server.Stored.size(), c.Server) << "mode " << c.Mode;
        EXPECT_EQ(b.p.game.Status, 3) << "mode " << c.Mode;
    }
}

TEST(GameFlow, APositionFromElsewhereIsSettledAndShownButNeverStored) {
    const TPositionSource sources[] = {TPositionSource::StoredRow, TPositionSource::Demo,
                                       TPositionSource::ServerOpen, TPositionSource::Poll,
                                       TPositionSource::TakeBack};
    for (int mode : {ModeServer, ModeLocal}) {
        for (TPositionSource source : sources) {
            const auto name = "mode " + std::to_string(mode) + ", source " + std::to_string(int(source));
            FlowBench b(MateInOne());
            b.p.game.Mode = mode;
            ASSERT_EQ(b.flow.ShowPosition(MatedButNotSettled(), source), std::nullopt) << name;
            // The rules settle it: Black is mated and the game is over, which the end of a move played here
            // would store at once. It came from elsewhere, where it is kept already.
            EXPECT_EQ(b.p.game.Status, StatusOver) << name;
            EXPECT_EQ(b.p.game.SideState[Black], StateMated) << name;
            EXPECT_TRUE(b.local.Stored.empty()) << name;
            EXPECT_TRUE(b.server.Stored.empty()) << name;
            // The view sees the position before it is settled, to read the move from the pieces.
            EXPECT_EQ(b.view.Arrivals, std::vector<TPositionSource>{source}) << name;
            EXPECT_EQ(b.view.StatusOnArrival, std::vector<int>{3}) << name;
            EXPECT_EQ(b.view.Sounds, source == TPositionSource::Poll ? 1 : 0) << name;
            EXPECT_EQ(b.view.Paints, source == TPositionSource::Demo ? 1 : 0) << name;
        }
    }
}

TEST(GameFlow, AnUnreadablePositionChangesNothing) {
    FlowBench b(MateInOne());
    const TCoord rook = Sq("I:i4");
    b.p.game.ClickCell(rook.Level, rook.Col, rook.Row); // a piece lifted: the selection stays too
    ASSERT_TRUE(b.p.game.PieceLifted);
    const TSnapshot before = b.p.game.WriteSnapshot();
    TSnapshot bad = MatedButNotSettled();
    bad.Levels[4] = "0|0|x|";
    const auto error = b.flow.ShowPosition(bad, TPositionSource::Poll);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("level_5"), std::string::npos) << *error;
    EXPECT_EQ(b.p.game.WriteSnapshot(), before);
    EXPECT_TRUE(b.p.game.PieceLifted);
    EXPECT_TRUE(b.view.Arrivals.empty());
    EXPECT_EQ(b.view.Sounds, 0);
}

TEST(GameFlow, AShownPositionReplacesTheWholeCube) {
    FlowBench b(MateInOne());
    TSnapshot shown = b.p.game.WriteSnapshot();
    // Level VI written only up to its rook on VI:a8 (the tenth cell): the rook on VI:b8 after it is gone.
    std::string head;
    for (int i = 0; i < 9; ++i) head += "-1|";
    shown.Levels[5] = head + std::to_string(Rw) + "|";
    ASSERT_EQ(b.flow.ShowPosition(shown, TPositionSource::StoredRow), std::nullopt);
    EXPECT_EQ(b.p.At("VI:a8"), Rw);
    EXPECT_EQ(b.p.At("VI:b8"), NoPiece) << "a cell the text did not reach kept the old position's piece";
    EXPECT_EQ(b.p.At("I:a9"), Kb);
}

TEST(GameFlow, NewGamesStartInTheirOwnStore) {
    FlowBench local(Position{});
    local.p.game.Mode = ModeLocal;
    TGameOptions options;
    options.Sides = {true, true, false, false};
    local.flow.StartNewGame(options);
    ASSERT_EQ(local.local.Stored.size(), 1u);
    EXPECT_TRUE(local.server.Stored.empty());
    EXPECT_EQ(local.local.Stored[0].Status, 2);
    EXPECT_EQ(local.local.Stored[0].SideState[Yellow], StateAbsent);
    EXPECT_EQ(local.p.game.MoveText, "Start");
    TGame expected;
    expected.NewGame(options);
    EXPECT_EQ(local.local.Stored[0], expected.WriteSnapshot());

    // A server game still being created: its record names the sides, and the start position is sent.
    FlowBench server(Position{});
    server.p.game.Mode = ModeServer;
    TSnapshot record = local.local.Stored[0];
    record.Status = StatusNoGame;
    for (std::string& level : record.Levels) level.clear();
    server.flow.StartCreatedGame(record);
    ASSERT_EQ(server.server.Stored.size(), 1u);
    EXPECT_TRUE(server.local.Stored.empty());
    EXPECT_EQ(server.server.Stored[0].Levels, local.local.Stored[0].Levels);
    EXPECT_EQ(server.p.game.LastMover, 1);
    EXPECT_EQ(server.p.game.MoveText, "");
}

TEST(GameFlow, AnIllegalComputerMoveLeavesTheGameAsItWas) {
    FlowBench b(MateInOne());
    const TSnapshot before = b.p.game.WriteSnapshot();
    EXPECT_TRUE(b.flow.PlayMove({Sq("I:f1"), Sq("I:f3"), -1}));
    EXPECT_TRUE(b.flow.PlayMove({Sq("I:f1"), Sq("I:g1"), KindQueen})) << "a promotion choice on a plain move";
    EXPECT_EQ(b.p.game.WriteSnapshot(), before);
    EXPECT_TRUE(b.local.Stored.empty());
}

} // namespace cubrix::test

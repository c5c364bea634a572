// Game records: writing and reading back, replaying through the rules, finding the line between two
// stored positions, and errors that name the line.
#include "UnitGameRecord.h"
#include "UnitMoveList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cubrix {
namespace {

struct TStored {
    TSnapshot Snapshot;
    std::string MoveText;
};

// A game played as the program stores it: the start, then one stored position per move, with a
// draw offer before one move and a resignation at the end. The moves follow a fixed pseudo-random
// walk through ListBoardMoves.
std::vector<TStored> PlayedGame(const TGameOptions& options, int plies) {
    TGame game;
    game.Mode = 2;
    game.NewGame(options);
    game.ComputeFrozen();
    std::vector<TStored> stored{{game.WriteSnapshot(), game.MoveText}};
    unsigned seed = 12345;
    for (int ply = 0; ply < plies && IsSideNumber(game.Status); ++ply) {
        const std::vector<TBoardMove> moves = ListBoardMoves(game);
        if (moves.empty()) break;
        if (ply == 3) game.OfferDraw(); // stored with the next position
        seed = seed * 1103515245u + 12345u;
        EXPECT_FALSE(PlayBoardMove(game, moves[(seed >> 8) % moves.size()]));
        stored.push_back({game.WriteSnapshot(), game.MoveText});
    }
    if (IsSideNumber(game.Status)) {
        game.Resign();
        stored.push_back({game.WriteSnapshot(), game.MoveText});
    }
    return stored;
}

// The record of stored positions, as File -> Export builds it.
TGameRecord RecordOf(const std::vector<TStored>& stored, const TGameOptions& options) {
    TGameRecord record;
    record.Title = "Test: a game, \"quoted\"";
    record.Options = options;
    record.Date = "2026-12-16";
    TGame game;
    game.Mode = 2;
    game.NewGame(options);
    game.ComputeFrozen();
    EXPECT_EQ(game.WriteSnapshot(), stored.front().Snapshot);
    record.Lines.push_back("start");
    record.Comments.push_back(stored.front().MoveText);
    for (std::size_t i = 1; i < stored.size(); ++i) {
        const auto line = ExplainStep(game, stored[i].Snapshot, stored[i].MoveText);
        EXPECT_TRUE(line) << "position " << i + 1 << ": " << stored[i].MoveText;
        if (!line) break;
        EXPECT_FALSE(PlayRecordLine(game, *line));
        record.Lines.push_back(*line);
        record.Comments.push_back(stored[i].MoveText);
    }
    return record;
}

TGameOptions ThreeSides() {
    TGameOptions options;
    options.Sides = {true, true, true, false};
    options.VexorMoves = 6;
    options.MoveToFrozen = true;
    options.ShowVexorMoves = true;
    return options;
}

TEST(GameRecord, StoredGameRoundTripsThroughTheTextAndTheRules) {
    const TGameOptions options = ThreeSides();
    const std::vector<TStored> stored = PlayedGame(options, 24);
    ASSERT_GT(stored.size(), 20u);
    const TGameRecord record = RecordOf(stored, options);
    ASSERT_EQ(record.Lines.size(), stored.size());
    EXPECT_NE(record.Lines[4].find("draw "), std::string::npos) << record.Lines[4];
    EXPECT_EQ(record.Lines.back(), "resign");

    const std::string text = WriteRecord(record);
    TGameRecord read;
    ASSERT_FALSE(ReadRecord(text, read)) << text;
    EXPECT_EQ(read.Title, record.Title);
    EXPECT_EQ(read.Date, record.Date);
    EXPECT_EQ(read.Options.Sides, options.Sides);
    EXPECT_EQ(read.Options.VexorMoves, 6);
    EXPECT_TRUE(read.Options.MoveToFrozen && read.Options.ShowVexorMoves && !read.Options.Cooperative);
    EXPECT_EQ(read.Lines, record.Lines);
    read.Comments = record.Comments;
    EXPECT_EQ(WriteRecord(read), text);

    // Replaying gives every stored position, with its move text.
    std::vector<TStored> replayed;
    TGame game;
    ASSERT_FALSE(ReplayRecord(read, game, [&](const TGame& g) {
        replayed.push_back({g.WriteSnapshot(), g.MoveText});
    }));
    ASSERT_EQ(replayed.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(replayed[i].Snapshot, stored[i].Snapshot) << "position " << i + 1;
        EXPECT_EQ(replayed[i].MoveText, stored[i].MoveText) << "position " << i + 1;
    }
}

TEST(GameRecord, StepsAreFoundWithoutTheirMoveText) {
    TGameOptions options;
    options.Sides = {true, true, false, false};
    const std::vector<TStored> stored = PlayedGame(options, 6);
    TGame game;
    game.Mode = 2;
    game.NewGame(options);
    game.ComputeFrozen();
    for (std::size_t i = 1; i < stored.size(); ++i) {
        const auto line = ExplainStep(game, stored[i].Snapshot, "");
        ASSERT_TRUE(line) << i;
        ASSERT_FALSE(PlayRecordLine(game, *line));
        EXPECT_EQ(game.WriteSnapshot(), stored[i].Snapshot);
    }
    // A position two moves away is no single step.
    TGame start;
    start.Mode = 2;
    start.NewGame(options);
    start.ComputeFrozen();
    EXPECT_FALSE(ExplainStep(start, stored[2].Snapshot, stored[2].MoveText));
}

// A server game as its move list shows it: the text of every stored position after the start, and
// the game as it stands now.
struct TListedGame {
    std::vector<std::string> Texts;
    TGame Final;
};

TListedGame ListedGame(const std::vector<TStored>& stored, const TGameOptions& options) {
    TListedGame listed;
    for (std::size_t i = 1; i < stored.size(); ++i) listed.Texts.push_back(stored[i].MoveText);
    listed.Final.Mode = 2;
    listed.Final.NewGame(options);
    listed.Final.ReadSnapshot(stored.back().Snapshot);
    return listed;
}

void ExpectReplaysTo(const TGameRecord& record, const TGame& final) {
    TGame game;
    ASSERT_FALSE(ReplayRecord(record, game));
    EXPECT_EQ(game.WriteSnapshot(), final.WriteSnapshot());
}

TEST(GameRecord, MoveListOfAServerGameBecomesARecord) {
    TGameOptions options = ThreeSides();
    options.VexorMoves = 9; // not in the list: found by replaying
    const std::vector<TStored> stored = PlayedGame(options, 24);
    const TListedGame listed = ListedGame(stored, options);
    TGameRecord record;
    ASSERT_FALSE(RecordOfMoveList(listed.Texts, listed.Final, record));
    EXPECT_EQ(record.Options.VexorMoves, 9);
    EXPECT_EQ(record.Options.Sides, options.Sides);
    ASSERT_EQ(record.Lines.size(), stored.size());
    EXPECT_EQ(record.Lines.front(), "start");
    EXPECT_EQ(record.Lines.back(), "resign");
    EXPECT_EQ(record.Comments[1], stored[1].MoveText);
    // The offer made at the fourth move is not in the list; it goes with its side's last move.
    const int offers = static_cast<int>(std::count_if(record.Lines.begin(), record.Lines.end(),
                                                      [](auto& l) { return l.rfind("draw ", 0) == 0; }));
    EXPECT_EQ(offers, 1);
    ExpectReplaysTo(record, listed.Final);
}

TEST(GameRecord, AnOfferAloneEndsAServerGameWhateverItsText) {
    TGameOptions options;
    options.Sides = {true, true, false, false};
    TGame game;
    game.Mode = 2;
    game.NewGame(options);
    game.ComputeFrozen();
    ASSERT_FALSE(PlayRecordLine(game, "draw I:b2-I:b3"));
    const std::string whiteText = game.MoveText;
    ASSERT_FALSE(PlayRecordLine(game, "draw"));
    ASSERT_EQ(game.Status, StatusOver);
    // The program stores the offer with the last text it built: its own move's, or none.
    for (const std::string& lastText : {whiteText, std::string("Start"), std::string("Pb I:a8 - I:a7")}) {
        TGameRecord record;
        ASSERT_FALSE(RecordOfMoveList({whiteText, lastText}, game, record)) << lastText;
        EXPECT_EQ(record.Lines, (std::vector<std::string>{"start", "draw I:b2-I:b3", "draw"})) << lastText;
        ExpectReplaysTo(record, game);
    }
}

TEST(GameRecord, AMoveListThatMissesTheServerPositionIsRefused) {
    const TGameOptions options = ThreeSides();
    const std::vector<TStored> stored = PlayedGame(options, 12);
    TListedGame listed = ListedGame(stored, options);
    TGameRecord record;
    // A move missing in the middle: the next move of that side cannot be played.
    std::vector<std::string> cut = listed.Texts;
    cut.erase(cut.begin() + 1);
    EXPECT_TRUE(RecordOfMoveList(cut, listed.Final, record));
    // A move missing at the end: every move plays, but the position is not the one on the server.
    cut = listed.Texts;
    cut.erase(cut.end() - 2);
    EXPECT_TRUE(RecordOfMoveList(cut, listed.Final, record));
    // A text that names no move.
    cut = listed.Texts;
    cut[2] = "nonsense";
    const auto error = RecordOfMoveList(cut, listed.Final, record);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("move 3"), std::string::npos) << *error;
    EXPECT_TRUE(record.Lines.empty());
}

struct TBadRecord {
    std::string Name;
    std::string Text;
    int Line;
    std::string Says;
};

const std::string Header =
    "Cubrix game record\nTitle: t\nSides: wb\nVexor moves: 7\nOptions: vexors freeze\nDate: 2026-12-16\n\n";

TEST(GameRecord, BadRecordsNameTheirLine) {
    const std::string start = Header + "start\n";
    const TBadRecord cases[] = {
        {"heading", "Chess game\n", 1, "not a Cubrix game record"},
        {"sides", "Cubrix game record\nSides: wq\n", 2, "letters"},
        {"vexor moves", "Cubrix game record\nSides: wb\nVexor moves: 12\n", 3, "5 to 9"},
        {"option", "Cubrix game record\nSides: wb\nVexor moves: 7\nOptions: fast\n", 4, "unknown option"},
        {"no start", Header + "I:a2-I:a4\n", 8, "start"},
        {"no positions", Header, 7, "no positions"},
    };
    for (const TBadRecord& c : cases) {
        TGameRecord record;
        const auto error = ReadRecord(c.Text, record);
        ASSERT_TRUE(error) << c.Name;
        EXPECT_EQ(error->Line, c.Line) << c.Name << ": " << error->Text();
        EXPECT_NE(error->Message.find(c.Says), std::string::npos) << c.Name << ": " << error->Message;
    }

    const TBadRecord replays[] = {
        {"illegal move", "I:a2-I:a4\nI:a8-I:a6\nI:a4-I:a6\n", 11, "I:a4-I:a6"},
        {"unreadable move", "I:a2-I:a4  # fine\n\nI:z7-I:a5\n", 11, "I:z7-I:a5"},
        {"resigned twice", "resign\nresign\n", 10, "not running"},
    };
    for (const TBadRecord& c : replays) {
        TGameRecord record;
        ASSERT_FALSE(ReadRecord(start + c.Text, record)) << c.Name;
        TGame game;
        int positions = 0;
        const auto error = ReplayRecord(record, game, [&](const TGame&) { ++positions; });
        ASSERT_TRUE(error) << c.Name;
        EXPECT_EQ(error->Line, c.Line) << c.Name << ": " << error->Text();
        EXPECT_NE(error->Text().find(c.Says), std::string::npos) << c.Name << ": " << error->Text();
        EXPECT_EQ(error->Text().rfind("line " + std::to_string(c.Line) + ": ", 0), 0u) << error->Text();
    }
}

} // namespace
} // namespace cubrix

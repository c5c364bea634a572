// cubrix-cli as a user runs it: whole sequences through `play`, the other commands, and bad input.
#include "GameFixture.h"
#include "PositionFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace cubrix::test {

namespace {

// Outcome of one cubrix-cli run: exitCode is -1 when the process did not exit normally; out and
// err are the full stdout and stderr.
struct CliRun {
    int exitCode;
    std::string out, err;
};

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "cubrix_cli_" + std::to_string(getpid()) + "_" + name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes input to a file and feeds it as stdin, so commands given "-" as their file read the
// position from it. The default empty input gives them an empty stdin. The in, out and err paths
// are shared by every call in this process.
CliRun Cli(const std::string& args, const std::string& input = "") {
    const std::string out = TempPath("out"), err = TempPath("err"), in = TempPath("in");
    std::ofstream(in) << input;
    const std::string command = std::string(CUBRIX_CLI) + " " + args + " <" + in + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

// Writes the game in the position-file format that the cli reads, using the same WritePosition the
// cli uses.
std::string Save(const TGame& game, const std::string& name) {
    const std::string path = TempPath(name + ".json");
    std::ofstream(path) << cli::WritePosition(game).dump();
    return path;
}

// Flags a nonzero exit as a failure but still parses. With exceptions off, bad JSON gives a
// discarded value, so the test fails on a later check instead of throwing.
nlohmann::json Json(const CliRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out, nullptr, false);
}

// Piece codes follow colour * 7 + kind, with Vexor 0, King 1, Rook 3, Knight 5 and Pawn 6. For
// example, Black rook 7 + 3 = 10 and Black knight 7 + 5 = 12 appear as bare numbers below, and 28
// is the first code outside the range.
constexpr int Kw = 1, Rw = 3, Nw = 5, Pw = 6, Vw = 0;
constexpr int Vb = 7, Kb = 8, Pb = 13;
constexpr int Ky = 15, Ry = 17, Py = 20, Vy = 14;
constexpr int Kr = 22, Rr = 24, Pr = 27;

} // namespace

// One play scenario: name becomes the test and file name, setup builds the start position, and
// moves are passed as play's arguments. Fields are the integer output keys to check; texts is the
// full expected move_texts list, one entry per action.
struct Sequence {
    const char* name;
    Position (*setup)();
    const char* moves;
    std::vector<std::pair<const char*, int>> fields;
    std::vector<const char*> texts;
};

class PlaySequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(PlaySequence, EndsInTheExpectedPosition) {
    const Sequence& sq = GetParam();
    const std::string file = Save(sq.setup().game, sq.name);
    const nlohmann::json out = Json(Cli("play " + file + " " + sq.moves));
    ASSERT_TRUE(out.is_object()) << sq.name;
    // Only the listed keys are compared; the rest of the output position is left free.
    for (auto& [key, value] : sq.fields) EXPECT_EQ(out[key], value) << sq.name << ": " << key;
    ASSERT_EQ(out["move_texts"].size(), sq.texts.size()) << sq.name;
    for (size_t i = 0; i < sq.texts.size(); ++i) EXPECT_EQ(out["move_texts"][i], sq.texts[i]) << sq.name;
}

namespace {
// Code 10 is a Black rook on each corner of Black's row, so Black can castle to either side as
// well.
Position WhiteCastling() {
    Position p({White, Black}, 2, StateBothWings);
    p.Put("I:a1", Rw)
        .Put("I:e1", Vw)
        .Put("I:f1", Kw)
        .Put("I:i1", Rw)
        .Put("I:a9", 10)
        .Put("I:f9", Kb)
        .Put("I:i9", 10);
    return p.Ready();
}
Position YellowBrownCastling() {
    Position p({Yellow, Brown}, 4, StateBothWings);
    p.Put("IX:a1", Ry).Put("IX:f1", Ky).Put("IX:i1", Ry).Put("IX:a9", Rr).Put("IX:f9", Kr).Put("IX:i9", Rr);
    return p.Ready();
}
Position EnPassantBothPairs() {
    Position p({White, Black, Yellow, Brown}, 3);
    p.Put("I:f1", Kw).Put("I:f9", Kb).Put("IX:f1", Ky).Put("IX:f9", Kr);
    p.Put("II:g8", Pb).Put("II:f6", Pw).Put("VIII:c8", Pr).Put("VIII:b6", Py).Put("VIII:a2", Py);
    return p.Ready();
}
Position Promotions() {
    Position p({White, Yellow}, 2);
    p.Put("III:a1", Kw)
        .Put("VII:i9", Ky)
        .Put("I:c8", Pw)
        .Put("II:h3", Py)
        .Put("VIII:d4", Pw)
        .Put("IX:e5", Vy);
    return p.Ready();
}
Position Freezing() {
    Position p({White, Black, Yellow, Brown}, 2);
    p.Put("I:f1", Kw).Put("I:f9", Kb).Put("IX:f1", Ky).Put("IX:f9", Kr);
    p.Put("III:e3", Vw).Put("III:a7", Pr).Put("III:i7", Py);
    return p.Ready();
}
Position Cage(std::vector<int> playing, bool cooperative) {
    Position p(playing, 2);
    p.game.Cooperative = cooperative;
    p.Put("I:a9", Kb)
        .Put("II:i9", Rw)
        .Put("VI:a8", Rw)
        .Put("VI:b8", Rw)
        .Put("I:f1", Kw)
        .Put("I:i4", Rw)
        .Put("III:d9", Nw);
    for (int colour : playing) {
        if (colour == Yellow) p.Put("IX:f1", Ky);
        if (colour == Brown) p.Put("IX:f9", Kr);
    }
    return p.Ready();
}
} // namespace

// The test name is each Sequence's name, which must therefore be a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(
    Cli, PlaySequence,
    ::testing::Values(
        Sequence{"castling_level_I_both_wings",
                 WhiteCastling,
                 "I:f1-I:a1 I:f9-I:i9",
                 {{"state_white", 5}, {"state_black", 5}, {"status", 2}},
                 {"0-0-0 Kw I:f1 - I:a1", "0-0 Kb I:f9 - I:i9"}},
        Sequence{"castling_level_IX_both_wings",
                 YellowBrownCastling,
                 "IX:f1-IX:i1 IX:f9-IX:a9",
                 {{"state_yellow", 5}, {"state_brown", 5}},
                 {"0-0 Ky IX:f1 - IX:i1", "0-0-0 Kr IX:f9 - IX:a9"}},
        Sequence{"en_passant_both_level_pairs",
                 EnPassantBothPairs,
                 "II:g8-II:g6 VIII:a2-VIII:a3 VIII:c8-VIII:c6 II:f6-II:g7 I:f9-I:g9 VIII:b6-VIII:c7",
                 {{"pawn_black", -1}, {"pawn_brown", -1}},
                 {"Pb II:g8 - II:g6", "Py VIII:a2 - VIII:a3", "Pr VIII:c8 - VIII:c6", "x Pw II:f6 - II:g7",
                  "Kb I:f9 - I:g9", "x Py VIII:b6 - VIII:c7"}},
        Sequence{"promotion_on_both_kinds_of_cell",
                 Promotions,
                 "I:c8-I:c9=R II:h3-I:h3 VIII:d4-IX:e5",
                 {{"vexor_yellow", 7}, {"status", 4}},
                 {"Pw I:c8 - I:c9 Rw", "Py II:h3 - I:h3 Qy", "x Pw VIII:d4 - IX:e5"}},
        Sequence{"freezing_by_a_vexor_move",
                 Freezing,
                 "III:e3-III:e7 I:f9-I:g9 IX:f1-IX:g1",
                 {{"vexor_white", 6}, {"status", 5}},
                 {"Vw III:e3 - III:e7", "Kb I:f9 - I:g9", "Ky IX:f1 - IX:g1"}},
        Sequence{"mate_two_sides",
                 [] {
                     // Sequence::setup is a plain function pointer; a captureless lambda converts
                     // to one, so Cage's arguments are fixed inside the lambda.
                     return Cage({White, Black}, false);
                 },
                 "I:i4-I:i9",
                 {{"status", 6}, {"state_white", 10}, {"state_black", 7}},
                 {"Rw I:i4 - I:i9"}},
        Sequence{"mate_three_sides",
                 [] {
                     return Cage({White, Black, Yellow}, false);
                 },
                 "I:i4-I:i9",
                 {{"status", 4}, {"state_black", 7}},
                 {"Rw I:i4 - I:i9"}},
        Sequence{"stalemate_three_sides_draw",
                 [] {
                     return Cage({White, Black, Yellow}, false);
                 },
                 "III:d9-I:d8",
                 {{"status", 6}, {"state_white", 8}, {"state_black", 6}, {"state_yellow", 8}},
                 {"Nw III:d9 - I:d8"}},
        Sequence{"stalemate_four_sides_goes_on",
                 [] {
                     return Cage({White, Black, Yellow, Brown}, false);
                 },
                 "III:d9-I:d8 resign",
                 {{"status", 4}, {"state_black", 9}},
                 {"Nw III:d9 - I:d8", "RESING"}},
        Sequence{"draw_two_sides",
                 [] {
                     // 192 is 128 + 64: the two offers leave two bits set, while the replay test's
                     // single offer leaves 64.
                     return Cage({White, Black}, false);
                 },
                 "draw I:f1-I:g1 draw",
                 {{"status", 6}, {"state_white", 8}, {"state_black", 8}, {"draw", 192}},
                 {"", "Kw I:f1 - I:g1", "Kw I:f1 - I:g1"}},
        Sequence{
            "victory_four_sides_by_resignations",
            [] {
                return Cage({White, Black, Yellow, Brown}, false);
            },
            "I:f1-I:g1 resign resign resign",
            {{"status", 6}, {"state_white", 10}, {"state_black", 9}, {"state_yellow", 9}, {"state_brown", 9}},
            {"Kw I:f1 - I:g1", "RESING", "RESING", "RESING"}},
        Sequence{"cooperative_victory",
                 [] {
                     return Cage({White, Black, Yellow, Brown}, true);
                 },
                 "I:i4-I:i9 IX:f1-IX:g1 resign",
                 {{"status", 6},
                  {"state_white", 10},
                  {"state_yellow", 10},
                  {"state_black", 7},
                  {"state_brown", 9}},
                 {"Rw I:i4 - I:i9", "Ky IX:f1 - IX:g1", "RESING"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, NewGameOptions) {
    nlohmann::json start = Json(Cli("new"));
    EXPECT_EQ(start["status"], 2);
    EXPECT_EQ(start["state_brown"], 2);
    EXPECT_EQ(start["vexor_black"], 7);
    EXPECT_EQ(start["pawn_white"], -1);
    EXPECT_EQ(start["freeze"], true);
    EXPECT_EQ(start["cooperative"], false);
    // Only the first 18 characters of the level text are pinned, which covers seven cells.
    EXPECT_EQ(std::string(start["level_1"]).substr(0, 18), "10|12|11|9|7|8|11|");

    nlohmann::json two = Json(Cli("new --sides y --vexor-moves 5 --no-freeze"));
    EXPECT_EQ(two["state_black"], 1);
    EXPECT_EQ(two["state_yellow"], 2);
    EXPECT_EQ(two["vexor_white"], 5);
    EXPECT_EQ(two["freeze"], false);
    nlohmann::json coop = Json(Cli("new --sides w --cooperative"));
    EXPECT_EQ(coop["state_brown"], 2);
    EXPECT_EQ(coop["cooperative"], true);
    // Vexor-moves values 4 and 10 lie just outside the accepted range, which includes 5 and the
    // default 7. An unknown option and an unknown command are also refused with 2.
    for (const char* bad :
         {"new --sides wx", "new --vexor-moves 4", "new --vexor-moves 10", "new --frobnicate", "frob"})
        EXPECT_EQ(Cli(bad).exitCode, 2) << bad;
}

TEST(Cli, TargetsOfOneClick) {
    const std::string start = TempPath("start.json");
    std::ofstream(start) << Cli("new").out;
    nlohmann::json vexor = Json(Cli("targets " + start + " I:e2"));
    EXPECT_EQ(vexor["lifted"], true);
    // In the start position the Vexor on I:e2 reaches 201 cells, and I:a5 is listed first.
    EXPECT_EQ(vexor["targets"].size(), 201u);
    EXPECT_EQ(vexor["targets"][0], "I:a5");
    nlohmann::json empty = Json(Cli("targets " + start + " V:e5"));
    EXPECT_EQ(empty["lifted"], false);
    EXPECT_TRUE(empty["targets"].empty());
    // A king with no step of its own still shows its castling rook, but does not lift: the Black pawn
    // on f2 (guarded by the knight) takes on g1 only once a piece stands there.
    Position p({White, Black}, 2, StateBothWings);
    // Code 12 is a Black knight; the listed own pawns take every other step away from the White
    // king.
    p.Put("I:f1", Kw).Put("I:i1", Rw).Put("I:f2", Pb).Put("I:g4", 12).Put("IX:f9", Kb);
    for (const char* own : {"I:d1", "I:d2", "I:g2", "II:d1", "II:d2", "II:f1", "II:f2", "II:g1", "II:g2"})
        p.Put(own, Pw);
    p.Ready();
    nlohmann::json king = Json(Cli("targets " + Save(p.game, "king") + " I:f1"));
    EXPECT_EQ(king["lifted"], false);
    EXPECT_EQ(king["targets"], nlohmann::json::array({"I:i1"}));
    // Prepending a newline lets "\nI:f1-" also match the first line, so this checks that no listed
    // move starts at I:f1.
    EXPECT_EQ(("\n" + Cli("moves " + Save(p.game, "king")).out).find("\nI:f1-"), std::string::npos);
}

TEST(Cli, MovesAndPerft) {
    const std::string start = TempPath("start.json");
    std::ofstream(start) << Cli("new").out;
    const CliRun moves = Cli("moves " + start);
    ASSERT_EQ(moves.exitCode, 0);
    std::vector<std::string> lines;
    std::istringstream in(moves.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    // perft at depth 1 must equal the number of listed moves, and at depth 0 it counts the
    // position itself as 1.
    EXPECT_EQ(Cli("perft " + start + " 1").out, std::to_string(lines.size()) + "\n");
    EXPECT_EQ(Cli("perft " + start + " 0").out, "1\n");
    EXPECT_TRUE(Has(lines, "I:b1-III:a1"));
    EXPECT_TRUE(Has(lines, "I:e2-IX:e5"));

    const std::string promo = Save(Promotions().game, "promo");
    const std::string list = Cli("moves " + promo).out;
    // The pawn on I:c8 stepping to I:c9 must appear once for each of the five promotion suffixes.
    for (const char* suffix : {"=Q", "=R", "=B", "=N", "=P"})
        EXPECT_NE(list.find(std::string("I:c8-I:c9") + suffix + "\n"), std::string::npos) << suffix;
    EXPECT_NE(list.find("VIII:d4-IX:e5\n"), std::string::npos);
    // The capture into IX:e5 is listed, but never with a promotion suffix.
    EXPECT_EQ(list.find("VIII:d4-IX:e5="), std::string::npos);
    EXPECT_EQ(Cli("perft " + promo + " 2").exitCode, 0);

    // --divide: one line per root move in list order with the leaves below it, then the total.
    const std::string divided = Cli("perft " + promo + " 2 --divide").out;
    std::istringstream rows(divided);
    std::vector<std::string> roots;
    uint64_t sum = 0;
    std::string last;
    // Rows with a space are "move count" for one root move; the single row without one is the
    // total, kept in last.
    for (std::string line; std::getline(rows, line);) {
        const auto space = line.find(' ');
        if (space == std::string::npos) {
            last = line;
            continue;
        }
        roots.push_back(line.substr(0, space));
        sum += std::stoull(line.substr(space + 1));
    }
    EXPECT_EQ(last + "\n", Cli("perft " + promo + " 2").out);
    EXPECT_EQ(std::to_string(sum), last);
    std::vector<std::string> listed;
    std::istringstream listIn(list);
    for (std::string line; std::getline(listIn, line);) listed.push_back(line);
    // moves prints its list sorted (checked above), so sorting the roots compares both lists move
    // for move, duplicates included.
    std::sort(roots.begin(), roots.end());
    EXPECT_EQ(roots, listed);
    // An unknown perft flag is refused with exit code 2.
    EXPECT_EQ(Cli("perft " + promo + " 2 --split").exitCode, 2);
}

TEST(Cli, LevelTextRoundTrip) {
    // The output of `new --sides wb` is piped in as the position that play reads from "-".
    const CliRun played = Cli("play - I:c2-I:c4 I:c8-I:c6", Cli("new --sides wb").out);
    nlohmann::json first = Json(played);
    first.erase("move_texts");
    // Playing no moves on the written position must give it back unchanged, so writing and then
    // reading a position loses nothing.
    const CliRun again = Cli("play -", first.dump());
    nlohmann::json second = Json(again);
    EXPECT_TRUE(second["move_texts"].empty());
    second.erase("move_texts");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["pawn_black"], 11);
}

TEST(Cli, FrozenPiecesAndFreezeOff) {
    const std::string frozen = Save(Freezing().game, "freeze");
    // After the Vexor move the Brown pawn on III:a7 is frozen by White; the Yellow one too.
    EXPECT_EQ(Cli("play " + frozen + " III:e3-III:e7 I:f9-I:g9 IX:f1-IX:g1 III:a7-III:a6").exitCode, 2);
    Position coop = Freezing();
    coop.game.Cooperative = true;
    coop.Ready();
    // In the cooperative mode White's Vexor leaves its ally's pawn alone.
    const CliRun ally = Cli("play " + Save(coop.game, "coop") + " III:e3-III:e7 I:f9-I:g9 III:i7-III:i8");
    EXPECT_EQ(ally.exitCode, 0) << ally.err;

    // With MoveToFrozen off, the two rook moves differ only in their target, so the refusal
    // depends on III:a7 alone.
    Position off({White, Black}, 2);
    off.game.MoveToFrozen = false;
    off.Put("I:f1", Kw).Put("I:f9", Kb).Put("III:e7", Vb).Put("III:a3", Rw).Ready();
    const std::string offFile = Save(off.game, "off");
    EXPECT_EQ(Cli("play " + offFile + " III:a3-III:a7").exitCode, 2);
    EXPECT_EQ(Cli("play " + offFile + " III:a3-III:a8").exitCode, 0);
}

// A hand-made finished position where the end of move takes White's and Brown's pieces off and only then
// leaves Yellow without a move (found by the position-file fuzzer): read once it must already be as the
// rules settle it, so that writing and reading it again changes nothing.
TEST(Cli, AHandMadePositionIsReadAsTheRulesSettleIt) {
    const std::string text =
        R"({"status":6,"state_white":2,"state_black":2,"state_yellow":2,"state_brown":2,"vexor_white":7,)"
        R"("vexor_black":7,"vexor_yellow":7,"vexor_brown":7,"pawn_white":-1,"pawn_black":1,"pawn_yellow":1,)"
        R"("pawn_brown":1,"draw":0,"level_1":"11|4|5|6|7|8|9|10|11|12|13|14|15|16|1|18|0|",)"
        R"("level_2":"-1|0||2|3|4|5|6|7|4|8|0|1|8||","level_7":"","level_3":"|","level_4":"-1",)"
        R"("level_5":"1|","level_6":"-1|","level_8":"1","level_9":"1|"})";
    TGame once;
    // ReadPosition returns an error only on failure, so an empty optional means the text was
    // accepted.
    ASSERT_FALSE(cli::ReadPosition(text, once).has_value());
    EXPECT_EQ(once.SideState, (std::array<int, 4>{StateMated, StateWon, StateMated, StateMated}));
    const std::string written = cli::WritePosition(once).dump();
    TGame twice;
    ASSERT_FALSE(cli::ReadPosition(written, twice).has_value());
    // A second write must match the first exactly; any settling of the rules happens on the first
    // read.
    EXPECT_EQ(cli::WritePosition(twice).dump(), written);
}

TEST(Cli, BadInputIsRefusedClearly) {
    const std::string start = TempPath("start.json");
    std::ofstream(start) << Cli("new").out;
    struct Bad {
        std::string args, input, says;
    };
    nlohmann::json startJson = nlohmann::json::parse(ReadFile(start));
    // Returns the start position's JSON text with one key replaced, so each case breaks exactly
    // one field.
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json j = startJson;
        j[key] = value;
        return j.dump();
    };
    const std::vector<Bad> cases = {
        {"play " + start + " I:a2-I:a5", "", "illegal move"},
        {"play " + start + " I:a2-I:a3=Q", "", "does not promote"},
        {"play " + start + " e2e4", "", "malformed move"},
        {"play " + start + " I:a2-I:a3 I:a2-I:a3", "", "move 2"},
        {"targets " + start + " I:z9", "", "not a square"},
        {"moves /nonexistent/file.json", "", "cannot open"},
        {"moves -", "{ not json", "not valid JSON"},
        {"moves -", "[1,2]", "one JSON object"},
        {"moves -", with("status", "2"), "must be an integer"},
        {"moves -", with("status", 9), "status is 9"},
        {"moves -", with("level_3", "1|2|x|"), "level_3"},
        {"moves -", with("level_3", "1|2|28|"), "outside the piece codes"},
        {"moves -", with("vexors", 1), "true or false"},
        {"perft " + start + " -1", "", "DEPTH"},
        {"perft " + start, "", "usage"},
    };
    // Every refusal must exit with 2, print nothing on stdout, and name the problem on stderr.
    for (const Bad& bad : cases) {
        const CliRun run = Cli(bad.args, bad.input);
        EXPECT_EQ(run.exitCode, 2) << bad.args;
        EXPECT_TRUE(run.out.empty()) << bad.args;
        EXPECT_NE(run.err.find(bad.says), std::string::npos) << bad.args << ": " << run.err;
    }
    // The start position marked finished with status 6: even a resignation is refused.
    nlohmann::json finished = startJson;
    finished["status"] = 6;
    const CliRun resign = Cli("play - resign", finished.dump());
    EXPECT_EQ(resign.exitCode, 2);
    EXPECT_NE(resign.err.find("not running"), std::string::npos);
}

TEST(Cli, ReplayPrintsTheFinalPositionOfAGameRecord) {
    const std::string header = "Cubrix game record\nTitle: t\nSides: wb\nVexor moves: 7\nOptions: vexors "
                               "freeze\nDate: 2026-12-16\n\n";
    const std::string record = TempPath("game.cubrix.txt");
    // The text after # on a move line is not read as a move, since the result matches play given
    // only the moves.
    std::ofstream(record) << header << "start\nI:a2-I:a4  # Pw I:a2 - I:a4\ndraw I:a8-I:a6\n";
    const nlohmann::json replayed = Json(Cli("replay " + record));
    // The same game through play: the same final position.
    const std::string start = TempPath("replay-start.json");
    std::ofstream(start) << Cli("new --sides wb").out;
    nlohmann::json played = Json(Cli("play " + start + " I:a2-I:a4 draw I:a8-I:a6"));
    played.erase("move_texts");
    // replayed equals played with move_texts removed, so replay prints the position without a
    // move_texts key.
    EXPECT_EQ(replayed, played);
    EXPECT_EQ(replayed["draw"], 64);

    std::ofstream(record) << header << "start\nI:a2-I:a4\nI:a2-I:a4\n";
    const CliRun bad = Cli("replay " + record);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("line 10: "), std::string::npos) << bad.err;
}

} // namespace cubrix::test

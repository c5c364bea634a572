// cubrix-cli's computer commands: bestmove answers in the notation play accepts, refuses a finished
// game and bad options, and match plays its games and prints the results table.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Outcome of one cubrix-cli run: ExitCode is the process's exit status, or -1 when it did not exit
// normally (for example, it was ended by a signal); Out and Err hold the whole stdout and stderr
// text.
struct TRun {
    int ExitCode;
    std::string Out, Err;
};

// The process id keeps names apart between test processes running at once, but within one process
// the same name is reused, so each Cli call overwrites the previous run's out and err files.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "cubrix_cli_search_" + std::to_string(getpid()) + "_" + name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs through the shell with args unquoted, so the shell splits them into words. Stdin comes from
// /dev/null, so a command that reads input sees end of file at once instead of waiting. Both files
// are read back before returning, because the next call writes to the same paths.
TRun Cli(const std::string& args) {
    const std::string out = TempPath("out"), err = TempPath("err");
    const std::string command = std::string(CUBRIX_CLI) + " " + args + " </dev/null >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

// Saves the stdout of `new` as a position file and returns its path; the exit code is not checked,
// so a failing `new` shows up later as a refused file.
std::string NewGame(const std::string& name, const std::string& options) {
    const std::string path = TempPath(name + ".json");
    std::ofstream(path) << Cli("new " + options).Out;
    return path;
}

TEST(CliSearch, BestMoveIsAMoveThatPlayAccepts) {
    // Covers a two-side game, a cooperative game and a four-side game; each literal is copied into
    // a std::string.
    for (const std::string options : {"--sides wb", "--cooperative", "--sides wbyr"}) {
        const std::string start = NewGame("start", options);
        const TRun best = Cli("bestmove " + start + " --level 2 --movetime 300");
        ASSERT_EQ(best.ExitCode, 0) << options << ": " << best.Err;
        ASSERT_EQ(best.Out.back(), '\n');
        const std::string move = best.Out.substr(0, best.Out.size() - 1);
        EXPECT_EQ(move.find('\n'), std::string::npos);
        // Feeding the answer back to `play` proves bestmove prints moves in the notation play
        // accepts, not just some text.
        const TRun played = Cli("play " + start + " " + move);
        EXPECT_EQ(played.ExitCode, 0) << options << ": " << move << ": " << played.Err;
    }
}

TEST(CliSearch, BestMoveRefusesFinishedGamesAndBadOptions) {
    const std::string start = NewGame("start", "--sides wb");
    // over.json is start.json after a resignation, so its game has ended.
    const std::string over = TempPath("over.json");
    std::ofstream(over) << Cli("play " + start + " resign").Out;
    struct TBad {
        std::string Args, Says;
    };
    // Each case pairs the arguments with a part of the error text. Each option is given an
    // out-of-range value or, for --movetime, no value at all.
    const TBad cases[] = {
        {"bestmove " + over, "game is over"},
        {"bestmove " + start + " --level 7", "--level"},
        {"bestmove " + start + " --depth 0", "--depth"},
        {"bestmove " + start + " --movetime", "needs a value"},
        {"bestmove " + start + " --algorithm minimax", "brs, paranoid or maxn"},
        {"bestmove /nonexistent/file.json", "cannot open"},
        {"match --sides wb --games 1 --a 1", "--b LEVEL"},
        {"match --sides w --games 1 --a 1 --b 0", "two sides"},
        {"match --sides wq --games 1 --a 1 --b 0", "letters"},
        {"match --sides wb --games 0 --a 1 --b 0", "--games"},
    };
    // Every refusal must exit with 2, print nothing on stdout, and name the problem on stderr.
    for (const TBad& bad : cases) {
        const TRun run = Cli(bad.Args);
        EXPECT_EQ(run.ExitCode, 2) << bad.Args;
        EXPECT_TRUE(run.Out.empty()) << bad.Args;
        EXPECT_NE(run.Err.find(bad.Says), std::string::npos) << bad.Args << ": " << run.Err;
    }
}

TEST(CliSearch, MatchPrintsTheTableOfBothPlayers) {
    // Two games between level 1 and level 0, each cut after 6 plies so the test stays quick.
    const TRun run = Cli("match --sides wb --games 2 --a 1 --b 0 --movetime 50 --max-plies 6");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::istringstream lines(run.Out);
    std::string header, a, b, cut;
    std::getline(lines, header);
    std::getline(lines, a);
    std::getline(lines, b);
    std::getline(lines, cut);
    // rfind(prefix, 0) == 0 is a starts-with test, so only the start of each row is pinned and the
    // points columns may vary.
    EXPECT_EQ(header.rfind("player  level  algorithm  games  points", 0), 0u) << run.Out;
    EXPECT_EQ(a.rfind("A           1  alphabeta      2", 0), 0u) << run.Out;
    EXPECT_EQ(b.rfind("B           0  random         2", 0), 0u) << run.Out;
    // With a 6-ply cut, both games end by the cut rather than by the rules.
    EXPECT_EQ(cut, "games cut at 6 plies: 2");
    // Every game is scored: the points of A and B add up to the number of games.
    double pointsA = 0, pointsB = 0;
    std::string skip;
    // Skips player, level, algorithm and games, the first four words, to reach the points column.
    std::istringstream(a) >> skip >> skip >> skip >> skip >> pointsA;
    std::istringstream(b) >> skip >> skip >> skip >> skip >> pointsB;
    EXPECT_DOUBLE_EQ(pointsA + pointsB, 2.0);
}

} // namespace

// cubrix-cli: the rules engine on the command line, for players, analysts and the test suite.
#include "Levels.h"
#include "Match.h"
#include "PositionFile.h"
#include "Search.h"
#include "UnitGameRecord.h"
#include "UnitMoveList.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>

using namespace cubrix;

namespace {

// Any input error, and a call with no command, exit with this code; every command that succeeds
// returns 0.
constexpr int ExitBadInput = 2;

// This is printed for no command and for help. It is also thrown as the whole message when a
// command gets the wrong number of arguments.
const char* const Usage =
    "usage:\n"
    "  cubrix-cli new [--sides wbyr] [--vexor-moves N] [--cooperative] [--no-freeze]\n"
    "  cubrix-cli targets FILE SQUARE\n"
    "  cubrix-cli moves FILE\n"
    "  cubrix-cli play FILE MOVE...      (MOVE: I:e2-I:e3, I:c8-I:c9=N, resign, draw)\n"
    "  cubrix-cli replay RECORD          (a game record; prints its final position)\n"
    "  cubrix-cli perft FILE DEPTH [--divide]\n"
    "  cubrix-cli bestmove FILE [--level N] [--movetime MS] [--depth N] [--algorithm A]\n"
    "  cubrix-cli match --sides wbyr --games N --a LEVEL --b LEVEL [--movetime MS]\n"
    "                   [--max-plies N] [--cooperative] [--vexor-moves N] [--seed N]\n"
    "                   [--a-algorithm A] [--b-algorithm A] [--verbose]\n"
    "LEVEL is 1 to 6 (match: 0 plays random moves); A is brs, paranoid or maxn.\n"
    "FILE may be - for standard input.\n";

// This is the only error type: helpers throw it, and main alone catches it, prints it and exits
// with ExitBadInput.
struct InputError {
    std::string message;
};

std::string ReadAll(const std::string& path) {
    // "-" reads all of standard input. Files open in binary mode so their bytes reach the parser
    // unchanged.
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError{"cannot open " + path};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void LoadPosition(const std::string& path, TGame& game) {
    if (auto error = cli::ReadPosition(ReadAll(path), game)) throw InputError{path + ": " + *error};
}

// stoi failures, meaning no digits or a value outside int, are caught and leave `used` at 0. Any
// unparsed trailing text makes `used` differ from the size, so "7x" (used 1, size 2) is rejected
// along with values outside [low, high].
int ParseInt(const std::string& text, const std::string& what, int low, int high) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used != text.size() || text.empty() || value < low || value > high)
        throw InputError{what + " must be a number from " + std::to_string(low) + " to " +
                         std::to_string(high)};
    return value;
}

// All four sides play by default. --sides resets to White alone and then adds its letters, so
// White always plays. An option given without its value falls through to "unknown option".
int CommandNew(const std::vector<std::string>& args) {
    TGameOptions options;
    options.Sides = {true, true, true, true};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--sides" && i + 1 < args.size()) {
            const std::string letters = args[++i];
            options.Sides = {true, false, false, false};
            for (char ch : letters) {
                const auto pos = std::string("wbyr").find(ch);
                if (pos == std::string::npos) throw InputError{"--sides takes the letters w, b, y and r"};
                options.Sides[pos] = true;
            }
        } else if (a == "--vexor-moves" && i + 1 < args.size()) {
            options.VexorMoves = ParseInt(args[++i], "--vexor-moves", 5, 9);
        } else if (a == "--cooperative") {
            options.Cooperative = true;
        } else if (a == "--no-freeze") {
            options.MoveToFrozen = false;
        } else {
            throw InputError{"unknown option " + a};
        }
    }
    TGame game;
    game.Mode = ModeLocal;
    game.NewGame(options);
    std::cout << cli::WritePosition(game).dump(2) << "\n";
    return 0;
}

int CommandTargets(const std::vector<std::string>& args) {
    if (args.size() != 2) throw InputError{Usage};
    TGame game;
    LoadPosition(args[0], game);
    TCoord square;
    if (!ParseSquare(args[1], square))
        throw InputError{"not a square: " + args[1] + " (expected such as I:e2)"};
    // The square is clicked as a user would click it. The output lists `lifted` and the text of
    // every cell whose mark is 2, walking levels, then columns, then rows.
    game.ClickCell(square.Level, square.Col, square.Row);
    nlohmann::ordered_json out;
    out["lifted"] = game.PieceLifted;
    out["targets"] = nlohmann::json::array();
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r)
                if (game.GetMark(l, c, r) == 2) out["targets"].push_back(SquareText(l, c, r));
    std::cout << out.dump() << "\n";
    return 0;
}

int CommandMoves(const std::vector<std::string>& args) {
    if (args.size() != 1) throw InputError{Usage};
    TGame game;
    LoadPosition(args[0], game);
    std::vector<std::string> lines;
    for (const TBoardMove& move : ListBoardMoves(game)) lines.push_back(MoveToText(move));
    // Sorting gives a stable output whatever order ListBoardMoves produces.
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) std::cout << line << "\n";
    return 0;
}

int CommandPlay(const std::vector<std::string>& args) {
    if (args.empty()) throw InputError{Usage};
    TGame game;
    LoadPosition(args[0], game);
    nlohmann::json texts = nlohmann::json::array();
    // Steps are numbered from 1 because args[0] is the file. Only resign and draw check that the
    // game is running; a board move goes straight to PlayBoardMove. The game's MoveText after each
    // step is collected in step order.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool running = IsSideNumber(game.Status);
        if (word == "resign" || word == "draw") {
            if (!running)
                throw InputError{"move " + std::to_string(i) + ": " + word + ": the game is not running"};
            word == "resign" ? game.Resign() : game.OfferDraw();
        } else {
            TBoardMove move;
            if (auto error = MoveFromText(word, move))
                throw InputError{"move " + std::to_string(i) + ": " + *error};
            if (auto error = PlayBoardMove(game, move))
                throw InputError{"move " + std::to_string(i) + ": " + *error};
        }
        texts.push_back(game.MoveText);
    }
    nlohmann::ordered_json out = cli::WritePosition(game);
    out["move_texts"] = texts;
    std::cout << out.dump(2) << "\n";
    return 0;
}

int CommandReplay(const std::vector<std::string>& args) {
    if (args.size() != 1) throw InputError{Usage};
    TGameRecord record;
    if (auto error = ReadRecord(ReadAll(args[0]), record)) throw InputError{args[0] + ": " + error->Text()};
    TGame game;
    // Reading and replaying fail separately; both errors carry the file name and, when one is
    // known, the line.
    if (auto error = ReplayRecord(record, game)) throw InputError{args[0] + ": " + error->Text()};
    std::cout << cli::WritePosition(game).dump(2) << "\n";
    return 0;
}

// With --divide: each root move and the leaves below it, one per line in list order, then the total.
int CommandPerft(const std::vector<std::string>& args) {
    // Exactly FILE DEPTH or FILE DEPTH --divide is accepted; any other shape prints the usage.
    const bool divide = args.size() == 3 && args[2] == "--divide";
    if (args.size() != 2 && !divide) throw InputError{Usage};
    TGame game;
    LoadPosition(args[0], game);
    const int depth = ParseInt(args[1], "DEPTH", 0, 20);
    if (!divide) {
        std::cout << Perft(game, depth) << "\n";
        return 0;
    }
    uint64_t total = 0;
    // The divide runs on the position taken from the game, and the total printed is the sum of the
    // per-move counts.
    for (const auto& [ply, leaves] : PerftDivide(game.ToPosition(), depth)) {
        std::cout << PlyToText(ply) << " " << leaves << "\n";
        total += leaves;
    }
    std::cout << total << "\n";
    return 0;
}

search::TMultiAlgorithm ParseAlgorithm(const std::string& text) {
    if (text == "brs") return search::TMultiAlgorithm::BestReply;
    if (text == "paranoid") return search::TMultiAlgorithm::Paranoid;
    if (text == "maxn") return search::TMultiAlgorithm::MaxN;
    throw InputError{"the algorithm is brs, paranoid or maxn, not " + text};
}

// The value after an option, or an error naming the option.
const std::string& OptionValue(const std::vector<std::string>& args, size_t& i) {
    // `i` is advanced past the value, so the caller's loop resumes after it.
    if (i + 1 >= args.size()) throw InputError{args[i] + " needs a value"};
    return args[++i];
}

int CommandBestMove(const std::vector<std::string>& args) {
    if (args.empty()) throw InputError{Usage};
    // The highest level is the default. The loop starts at 1 because args[0] is the position file.
    search::TLevel level = search::LevelLimits(search::MaxLevel);
    search::TSearchLimits limits;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--level") {
            level = search::LevelLimits(
                ParseInt(OptionValue(args, i), "--level", search::MinLevel, search::MaxLevel));
        } else if (a == "--movetime") {
            limits.TimeMs = ParseInt(OptionValue(args, i), "--movetime", 1, 3'600'000);
        } else if (a == "--depth") {
            limits.MaxDepth = ParseInt(OptionValue(args, i), "--depth", 1, 64);
        } else if (a == "--algorithm") {
            limits.Multi = ParseAlgorithm(OptionValue(args, i));
        } else {
            throw InputError{"unknown option " + a};
        }
    }
    // The level gives what the options leave open.
    const bool timeGiven = std::find(args.begin(), args.end(), "--movetime") != args.end();
    const bool depthGiven = std::find(args.begin(), args.end(), "--depth") != args.end();
    if (!timeGiven) limits.TimeMs = depthGiven ? 3'600'000 : level.TimeMs;
    if (!depthGiven) limits.MaxDepth = level.MaxDepth;
    limits.Noise = level.Noise;
    // A fresh seed each run means that two runs on the same position can give different moves when
    // the level's noise allows it.
    limits.Seed = std::random_device{}();
    TGame game;
    LoadPosition(args[0], game);
    // A finished game and a game that is not running are reported apart, so "over" is checked
    // first.
    if (game.Status == StatusOver) throw InputError{"the game is over"};
    if (!IsSideNumber(game.Status)) throw InputError{"no game is running"};
    search::TSearcher searcher;
    const search::TSearchResult result = searcher.Search(game.ToPosition(), limits);
    if (!result.HasMove) throw InputError{"the side to move has no move"};
    std::cout << PlyToText(result.Best) << "\n";
    return 0;
}

int CommandMatch(const std::vector<std::string>& args) {
    cli::TMatchOptions options;
    bool haveA = false, haveB = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--sides") {
            options.Sides = {true, false, false, false};
            for (char ch : OptionValue(args, i)) {
                const auto pos = std::string("wbyr").find(ch);
                if (pos == std::string::npos) throw InputError{"--sides takes the letters w, b, y and r"};
                options.Sides[pos] = true;
            }
        } else if (a == "--games") {
            options.Games = ParseInt(OptionValue(args, i), "--games", 1, 100000);
        } else if (a == "--a" || a == "--b") {
            // Level 0 is allowed here and plays random legal moves; both --a and --b are required.
            const int level = ParseInt(OptionValue(args, i), a, 0, search::MaxLevel);
            (a == "--a" ? options.A : options.B).Level = level;
            (a == "--a" ? haveA : haveB) = true;
        } else if (a == "--a-algorithm" || a == "--b-algorithm") {
            (a == "--a-algorithm" ? options.A : options.B).Algorithm = ParseAlgorithm(OptionValue(args, i));
        } else if (a == "--movetime") {
            options.MoveTimeMs = ParseInt(OptionValue(args, i), "--movetime", 1, 3'600'000);
        } else if (a == "--max-plies") {
            options.MaxPlies = ParseInt(OptionValue(args, i), "--max-plies", 1, 100000);
        } else if (a == "--vexor-moves") {
            options.VexorMoves = ParseInt(OptionValue(args, i), "--vexor-moves", 5, 9);
        } else if (a == "--seed") {
            options.Seed = static_cast<uint64_t>(ParseInt(OptionValue(args, i), "--seed", 0, 2'000'000'000));
        } else if (a == "--cooperative") {
            options.Cooperative = true;
        } else if (a == "--verbose") {
            options.Verbose = true;
        } else {
            throw InputError{"unknown option " + a};
        }
    }
    if (!haveA || !haveB) throw InputError{"match needs --a LEVEL and --b LEVEL"};
    // A cooperative match overrides --sides and seats all four sides.
    if (options.Cooperative) options.Sides = {true, true, true, true};
    if (std::count(options.Sides.begin(), options.Sides.end(), true) < 2)
        throw InputError{"a match needs at least two sides"};
    cli::RunMatch(options, std::cout, std::cerr);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << Usage;
        return ExitBadInput;
    }
    const std::string command = argv[1];
    // argv[1] picks the command and the rest go to it unchanged; help words are checked only after
    // the commands.
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "new") return CommandNew(args);
        if (command == "targets") return CommandTargets(args);
        if (command == "moves") return CommandMoves(args);
        if (command == "play") return CommandPlay(args);
        if (command == "perft") return CommandPerft(args);
        if (command == "replay") return CommandReplay(args);
        if (command == "bestmove") return CommandBestMove(args);
        if (command == "match") return CommandMatch(args);
        if (command == "--help" || command == "-h" || command == "help") {
            std::cout << Usage;
            return 0;
        }
        throw InputError{"unknown command " + command + "\n" + Usage};
    } catch (const InputError& error) {
        // A newline is added unless the message already ends with one, as the messages that carry
        // Usage do.
        std::cerr << "cubrix-cli: " << error.message << (error.message.back() == '\n' ? "" : "\n");
        return ExitBadInput;
    }
}

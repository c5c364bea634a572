/*
 * Reads, writes and replays game records, which are a fixed heading, "Name: value" header lines, a
 * blank line, then position lines made of whitespace-separated steps played onto a TGame.
 * ReadRecord parses text into a TGameRecord, WriteRecord formats one back, and ReplayRecord starts
 * a new game from the record's options and plays every line after "start" through PlayRecordLine.
 * ExplainStep and RecordOfMoveList work backwards: they play candidate lines on host-less copies
 * or fresh games and keep the first whose snapshot equals a known position. RecordOfMoveList also
 * searches the Vexor-move counts 5 to 9 and two readings of the last entry.
 */
#include "UnitGameRecord.h"

#include "UnitMoveList.h"

#include <cstring>
#include <regex>
#include <sstream>

namespace cubrix {

namespace {
// ReadRecord compares the trimmed first line against this exact text and rejects the file on any
// difference.
const char* const Heading = "Cubrix game record";
// Each letter's index is its side number (w 0, b 1, y 2, r 3). WriteRecord indexes into it, and
// ReadRecord turns a strchr result back into an index by subtracting the start.
const char* const SideLetters = "wbyr";

// Strips spaces, tabs and carriage returns from both ends, so CRLF files read like LF files. An
// all-blank text gives an empty string; for example, " a b\r" gives "a b".
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Stream extraction splits on any run of whitespace, so a blank line gives no words at all.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A game without a host: promotions are answered by the move itself, nothing is shown or stored.
TGame CopyOf(const TGame& game) {
    TGame copy = game;
    copy.SetHost(nullptr);
    return copy;
}

} // namespace

// Steps run in order and stop at the first failure, and the steps already played stay applied to
// `game`. Reaches therefore plays on a copy when it needs all-or-nothing. For example, "draw
// I:e7-I:e6" offers a draw and then plays the move.
std::optional<std::string> PlayRecordLine(TGame& game, const std::string& line) {
    const std::vector<std::string> steps = Words(line);
    // ReadRecord never stores blank lines, so only direct callers can reach this.
    if (steps.empty()) return "an empty line";
    for (const std::string& step : steps) {
        if (step == "resign" || step == "draw") {
            if (!IsSideNumber(game.Status)) return step + ": the game is not running";
            step == "resign" ? game.Resign() : game.OfferDraw();
            continue;
        }
        TBoardMove move;
        // The notation is parsed before the running check, so an unreadable step reports its text
        // error even after the game has ended.
        if (auto error = MoveFromText(step, move)) return step + ": " + *error;
        if (!IsSideNumber(game.Status)) return step + ": the game is not running";
        if (auto error = PlayBoardMove(game, move)) return step + ": " + *error;
    }
    return std::nullopt;
}

namespace {
std::optional<std::string> PlayLine(TGame& game, const std::string& line) {
    return PlayRecordLine(game, line);
}

// The trial runs on a host-less copy, so `game` is never changed. The result is true only when
// every step is legal and the whole snapshot equals `after`.
bool Reaches(const TGame& game, const std::string& line, const TSnapshot& after) {
    TGame trial = CopyOf(game);
    return !PlayLine(trial, line) && trial.WriteSnapshot() == after;
}

// The move a descriptive text names ("x Qw I:d1 - I:d4", "Pw I:c8 - I:c9 Qw"), in the notation of
// cubrix-cli.
std::optional<std::string> MoveOfText(const std::string& moveText) {
    // Alternation takes the first alternative that matches, so the longer numerals come before
    // their prefixes. Otherwise "VIII:a1" would match as "V" and fail at the colon.
    static const std::regex square("(IX|VIII|VII|VI|V|IV|III|II|I):[a-i][1-9]");
    std::vector<std::string> squares;
    for (auto it = std::sregex_iterator(moveText.begin(), moveText.end(), square);
         it != std::sregex_iterator(); ++it)
        squares.push_back(it->str());
    // Exactly two squares are needed; a text such as "RESING" or a text cut short names no move.
    if (squares.size() != 2) return std::nullopt;
    std::string move = squares[0] + "-" + squares[1];
    // A promotion ends with the chosen piece's short name: its kind letter is the first character.
    const std::string tail = Trim(moveText.substr(moveText.rfind(squares[1]) + squares[1].size()));
    if (!tail.empty()) move += "=" + std::string(1, tail[0]);
    return move;
}
} // namespace

std::string TRecordError::Text() const {
    return Line > 0 ? "line " + std::to_string(Line) + ": " + Message : Message;
}

// The output is exactly what ReadRecord accepts: White is written even when Sides[0] is false, an
// empty option set becomes "-", and a blank line closes the header. A comment is appended only
// when its entry exists and is non-empty. LineNumbers are not written.
std::string WriteRecord(const TGameRecord& record) {
    std::ostringstream out;
    out << Heading << "\n";
    out << "Title: " << record.Title << "\n";
    out << "Sides: ";
    for (int side = 0; side < 4; ++side)
        if (side == 0 || record.Options.Sides[side]) out << SideLetters[side];
    out << "\nVexor moves: " << record.Options.VexorMoves << "\n";
    std::string options;
    if (record.Options.ShowVexorMoves) options += " vexors";
    if (record.Options.MoveToFrozen) options += " freeze";
    if (record.Options.Cooperative) options += " cooperative";
    out << "Options:" << (options.empty() ? std::string(" -") : options) << "\n";
    out << "Date: " << record.Date << "\n\n";
    for (std::size_t i = 0; i < record.Lines.size(); ++i) {
        out << record.Lines[i];
        if (i < record.Comments.size() && !record.Comments[i].empty()) out << "  # " << record.Comments[i];
        out << "\n";
    }
    return out.str();
}

// The record is built locally and moved into `result` only on success, so `result` is untouched on
// any error. The defaults are White alone and all three options off, so an option word that is
// absent means off.
std::optional<TRecordError> ReadRecord(const std::string& text, TGameRecord& result) {
    TGameRecord record;
    record.Options = TGameOptions{};
    record.Options.Sides = {true, false, false, false};
    record.Options.ShowVexorMoves = record.Options.MoveToFrozen = record.Options.Cooperative = false;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    // `sides`, `vexors` and `options` mark the header lines that are required; Title and Date may
    // be left out.
    bool heading = false, sides = false, vexors = false, options = false, inBody = false;
    while (std::getline(in, raw)) {
        ++number;
        // A UTF-8 byte-order mark on the first line is dropped before the heading is compared.
        if (number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3); // a byte-order mark
        // "#" starts a comment only in the body; header values such as a title keep any "#".
        const std::string line = Trim(inBody ? raw.substr(0, raw.find('#')) : raw);
        if (!heading) {
            if (line != Heading)
                return TRecordError{number, "not a Cubrix game record (the first line must be \"" +
                                                std::string(Heading) + "\")"};
            heading = true;
            continue;
        }
        if (!inBody) {
            if (line.empty()) {
                if (!sides || !vexors || !options)
                    return TRecordError{number, "the header needs Sides, Vexor moves and Options"};
                inBody = true;
                continue;
            }
            const auto colon = line.find(':');
            if (colon == std::string::npos) return TRecordError{number, "a header line is \"Name: value\""};
            // Only the value is trimmed. "Sides:wb" is accepted, but "Sides : wb" yields the name
            // "Sides " and fails as an unknown header line.
            const std::string name = line.substr(0, colon), value = Trim(line.substr(colon + 1));
            if (name == "Title") {
                record.Title = value;
            } else if (name == "Date") {
                record.Date = value;
            } else if (name == "Sides") {
                // Letters may repeat, and a second Sides line adds to the first because the flags
                // are never reset.
                if (value.empty() || value[0] != 'w')
                    return TRecordError{number, "Sides starts with w (White always plays)"};
                for (char ch : value) {
                    const char* at = std::strchr(SideLetters, ch);
                    // strchr also matches the terminator when `ch` is '\0', so that case is
                    // rejected separately; every accepted letter gives an index from 0 to 3.
                    if (!at || ch == '\0')
                        return TRecordError{number, "Sides takes the letters w, b, y and r"};
                    record.Options.Sides[at - SideLetters] = true;
                }
                sides = true;
            } else if (name == "Vexor moves") {
                // Only a single digit is accepted, so "10" and "07" both fail.
                if (value.size() != 1 || value[0] < '5' || value[0] > '9')
                    return TRecordError{number, "Vexor moves is a number from 5 to 9"};
                record.Options.VexorMoves = value[0] - '0';
                vexors = true;
            } else if (name == "Options") {
                for (const std::string& word : Words(value)) {
                    if (word == "vexors")
                        record.Options.ShowVexorMoves = true;
                    else if (word == "freeze")
                        record.Options.MoveToFrozen = true;
                    else if (word == "cooperative")
                        record.Options.Cooperative = true;
                    else if (word != "-")
                        return TRecordError{number,
                                            "unknown option " + word + " (vexors, freeze, cooperative)"};
                }
                options = true;
            } else {
                return TRecordError{number, "unknown header line " + name};
            }
            continue;
        }
        // Blank lines and lines that held only a comment are empty after stripping and are
        // skipped.
        if (line.empty()) continue;
        if (record.Lines.empty() && line != "start")
            return TRecordError{number, "the first position is \"start\""};
        if (!record.Lines.empty() && line == "start")
            return TRecordError{number, "\"start\" may only be the first position"};
        record.Lines.push_back(line);
        // An empty comment is stored for each line so that Comments keeps the same length as
        // Lines; the text after "#" is not kept.
        record.Comments.emplace_back();
        record.LineNumbers.push_back(number);
    }
    // This happens only when the text has no lines at all, since a first line that does not match
    // returns earlier.
    if (!heading) return TRecordError{0, "the file is empty"};
    // This covers a header with no closing blank line, or a body that holds only blank lines; the
    // error names the last line read.
    if (!inBody || record.Lines.empty())
        return TRecordError{number, "the record has no positions (a blank line, then \"start\")"};
    result = std::move(record);
    return std::nullopt;
}

std::optional<TRecordError> ReplayRecord(const TGameRecord& record, TGame& game,
                                         const TPositionSink& onPosition) {
    game.Mode = ModeLocal;
    game.NewGame(record.Options);
    game.ComputeFrozen();
    if (onPosition) onPosition(game);
    for (std::size_t i = 1; i < record.Lines.size(); ++i) {
        if (auto error = PlayLine(game, record.Lines[i])) {
            const int line = i < record.LineNumbers.size() ? record.LineNumbers[i] : 0;
            // Positions are counted from 1 with "start" as the first, so a failure at i = 1 reads
            // "position 2".
            return TRecordError{line, "position " + std::to_string(i + 1) + " (" + record.Lines[i] +
                                          "): " + *error};
        }
        if (onPosition) onPosition(game);
    }
    return std::nullopt;
}

std::optional<std::string> ExplainStep(const TGame& game, const TSnapshot& after,
                                       const std::string& moveText) {
    std::vector<std::string> tries;
    // Candidates are tried in order and the first that reaches `after` wins. The order is:
    // "RESING" as resignation (with an offer before it), then the named move alone or after an
    // offer, then the offer, resignation, or both.
    if (moveText == "RESING") tries = {"resign", "draw resign"};
    if (const auto move = MoveOfText(moveText)) tries.insert(tries.end(), {*move, "draw " + *move});
    for (const char* other : {"draw", "resign", "draw resign"}) tries.push_back(other);
    for (const std::string& line : tries)
        if (Reaches(game, line, after)) return line;
    // The text does not name the move (a text cut short, an edited file): every move of the side.
    for (const std::string& prefix : {std::string(), std::string("draw ")}) {
        TGame start = CopyOf(game);
        // If an offer cannot be played here, the pass with the "draw " prefix is skipped.
        if (!prefix.empty() && PlayLine(start, "draw")) continue;
        // The moves are listed after the offer, but Reaches replays the prefix from `game` itself,
        // so both start from the same position.
        for (const TBoardMove& move : ListBoardMoves(start))
            if (Reaches(game, prefix + MoveToText(move), after)) return prefix + MoveToText(move);
    }
    return std::nullopt;
}

namespace {
// The steps of a move list, one per stored position, before the draw offers are placed.
std::optional<std::string> StepsOfMoveList(const std::vector<std::string>& moves,
                                           std::vector<std::string>& steps) {
    // Each text gives one step: "RESING" becomes a resignation and a text naming two squares
    // becomes that move. An unreadable text becomes an offer only when it is last; earlier, it is
    // an error with its 1-based number.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::string& text = moves[i];
        if (text == "RESING") {
            steps.push_back("resign");
        } else if (const auto move = MoveOfText(text)) {
            steps.push_back(*move);
        } else if (i + 1 == moves.size()) {
            steps.push_back("draw"); // see below: an offer alone ends a game with any text
        } else {
            return "move " + std::to_string(i + 1) + " (\"" + text + "\") names no move";
        }
    }
    return std::nullopt;
}

// Replays `steps` from a new game and reports, for each step, the colour that was to move.
std::optional<std::string> ReplaySteps(const TGameOptions& options, const std::vector<std::string>& steps,
                                       TGame& game, std::vector<int>* movers = nullptr) {
    // Clearing the host lets promotions be answered by the move itself during the replay.
    game.SetHost(nullptr);
    game.Mode = ModeLocal;
    game.NewGame(options);
    game.ComputeFrozen();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // `movers[i]` is the colour to move before step i, or -1 when no side is to move, so it
        // lines up index by index with `steps`.
        if (movers) movers->push_back(IsSideNumber(game.Status) ? ColourOfSide(game.Status) : -1);
        if (auto error = PlayLine(game, steps[i]))
            return "move " + std::to_string(i + 1) + " (" + steps[i] + "): " + *error;
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string> RecordOfMoveList(const std::vector<std::string>& moves, const TGame& final,
                                            TGameRecord& record) {
    std::vector<std::string> parsed;
    if (auto error = StepsOfMoveList(moves, parsed)) return error;
    // An offer alone is stored only when it ends the game, and with whatever text its side built
    // last: the last position may be one whatever its text says.
    std::vector<std::vector<std::string>> readings{parsed};
    // A second reading replaces the last step with "draw". For example, ["I:e2-I:e4", "I:e7-I:e6"]
    // is also tried as ["I:e2-I:e4", "draw"].
    if (!parsed.empty() && parsed.back() != "draw") {
        readings.push_back(parsed);
        readings.back().back() = "draw";
    }
    TGameOptions options;
    // White always plays; every other side plays when it is not absent in `final`.
    for (int side = 0; side < 4; ++side)
        options.Sides[side] = side == White || final.SideState[side] != StateAbsent;
    options.ShowVexorMoves = final.ShowVexorMoves;
    options.MoveToFrozen = final.MoveToFrozen;
    options.Cooperative = final.Cooperative;
    const TSnapshot goal = final.WriteSnapshot();
    std::optional<std::string> why;
    // The start's Vexor moves are not in the list: the count that leads to the present position.
    for (int vexorMoves = 5; vexorMoves <= 9; ++vexorMoves) {
        options.VexorMoves = vexorMoves;
        for (const std::vector<std::string>& steps : readings) {
            std::vector<std::string> lines = steps;
            std::vector<int> movers;
            TGame game;
            if (auto error = ReplaySteps(options, lines, game, &movers)) {
                if (!why) why = *error;
                continue;
            }
            // An offer that went with a move left only its bit: it goes with the side's last move
            // (or its resignation when it made none).
            for (int colour = 0; colour < 4; ++colour) {
                const int bit = DrawOfferBit(colour);
                // Only colours whose offer bit is set in the goal but not in the replay get a
                // repair.
                if (!(goal.DrawOffers & bit) || (game.DrawOffers & bit)) continue;
                std::optional<std::size_t> lastMove, resignation;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    // Offer steps are skipped. A move by this colour is preferred to a
                    // resignation, so the offer goes in front of that colour's last move, or in
                    // front of its resignation if it made no move.
                    if (movers[i] != colour || lines[i] == "draw") continue;
                    (lines[i] == "resign" ? resignation : lastMove) = i;
                }
                if (const auto turn = lastMove ? lastMove : resignation)
                    lines[*turn] = "draw " + lines[*turn];
            }
            // A second replay happens only when an offer was placed; if it fails, the next reading
            // is tried.
            if (lines != steps && ReplaySteps(options, lines, game)) continue;
            if (game.WriteSnapshot() != goal) continue;
            record.Options = options;
            // Lines and Comments gain a leading "start" and "Start", and each other comment is the
            // original text from the list. The indexes line up because every reading has one step
            // per entry of `moves`.
            record.Lines = {"start"};
            record.Comments = {"Start"};
            for (std::size_t i = 0; i < lines.size(); ++i) {
                record.Lines.push_back(lines[i]);
                record.Comments.push_back(moves[i]);
            }
            return std::nullopt;
        }
    }
    return why.value_or("the moves do not lead to the present position");
}

TGameOptions OptionsOfStart(const TSnapshot& start, bool showVexorMoves, bool moveToFrozen,
                            bool cooperative) {
    TGameOptions options;
    for (int side = 0; side < 4; ++side)
        options.Sides[side] = side == White || start.SideState[side] != StateAbsent;
    // The start count is taken from White's remaining Vexor moves in the start snapshot.
    options.VexorMoves = start.VexorMovesLeft[White];
    options.ShowVexorMoves = showVexorMoves;
    options.MoveToFrozen = moveToFrozen;
    options.Cooperative = cooperative;
    return options;
}

} // namespace cubrix

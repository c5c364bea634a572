// Game records: a text file with a header (title, sides, options, date) and one line per stored
// position, each in the move notation of cubrix-cli. A record is read, written and replayed through
// the rules here, for the command line and the desktop program alike.
//
//   Cubrix game record
//   Title: Game-16.12.2026
//   Sides: wbyr
//   Vexor moves: 7
//   Options: vexors freeze
//   Date: 2026-12-16
//
//   start
//   I:e2-I:e4  # Pw I:e2 - I:e4
//   draw I:e7-I:e6
//   resign
//
// A position line holds the steps between two stored positions: a move (I:e2-I:e4, I:c8-I:c9=N),
// "resign", or "draw" (a draw offer, alone when it ended the game or before the move it went with).
// "#" starts a comment that runs to the end of the line; blank lines are skipped.
#pragma once

#include "UnitGame.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cubrix {

struct TGameRecord {
    std::string Title;
    TGameOptions Options;
    std::string Date; // YYYY-MM-DD
    // The first line is "start"; each further line is the steps to the next stored position.
    std::vector<std::string> Lines;
    // The move text of each line, written as its comment (optional; not read back).
    std::vector<std::string> Comments;
    // The file line of each position line, as read (errors name it).
    std::vector<int> LineNumbers;
};

struct TRecordError {
    int Line = 0; // 1-based line of the file; 0 when the error belongs to no line
    std::string Message;
    std::string Text() const;
};

std::string WriteRecord(const TGameRecord& record);
std::optional<TRecordError> ReadRecord(const std::string& text, TGameRecord& record);

// Replays the record from a new game with its options. `onPosition` sees the game after the start
// and after every line (each a position to store). On an illegal or unreadable line the error names
// it, and nothing after it is replayed.
using TPositionSink = std::function<void(const TGame& game)>;
std::optional<TRecordError> ReplayRecord(const TGameRecord& record, TGame& game,
                                         const TPositionSink& onPosition = {});

// Plays the steps of one position line; the error says what is wrong with which step.
std::optional<std::string> PlayRecordLine(TGame& game, const std::string& line);

// The line that leads from `game` to the stored position `after` (whose move text is `moveText`):
// the move the text names when it fits, else any move, resignation or draw offer that gives that
// position. None when the rules cannot reach it in one line.
std::optional<std::string> ExplainStep(const TGame& game, const TSnapshot& after,
                                       const std::string& moveText);

// The record of a game known only by the move texts of its stored positions, in storing order (a
// server game's move list), and by its present position `final`, whose options it takes. The list
// names no draw offer that went with a move, so such an offer goes with the side's last turn. The
// record is replayed before it is returned; the error says why the list does not lead to `final`.
std::optional<std::string> RecordOfMoveList(const std::vector<std::string>& moves, const TGame& final,
                                            TGameRecord& record);

// The options of a game whose start position is `start`: the sides that play and the Vexor moves.
TGameOptions OptionsOfStart(const TSnapshot& start, bool showVexorMoves, bool moveToFrozen, bool cooperative);

} // namespace cubrix

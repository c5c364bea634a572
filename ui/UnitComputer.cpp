/*
 * Plays the computer sides of a local game. Consider starts the thinker on the current position
 * with the current ticket, and the thinker's MoveFound answer comes back into Play, which plays it
 * through the game flow. Stop bumps Ticket, so an answer from an earlier search is dropped,
 * whether it is still queued or waiting on a retry timer. ThinkingKey ties a search to its
 * position, Playing keeps Consider out while a move is being played, and FailedKey keeps a refused
 * position from being searched again.
 */
#include "UnitComputer.h"

#include "UnitGame.h"
#include "UnitGameFlow.h"

#include <QTimer>

namespace cubrix {

namespace {
// Pause between two asks of MayPlay while an answer waits for a dialog to close.
constexpr int RetryMs = 250;
}

TComputerPlayer::TComputerPlayer(TGame& game, TGameFlow& flow, QObject* parent)
    : QObject(parent), Game(game), Flow(flow) {
    connect(&Thinker, &TComputerThinker::MoveFound, this, &TComputerPlayer::Play);
}

void TComputerPlayer::SetLevels(const std::array<int, 4>& levels) {
    // The search is stopped and reconsidered, so a side just switched to a person stops thinking
    // and a side just switched to the computer starts at once.
    SideLevels = levels;
    Stop();
    Consider();
}

bool TComputerPlayer::Wanted(int& colour) const {
    if (Game.Mode != ModeLocal || !IsSideNumber(Game.Status)) return false;
    // colour is written whenever the status names a side, even when that side is a person and the
    // result is false.
    colour = ColourOfSide(Game.Status);
    return SideLevels[colour] > 0;
}

bool TComputerPlayer::OwnsTurn() const {
    int colour = -1;
    return Wanted(colour);
}

bool TComputerPlayer::ThinkingFor(int colour) const {
    // Holding counts as thinking, so the panels keep showing the side as thinking while its answer
    // waits for a dialog.
    return (Thinker.Thinking() || Holding) && ThinkingColour == colour;
}

quint64 TComputerPlayer::PositionKey() const {
    return Game.ToPosition().Key();
}

void TComputerPlayer::Stop() {
    const bool was = Thinker.Thinking() || Holding;
    Thinker.Stop();
    Holding = false;
    ThinkingKey = 0;
    ThinkingColour = -1;
    // An answer already on its way now fails the ticket check in Play.
    ++Ticket;
    if (was) Changed();
}

void TComputerPlayer::Consider() {
    if (Playing) return;
    int colour = -1;
    if (!Wanted(colour)) {
        if (Thinker.Thinking() || Holding) Stop();
        return;
    }
    const TPosition position = Game.ToPosition();
    const quint64 key = position.Key();
    // This very position is already being searched or held, which keeps repeated calls cheap.
    if ((Thinker.Thinking() || Holding) && key == ThinkingKey) return;
    // The boards refused the answer for this position before, so it is not searched again.
    if (key == FailedKey) return;
    Stop();
    ThinkingKey = key;
    ThinkingColour = colour;
    Thinker.Start(position, SideLevels[colour], Ticket);
    Changed();
}

void TComputerPlayer::Play(quint64 ticket, bool hasMove, int from, int to, int promotion) {
    if (ticket != Ticket) return;
    int colour = -1;
    // The side is no longer a computer, or the position moved on while it thought: the answer is
    // dropped and the search restarted.
    if (!Wanted(colour) || PositionKey() != ThinkingKey) {
        Stop();
        Consider();
        return;
    }
    if (!MayPlay()) {
        // The retry keeps the same ticket; a Stop in the meantime bumps Ticket and the retry drops
        // out.
        Holding = true;
        // A dialog is open (a question, the move list): the move waits for it.
        QTimer::singleShot(RetryMs, this, [this, ticket, hasMove, from, to, promotion] {
            Play(ticket, hasMove, from, to, promotion);
        });
        return;
    }
    const quint64 before = ThinkingKey;
    ThinkingKey = 0;
    ThinkingColour = -1;
    Holding = false;
    Changed();
    // Consider calls caused by the flow while the move is played return at once.
    Playing = true;
    if (!hasMove) {
        // Without a legal move a person could only resign or offer a draw, and a draw offer keeps
        // the turn: the computer resigns.
        Flow.Resign();
    } else {
        if (Game.PieceLifted) Flow.NextTurn(false); // the person's preview must not take the click
        // A true result from PlayMove, or a position key that did not change, counts as a refused
        // move: the position goes into FailedKey and the turn is passed on.
        if (Flow.PlayMove({CoordOf(from), CoordOf(to), promotion}) || PositionKey() == before) {
            FailedKey = before;
            Flow.NextTurn(false);
        }
    }
    Playing = false;
    // The next side to move may be a computer too.
    Consider();
}

} // namespace cubrix

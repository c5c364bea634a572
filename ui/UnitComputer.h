// TComputerPlayer: the computer sides of a local game. It watches the game after every change, has
// the thinker work on the position when a computer side is to move, and plays the answer through the
// game flow as two clicks on the boards, so the move is stored, sounded and shown like any other. A changed
// position (a move, a rewind, a new game, a resignation or a draw offer) stops the thinking at once. Online
// games never use it.
#pragma once

#include "UnitComputerThinker.h"

#include <QObject>
#include <array>
#include <functional>

namespace cubrix {

class TGame;
class TGameFlow;

class TComputerPlayer : public QObject {
    Q_OBJECT
  public:
    TComputerPlayer(TGame& game, TGameFlow& flow, QObject* parent = nullptr);

    // The level (1..6) of each colour's computer, 0 for a person.
    const std::array<int, 4>& Levels() const { return SideLevels; }
    void SetLevels(const std::array<int, 4>& levels);
    // Looks at the game: starts thinking when a computer side is to move, stops a search whose
    // position is gone. Cheap when nothing changed.
    void Consider();
    // Stops the thinking; Consider() starts it again.
    void Stop();
    // A computer side is to move in a local game: the person may not move for it.
    bool OwnsTurn() const;
    bool ThinkingFor(int colour) const;

    // Whether a move may be played now (no dialog is open); asked again a moment later when not.
    std::function<bool()> MayPlay = [] { return true; };
    // The thinking state changed: the panels repaint.
    std::function<void()> Changed = [] {};
    TComputerThinker Thinker;

  private:
    void Play(quint64 ticket, bool hasMove, int from, int to, int promotion);
    bool Wanted(int& colour) const;
    quint64 PositionKey() const;

    TGame& Game;
    TGameFlow& Flow;
    std::array<int, 4> SideLevels{};
    quint64 Ticket = 0;
    quint64 ThinkingKey = 0;
    int ThinkingColour = -1;
    bool Playing = false;
    bool Holding = false;  // an answer waits for a dialog to close
    quint64 FailedKey = 0; // a position whose answer the boards refused: not thought about again
};

} // namespace cubrix

// TComputerThinker: runs the computer opponent's search on a worker thread, so the window stays
// responsive while a computer side thinks. Each search gets its own copy of the position and its own
// stop flag; Stop() raises the flag and drops the answer, and the thread ends within a few
// milliseconds. Only QtCore: the tests run it without any window.
#pragma once

#include "core/CoreTypes.h"
#include "core/Position.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

namespace cubrix {

class TThinkThread;

class TComputerThinker : public QObject {
    Q_OBJECT
  public:
    explicit TComputerThinker(QObject* parent = nullptr);
    // Stops every search and waits for the threads: nothing outlives the thinker.
    ~TComputerThinker() override;

    // Starts thinking about the position at the level (1..6); a search still running is stopped
    // first. The answer arrives as MoveFound with the same ticket.
    void Start(const TPosition& position, int level, quint64 ticket);
    // Stops the running search at once; its answer is never delivered.
    void Stop();
    // A search is running whose answer is still wanted.
    bool Thinking() const { return Current != nullptr; }
    quint64 Ticket() const { return CurrentTicket; }
    // Waits until every thread, stopped ones included, has ended; false after the timeout.
    bool WaitIdle(int timeoutMs);
    // Time budget of the searches in milliseconds instead of the level's own (tests shorten it).
    int TimeOverrideMs = -1;

  signals:
    // hasMove is false when the side to move has no legal move.
    void MoveFound(quint64 ticket, bool hasMove, int from, int to, int promotion);

  private:
    void Finished(TThinkThread* thread);

    TThinkThread* Current = nullptr;
    quint64 CurrentTicket = 0;
    std::vector<TThinkThread*> Running; // the current search and stopped ones still winding down
};

} // namespace cubrix

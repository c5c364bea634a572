/*
 * Runs each search on its own thread, which holds copies of the position and the limits and a stop
 * flag that the limits point at. Start stops the previous search and makes the new thread Current
 * with its ticket. Stopped threads stay in Running until their finished signal reaches Finished on
 * the thinker's thread. Finished waits for the thread, deletes it and emits MoveFound only for the
 * Current one.
 */
#include "UnitComputerThinker.h"

#include "Levels.h"
#include "Search.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <random>

namespace cubrix {

class TThinkThread : public QThread {
  public:
    TThinkThread(const TPosition& position, const search::TSearchLimits& limits)
        : Position(position), Limits(limits) {
        // The searcher sees this thread's own flag, so stopping one search leaves every other
        // search untouched.
        Limits.Stop = &StopFlag;
    }
    std::atomic<bool> StopFlag{false};
    search::TSearchResult Result;

  protected:
    void run() override {
        search::TSearcher searcher;
        Result = searcher.Search(Position, Limits);
    }

  private:
    TPosition Position;
    search::TSearchLimits Limits;
};

TComputerThinker::TComputerThinker(QObject* parent) : QObject(parent) {}

TComputerThinker::~TComputerThinker() {
    // Stop only flags the Current search, so every thread, stopped ones included, is waited for
    // here before it is deleted.
    Stop();
    for (TThinkThread* thread : Running) {
        thread->wait();
        delete thread;
    }
}

void TComputerThinker::Start(const TPosition& position, int level, quint64 ticket) {
    Stop();
    const search::TLevel limits = search::LevelLimits(level);
    search::TSearchLimits searchLimits;
    searchLimits.MaxDepth = limits.MaxDepth;
    // An override of 0 or more wins over the level's own time.
    searchLimits.TimeMs = TimeOverrideMs >= 0 ? TimeOverrideMs : limits.TimeMs;
    searchLimits.Noise = limits.Noise;
    // A fresh seed for every search, so the level's noise differs from one search to the next.
    searchLimits.Seed = std::random_device{}();
    auto* thread = new TThinkThread(position, searchLimits);
    connect(
        thread, &QThread::finished, this, [this, thread] { Finished(thread); }, Qt::QueuedConnection);
    Running.push_back(thread);
    Current = thread;
    CurrentTicket = ticket;
    thread->start(QThread::LowPriority);
}

void TComputerThinker::Stop() {
    if (!Current) return;
    // Only the flag is raised: the thread runs to its end and stays in Running until Finished
    // removes it.
    Current->StopFlag = true;
    Current = nullptr;
}

void TComputerThinker::Finished(TThinkThread* thread) {
    const auto at = std::find(Running.begin(), Running.end(), thread);
    // A thread that is not in Running has already been handled.
    if (at == Running.end()) return;
    Running.erase(at);
    // The Result is read only after wait, once run has returned.
    thread->wait();
    const bool wanted = thread == Current;
    // The result is copied before the thread that holds it is deleted.
    const search::TSearchResult result = thread->Result;
    delete thread;
    if (!wanted) return;
    Current = nullptr;
    emit MoveFound(CurrentTicket, result.HasMove, result.Best.From, result.Best.To, result.Best.Promotion);
}

bool TComputerThinker::WaitIdle(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // One deadline is shared by all threads, not a new timeout for each.
    for (TThinkThread* thread : Running)
        if (!thread->wait(deadline)) return false;
    return true;
}

} // namespace cubrix

// TRefreshThread: every 5 seconds it has the user-interface thread run the main window's refresh tick
// and waits until the tick has run. Stop() ends it promptly (also in the middle of its sleep).
#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

namespace cubrix {

class TFormCubrix;

class TRefreshThread : public QThread {
    Q_OBJECT
  public:
    explicit TRefreshThread(TFormCubrix* target);
    ~TRefreshThread() override;
    // Ends the loop and waits for the thread; safe to call more than once.
    void Stop();
    static constexpr int IntervalMs = 5000;
    // Tests shorten the interval.
    static int Interval;

  protected:
    void run() override;

  private:
    TFormCubrix* Target;
    QMutex Mutex;
    QWaitCondition Wake;
    bool Stopping = false;
    bool TickDone = false;
};

} // namespace cubrix

#include "UnitRefreshThread.h"

#include "UnitCubrix.h"

#include <QDeadlineTimer>

namespace cubrix {

int TRefreshThread::Interval = TRefreshThread::IntervalMs;

TRefreshThread::TRefreshThread(TFormCubrix* target) : Target(target) {}

TRefreshThread::~TRefreshThread() {
    Stop();
}

void TRefreshThread::Stop() {
    {
        QMutexLocker lock(&Mutex);
        Stopping = true;
    }
    Wake.wakeAll();
    wait();
}

void TRefreshThread::run() {
    QMutexLocker lock(&Mutex);
    while (!Stopping) {
        TickDone = false;
        // The tick runs on the user-interface thread. The thread object lives there too, so a tick
        // still queued when the thread object goes is dropped rather than run on a dead window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                bool stopping = false;
                {
                    QMutexLocker state(&Mutex);
                    stopping = Stopping;
                }
                if (!stopping) Target->RefreshTick();
                {
                    QMutexLocker done(&Mutex);
                    TickDone = true;
                }
                Wake.wakeAll();
            },
            Qt::QueuedConnection);
        // Waiting for the tick without blocking the user-interface thread's own shutdown: Stop()
        // wakes this wait as well.
        while (!TickDone && !Stopping) Wake.wait(&Mutex);
        QDeadlineTimer deadline(Interval);
        while (!Stopping && !deadline.hasExpired()) Wake.wait(&Mutex, deadline);
    }
}

} // namespace cubrix

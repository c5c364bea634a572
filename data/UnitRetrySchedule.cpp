/*
 * Counts refresh ticks down to the next request, lengthening the wait with each unanswered request
 * and restoring the given period on an answer.
 */
#include "UnitRetrySchedule.h"

#include <algorithm>

namespace cubrix {

bool TRetrySchedule::Due() {
    if (Countdown > 1) {
        --Countdown;
        return false;
    }
    Countdown = 0;
    return true;
}

void TRetrySchedule::Answered(int periodTicks) {
    FailuresInRow = 0;
    Countdown = std::max(periodTicks, 1);
}

void TRetrySchedule::Unanswered() {
    // Failures past the third reuse the last wait: 0→1, 1→2, 2→4, then 6 ticks.
    const int step = std::min<int>(FailuresInRow, int(RetryTicks.size()) - 1);
    Countdown = RetryTicks[step];
    ++FailuresInRow;
}

} // namespace cubrix

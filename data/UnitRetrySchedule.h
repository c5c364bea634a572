// TRetrySchedule: when the next background request is due, counted in refresh ticks (5 seconds
// each). A request that got no answer is tried again after a growing wait (5, 10, 20, then every
// 30 seconds), so a server that is down is not hammered; the first answer restores the normal pace.
#pragma once

#include <array>

namespace cubrix {

class TRetrySchedule {
  public:
    // Waits after the 1st, 2nd, 3rd and every later failure in a row, in ticks.
    static constexpr std::array<int, 4> RetryTicks{1, 2, 4, 6};

    // Called once per tick: true when a request is due now.
    bool Due();
    // An answer arrived; the next request comes after `periodTicks` ticks.
    void Answered(int periodTicks);
    // No answer: the next request comes after the next wait of RetryTicks.
    void Unanswered();
    // The next tick sends (something new to send, another kind of request).
    void Now() { Countdown = 0; }
    // Requests in a row that got no answer.
    int Failures() const { return FailuresInRow; }

  private:
    int Countdown = 0;
    int FailuresInRow = 0;
};

} // namespace cubrix

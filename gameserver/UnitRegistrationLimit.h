#pragma once
// Registrations allowed per address and hour: each one costs a slow password hash and a row, so one
// address cannot flood the server with new players. Addresses are held in a bounded table.
#include "UnitLruTable.h"

#include <chrono>
#include <mutex>
#include <string>

namespace cubrix::server {

class TRegistrationLimit {
  public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::hours Window{1};

    TRegistrationLimit(unsigned perHour, std::size_t capacity = 100000)
        : PerHour(perHour), Counts(capacity) {}
    // True, and counted, when `addressKey` (see AddressKey) has registered fewer than PerHour times in the
    // current hour; false otherwise.
    bool Admit(const std::string& addressKey, TClock::time_point now);

  private:
    struct TCount {
        unsigned Registrations = 0;
        TClock::time_point Since;
    };
    unsigned PerHour;
    std::mutex Mutex;
    TLruTable<TCount> Counts;
};

} // namespace cubrix::server

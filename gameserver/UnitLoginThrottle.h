#pragma once
// Slows down guessing: after a number of failed logins from one address or for one e-mail, each further
// attempt with that address or e-mail is given its own time slot, spaced further apart with every failure,
// so parallel connections gain nothing. Slots are served by waiting, never by holding a worker thread.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cubrix::server {

class TLoginThrottle {
  public:
    using TClock = std::chrono::steady_clock;
    explicit TLoginThrottle(unsigned freeAttempts) : FreeAttempts(freeAttempts) {}
    // How long the attempt must wait before it is checked; reserves its slot.
    std::chrono::milliseconds Reserve(const std::string& address, const std::string& email,
                                      TClock::time_point now);
    void Failed(const std::string& address, const std::string& email, TClock::time_point now);
    void Succeeded(const std::string& email);

    static constexpr std::chrono::minutes Window{15};
    static constexpr std::chrono::seconds MaxPenalty{30};

  private:
    struct TEntry {
        unsigned Failures = 0;
        TClock::time_point LastFailure;
        TClock::time_point NextSlot;
    };
    TClock::duration Penalty(const TEntry& e) const;
    TClock::duration ReserveKey(const std::string& key, TClock::time_point now);
    void Prune(TClock::time_point now);
    unsigned FreeAttempts;
    std::mutex Mutex;
    std::unordered_map<std::string, TEntry> Entries;
    TClock::time_point LastPrune;
};

} // namespace cubrix::server

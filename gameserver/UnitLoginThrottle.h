#pragma once
// Slows down password guessing without letting anyone lock others out. Failed logins are counted per
// (address, e-mail) pair and, more gently, per e-mail. Once a count is past its free attempts, further
// attempts of that pair or e-mail are refused at once (not checked) until a pause has passed that doubles
// with every failure. The e-mail count never applies from an address where that player has logged in
// successfully, so failures elsewhere never refuse a player's correct password at home; a success clears
// its pair's count. Keys are keyed hashes of the address and of the e-mail (capped at 254 bytes), held in
// bounded tables, so a flood of invented e-mails costs a fixed amount of memory.
#include "UnitLruTable.h"

#include <chrono>
#include <mutex>
#include <string>

namespace cubrix::server {

class TLoginThrottle {
  public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::size_t DefaultCapacity = 100000;

    explicit TLoginThrottle(unsigned freeAttempts, std::size_t capacity = DefaultCapacity);
    // False: too many recent failures, refuse the attempt without checking the password.
    bool Admit(const std::string& address, const std::string& email, TClock::time_point now);
    void Failed(const std::string& address, const std::string& email, TClock::time_point now);
    void Succeeded(const std::string& address, const std::string& email, TClock::time_point now);
    std::size_t Entries();

    static constexpr std::chrono::minutes Window{15};        // failures older than this are forgotten
    static constexpr std::chrono::seconds PairMaxPause{60};  // longest pause of an (address, e-mail) pair
    static constexpr std::chrono::seconds EmailMaxPause{15}; // longest pause of an e-mail from anywhere
    static constexpr unsigned EmailFreeFactor = 4; // an e-mail has this many times the free attempts
    static constexpr std::chrono::hours KnownPairLifetime{24 * 30};
    static constexpr std::size_t MaxEmailBytes = 254;

  private:
    struct TCount {
        unsigned Failures = 0;
        TClock::time_point LastFailure;
        TClock::time_point NextAllowed;
    };
    struct TKnown {
        TClock::time_point Since;
    };
    bool AdmitCount(TLruTable<TCount>& table, const std::string& key, unsigned free,
                    TClock::duration maxPause, TClock::time_point now);
    static void Count(TLruTable<TCount>& table, const std::string& key, TClock::time_point now);
    std::string Key(const std::string& address, const std::string& email) const;
    void Prune(TClock::time_point now);

    unsigned FreeAttempts;
    unsigned char HashKey[16];
    std::mutex Mutex;
    TLruTable<TCount> Pairs, Emails;
    TLruTable<TKnown> KnownPairs;
    TClock::time_point LastPrune;
};

} // namespace cubrix::server

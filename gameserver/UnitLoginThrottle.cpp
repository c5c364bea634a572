#include "UnitLoginThrottle.h"

#include <algorithm>

namespace cubrix::server {

TLoginThrottle::TClock::duration TLoginThrottle::Penalty(const TEntry& e) const {
    if (e.Failures < FreeAttempts) return TClock::duration::zero();
    const unsigned doublings = std::min(e.Failures - FreeAttempts, 5u);
    return std::min<TClock::duration>(std::chrono::seconds(1u << doublings), MaxPenalty);
}

TLoginThrottle::TClock::duration TLoginThrottle::ReserveKey(const std::string& key, TClock::time_point now) {
    auto it = Entries.find(key);
    if (it == Entries.end()) return TClock::duration::zero();
    TEntry& e = it->second;
    if (now - e.LastFailure > Window) {
        Entries.erase(it);
        return TClock::duration::zero();
    }
    const TClock::duration penalty = Penalty(e);
    if (penalty == TClock::duration::zero()) return penalty;
    const TClock::time_point slot = std::max(now, e.NextSlot);
    e.NextSlot = slot + penalty;
    return slot - now;
}

std::chrono::milliseconds TLoginThrottle::Reserve(const std::string& address, const std::string& email,
                                                  TClock::time_point now) {
    std::lock_guard lock(Mutex);
    Prune(now);
    const auto wait = std::max(ReserveKey("a:" + address, now), ReserveKey("e:" + email, now));
    return std::chrono::ceil<std::chrono::milliseconds>(wait);
}

void TLoginThrottle::Failed(const std::string& address, const std::string& email, TClock::time_point now) {
    std::lock_guard lock(Mutex);
    for (const std::string& key : {"a:" + address, "e:" + email}) {
        TEntry& e = Entries[key];
        if (e.Failures > 0 && now - e.LastFailure > Window) e = TEntry{};
        ++e.Failures;
        e.LastFailure = now;
    }
}

void TLoginThrottle::Succeeded(const std::string& email) {
    std::lock_guard lock(Mutex);
    Entries.erase("e:" + email); // the address keeps its count: a good login must not reset an attacker's
}

void TLoginThrottle::Prune(TClock::time_point now) {
    if (now - LastPrune < std::chrono::minutes(1)) return;
    LastPrune = now;
    std::erase_if(Entries, [&](const auto& item) { return now - item.second.LastFailure > Window; });
}

} // namespace cubrix::server

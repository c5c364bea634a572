/*
 * Counts registrations per address in one-hour windows opened by the first registration, and
 * prunes expired entries on every call.
 */
#include "UnitRegistrationLimit.h"

namespace cubrix::server {

bool TRegistrationLimit::Admit(const std::string& addressKey, TClock::time_point now) {
    std::lock_guard lock(Mutex);
    Counts.DropStale([&](const TCount& c) { return now - c.Since >= Window; });
    TCount& count = Counts.Touch(addressKey);
    // A new entry or an expired window restarts at now with zero registrations.
    if (count.Registrations == 0 || now - count.Since >= Window) count = TCount{0, now};
    if (count.Registrations >= PerHour) return false;
    ++count.Registrations;
    return true;
}

} // namespace cubrix::server

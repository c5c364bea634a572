/*
 * Counts open connections under one mutex, in total and per address key. Admit hands out a ticket
 * that calls Release from its destructor, so each admitted connection is counted exactly as long
 * as its ticket lives.
 */
#include "UnitConnectionLimits.h"

#include <algorithm>

namespace cubrix::server {

TConnectionLimits::TTicket::~TTicket() {
    Owner.Release(Key);
}

std::unique_ptr<TConnectionLimits::TTicket> TConnectionLimits::Admit(const std::string& addressKey) {
    std::lock_guard lock(Mutex);
    // The total is checked first, so a refusal for the total leaves the per-key counts untouched.
    if (Count >= Total) return nullptr;
    if (!addressKey.empty()) {
        std::size_t& mine = PerKey[addressKey];
        if (mine >= PerAddress) return nullptr;
        ++mine;
    }
    ++Count;
    return std::unique_ptr<TTicket>(new TTicket(*this, addressKey));
}

void TConnectionLimits::Release(const std::string& key) {
    std::lock_guard lock(Mutex);
    --Count;
    if (key.empty()) return;
    auto it = PerKey.find(key);
    // A key is erased when its count reaches zero, so the map only holds addresses with open
    // connections.
    if (it != PerKey.end() && --it->second == 0) PerKey.erase(it);
}

std::size_t TConnectionLimits::Open() {
    std::lock_guard lock(Mutex);
    return Count;
}

std::size_t DefaultConnectionCap(std::size_t descriptorLimit, unsigned workers) {
    // With 8 workers the reserve is 96: a limit of 1024 gives 928, while a limit of 150 (not above
    // 192) gives 75.
    const std::size_t Reserve = 64 + 4 * std::size_t{workers}; // an SQLite connection holds up to three files
    return descriptorLimit > 2 * Reserve ? descriptorLimit - Reserve
                                         : std::max<std::size_t>(descriptorLimit / 2, 1);
}

} // namespace cubrix::server

/*
 * Tracks waiters per game under one mutex, with lock-free version counters per bucket of games.
 * Park checks the bucket's version under the lock. Wake raises that version before taking the
 * lock, so a waiter either parks in time to be found or is refused with 0. Woken callbacks run
 * after the lock is released; Leave removes a waiter by its ticket.
 */
#include "UnitGameWaiters.h"

#include <algorithm>

namespace cubrix::server {

std::uint64_t TGameWaiters::Version(std::int64_t game) const {
    return Versions[BucketOf(game)].load();
}

std::uint64_t TGameWaiters::Park(std::int64_t game, std::uint64_t version, TWake wake) {
    std::lock_guard lock(Mutex);
    // Wake raises the version before it takes the lock: either this sees the new version, or Wake finds
    // the waiter below.
    if (Versions[BucketOf(game)].load() != version) return 0;
    // NextTicket starts at 1, so a returned 0 can only mean "not parked".
    const std::uint64_t ticket = NextTicket++;
    Waiters[game].push_back({ticket, std::move(wake)});
    ++Count;
    return ticket;
}

bool TGameWaiters::Leave(std::int64_t game, std::uint64_t ticket) {
    std::lock_guard lock(Mutex);
    auto it = Waiters.find(game);
    if (it == Waiters.end()) return false;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [&](const TWaiter& w) { return w.Ticket == ticket; });
    if (found == list.end()) return false;
    *found = std::move(list.back());
    list.pop_back();
    --Count;
    if (list.empty()) Waiters.erase(it);
    return true;
}

void TGameWaiters::Wake(std::int64_t game) {
    ++Versions[BucketOf(game)];
    std::vector<TWaiter> woken;
    {
        std::lock_guard lock(Mutex);
        auto it = Waiters.find(game);
        if (it == Waiters.end()) return;
        woken = std::move(it->second);
        Waiters.erase(it);
        Count -= woken.size();
    }
    for (TWaiter& w : woken) w.Wake(); // outside the lock: a waker may park again at once
}

void TGameWaiters::WakeAll() {
    // Every bucket is raised, so a Park with any version read before this returns 0.
    for (auto& version : Versions) ++version;
    std::unordered_map<std::int64_t, std::vector<TWaiter>> woken;
    {
        std::lock_guard lock(Mutex);
        woken.swap(Waiters);
        Count = 0;
    }
    for (auto& [game, list] : woken)
        for (TWaiter& w : list) w.Wake();
}

std::size_t TGameWaiters::Waiting() const {
    std::lock_guard lock(Mutex);
    return Count;
}

} // namespace cubrix::server

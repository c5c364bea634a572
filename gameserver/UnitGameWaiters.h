#pragma once
// Requests waiting for a game to change (action 34), parked in the network threads' event loop: an entry
// here, a timer and a watch on the socket; no thread and no database work until the game changes. A store
// wakes the waiters of its game in this process; other servers on the same PostgreSQL database hear of it
// through TChangeListener and wake theirs.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace cubrix::server {

class TGameWaiters {
  public:
    using TWake = std::function<void()>;

    // A number that changes whenever the game may have changed. Read it before reading the game: a change
    // that lands between the read and Park is then not missed.
    std::uint64_t Version(std::int64_t game) const;
    // Parks a waiter until the game changes; `wake` then runs once, on the thread that reports the change
    // (it must only hand the work on). Returns the ticket for Leave, or 0 without parking when the game
    // changed since `version`.
    std::uint64_t Park(std::int64_t game, std::uint64_t version, TWake wake);
    // Takes back a waiter that timed out or whose client left. False when it was woken already.
    bool Leave(std::int64_t game, std::uint64_t ticket);
    // The game changed: its waiters are woken.
    void Wake(std::int64_t game);
    // Changes may have been missed (the listening connection was lost): every waiter looks again.
    void WakeAll();
    std::size_t Waiting() const;

  private:
    // Versions are kept per bucket of games, in fixed memory; two games that share a bucket only cost a
    // waiter a second look at its game.
    static constexpr std::size_t Buckets = 4096;
    static std::size_t BucketOf(std::int64_t game) { return static_cast<std::size_t>(game) % Buckets; }
    std::array<std::atomic<std::uint64_t>, Buckets> Versions{};

    struct TWaiter {
        std::uint64_t Ticket;
        TWake Wake;
    };
    mutable std::mutex Mutex;
    std::unordered_map<std::int64_t, std::vector<TWaiter>> Waiters;
    std::uint64_t NextTicket = 1;
    std::size_t Count = 0;
};

} // namespace cubrix::server

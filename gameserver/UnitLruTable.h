#pragma once
// A table of at most Capacity entries that forgets the least recently touched one when a new key arrives,
// so that no stream of distinct keys (e-mails, addresses) can make the server's memory grow without end.
// Not thread-safe: its owner holds the lock.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace cubrix::server {

template <typename TValue> class TLruTable {
  public:
    explicit TLruTable(std::size_t capacity) : Capacity(capacity < 1 ? 1 : capacity) {}

    // The entry of `key`, or nullptr; a found entry becomes the most recent one.
    TValue* Find(const std::string& key) {
        auto it = Index.find(key);
        if (it == Index.end()) return nullptr;
        Order.splice(Order.begin(), Order, it->second);
        return &it->second->second;
    }
    // The entry of `key`, created (evicting the least recent entry when full) when missing.
    TValue& Touch(const std::string& key) {
        if (TValue* found = Find(key)) return *found;
        if (Index.size() >= Capacity) {
            Index.erase(Order.back().first);
            Order.pop_back();
        }
        Order.emplace_front(key, TValue{});
        Index.emplace(key, Order.begin());
        return Order.front().second;
    }
    void Erase(const std::string& key) {
        auto it = Index.find(key);
        if (it == Index.end()) return;
        Order.erase(it->second);
        Index.erase(it);
    }
    // Drops entries from the least recent end while `stale` says so.
    template <typename TStale> void DropStale(TStale stale) {
        while (!Order.empty() && stale(Order.back().second)) {
            Index.erase(Order.back().first);
            Order.pop_back();
        }
    }
    std::size_t Size() const { return Index.size(); }

  private:
    using TOrder = std::list<std::pair<std::string, TValue>>;
    std::size_t Capacity;
    TOrder Order;
    std::unordered_map<std::string, typename TOrder::iterator> Index;
};

} // namespace cubrix::server

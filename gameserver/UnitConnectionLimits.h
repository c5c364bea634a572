#pragma once
// Caps on open connections, in total and per address, so that idle connections from one place cannot use
// up the server's file descriptors. A connection over the caps is closed as soon as it is accepted.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cubrix::server {

class TConnectionLimits {
  public:
    TConnectionLimits(std::size_t total, std::size_t perAddress) : Total(total), PerAddress(perAddress) {}

    // Held by an admitted connection; gives its place back when destroyed.
    class TTicket {
      public:
        ~TTicket();
        TTicket(const TTicket&) = delete;
        TTicket& operator=(const TTicket&) = delete;

      private:
        friend class TConnectionLimits;
        TTicket(TConnectionLimits& owner, std::string key) : Owner(owner), Key(std::move(key)) {}
        TConnectionLimits& Owner;
        std::string Key; // empty: not counted per address (a trusted proxy)
    };

    // A ticket when the connection may stay, nullptr when it must be closed. `addressKey` empty: counted
    // in the total only (connections of a trusted proxy carry many players).
    std::unique_ptr<TTicket> Admit(const std::string& addressKey);
    std::size_t Open();

  private:
    void Release(const std::string& key);
    std::size_t Total, PerAddress;
    std::mutex Mutex;
    std::size_t Count = 0;
    std::unordered_map<std::string, std::size_t> PerKey;
};

// The total cap when none is configured: the descriptor limit less room for the workers' database
// connections, the log and the listening socket.
std::size_t DefaultConnectionCap(std::size_t descriptorLimit, unsigned workers);

} // namespace cubrix::server

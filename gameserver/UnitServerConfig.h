#pragma once
// The server's configuration: an INI file whose every key has a built-in default.
#include "UnitProtocolDefaults.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace cubrix::server {

struct TServerConfig {
    std::string ListenAddress = "127.0.0.1";
    std::uint16_t ListenPort = 8080; // 0 picks a free port (reported on start)
    std::string Database;            // SQLite file path or PostgreSQL connection string
    std::string DataDir;             // holds the default SQLite database; relative paths resolve here
    unsigned IoThreads = 2;
    unsigned Workers = 8; // request workers, each with its own database connection
    unsigned IdleTimeoutSeconds = 60;
    std::size_t BodyLimit = 64 * 1024;
    std::string RequestLog = "-";   // "-" standard error, "off", or a file path
    std::string TrustedProxies;     // addresses and ranges whose X-Forwarded-For is believed
    std::size_t MaxConnections = 0; // open connections in all; 0: from the descriptor limit
    std::size_t MaxConnectionsPerAddress = 256;
    std::size_t RatingRows = 1000;  // rows of the rating answer, the asking player's own row among them
    unsigned WaitSeconds = 25;      // longest wait of action 34 before it answers that nothing changed
    unsigned long long HashOps = 2; // Argon2id passes (libsodium's interactive level)
    std::size_t HashMemoryKib = 64 * 1024; // Argon2id memory
    unsigned LoginAttempts = 5;        // failed logins of an address and e-mail before attempts are refused
    unsigned RegistrationsPerHour = 5; // per address
    unsigned HashThreads = 1;          // threads that hash the passwords of new players
    unsigned MoveTimeoutDays = 0;      // days without a store after which the side to move resigns; 0 never
    protocol::TProtocolSettings Protocol = protocol::DefaultProtocolSettings();

    // The SQLite path or PostgreSQL string to open, with the default and relative paths resolved.
    std::string DatabaseLocation() const;
};

class TConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the file; an unknown section or key, or a value out of range, is an error naming the line.
TServerConfig LoadServerConfig(const std::string& path);
// The built-in configuration (no file given).
TServerConfig DefaultServerConfig();
// Applies the INI text (used by LoadServerConfig; `origin` names the source in errors).
void ApplyConfigText(TServerConfig& config, const std::string& text, const std::string& origin);

} // namespace cubrix::server

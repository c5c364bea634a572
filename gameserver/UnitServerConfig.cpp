/*
 * Builds the server configuration from defaults plus an INI-style text of [section] lines and key
 * = value lines, checking each key's name and each value's range, and works out where the database
 * lives. LoadServerConfig reads the file and passes its text to ApplyConfigText. That function
 * overwrites only the keys present, so a later line for the same key wins, and it validates the
 * protocol settings once all lines are read. Every problem is a TConfigError naming the origin and
 * the line.
 */
#include "UnitServerConfig.h"

#include "UnitClientAddress.h"
#include "UnitDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cubrix::server {

namespace {

// Only space, tab, CR and LF are trimmed; an all-blank line becomes empty.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

unsigned long long ParseUnsigned(const std::string& value, unsigned long long min, unsigned long long max,
                                 const std::string& where) {
    std::size_t used = 0;
    unsigned long long n = 0;
    try {
        // std::stoull would accept a minus sign and wrap the number to a huge value, so a leading
        // '-' is refused before converting.
        if (value.empty() || value[0] == '-') throw std::invalid_argument("negative");
        n = std::stoull(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // used stays 0 after any conversion error and must cover the whole value, so "12abc" fails; a
    // port of "70000" fails the 0 to 65535 range.
    if (used == 0 || used != value.size() || n < min || n > max)
        throw TConfigError(where + ": expected a whole number from " + std::to_string(min) + " to " +
                           std::to_string(max) + ", got \"" + value + "\"");
    return n;
}

void ParseListen(TServerConfig& c, const std::string& value, const std::string& where) {
    // The split is at the last colon, so "[::1]:8080" gives the address "[::1]", unbracketed to
    // "::1", and the port 8080. A leading colon means no address and is refused.
    const auto colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) throw TConfigError(where + ": listen must be address:port");
    std::string address = value.substr(0, colon);
    if (address.size() > 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    c.ListenAddress = address;
    c.ListenPort = static_cast<std::uint16_t>(ParseUnsigned(value.substr(colon + 1), 0, 65535, where));
}

std::string DefaultDataDir() {
    // XDG_DATA_HOME wins over HOME; with neither set, the directory is relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/cubrix-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/cubrix-server";
    return "cubrix-server-data";
}

} // namespace

TServerConfig DefaultServerConfig() {
    TServerConfig c;
    c.DataDir = DefaultDataDir();
    return c;
}

std::string TServerConfig::DatabaseLocation() const {
    // A PostgreSQL location is returned unchanged. A relative file path is placed under DataDir,
    // so "games.db" with DataDir "/srv/cx" gives "/srv/cx/games.db"; an absolute path is kept as
    // it is.
    if (IsPostgresLocation(Database)) return Database;
    std::filesystem::path path = Database.empty() ? "cubrix-server.db" : Database;
    if (path.is_relative()) path = std::filesystem::path(DataDir) / path;
    return path.string();
}

void ApplyConfigText(TServerConfig& c, const std::string& text, const std::string& origin) {
    std::istringstream in(text);
    std::string line, section;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = origin + ":" + std::to_string(number);
        line = Trim(line);
        // Comments are recognised only at the start of a line; a ';' or '#' after a value stays
        // part of the value.
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') throw TConfigError(where + ": unterminated section name");
            section = Trim(line.substr(1, line.size() - 2));
            if (section != "server" && section != "protocol" && section != "security" && section != "games")
                throw TConfigError(where + ": unknown section [" + section + "]");
            continue;
        }
        // The split is at the first '=', so a value may itself contain '='.
        const auto eq = line.find('=');
        if (eq == std::string::npos) throw TConfigError(where + ": expected key = value");
        const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        // Keys before any section get a name such as ".key", which matches nothing and is reported
        // as outside a section.
        const std::string name = section + "." + key;
        if (name == "server.listen")
            ParseListen(c, value, where);
        else if (name == "server.database")
            c.Database = value;
        else if (name == "server.data_dir")
            c.DataDir = value;
        else if (name == "server.io_threads")
            c.IoThreads = static_cast<unsigned>(ParseUnsigned(value, 1, 64, where));
        else if (name == "server.workers")
            c.Workers = static_cast<unsigned>(ParseUnsigned(value, 1, 256, where));
        else if (name == "server.idle_timeout")
            c.IdleTimeoutSeconds = static_cast<unsigned>(ParseUnsigned(value, 1, 3600, where));
        else if (name == "server.body_limit")
            c.BodyLimit = ParseUnsigned(value, 1024, 16 * 1024 * 1024, where);
        else if (name == "server.request_log")
            c.RequestLog = value;
        else if (name == "server.trusted_proxies") {
            try {
                // The list is parsed only to reject a malformed one; the text itself is what gets
                // stored.
                TAddressList::Parse(value);
            } catch (const std::invalid_argument& error) {
                throw TConfigError(where + ": trusted_proxies: " + error.what());
            }
            c.TrustedProxies = value;
        } else if (name == "server.max_connections")
            c.MaxConnections = ParseUnsigned(value, 0, 10000000, where);
        else if (name == "server.max_connections_per_address")
            c.MaxConnectionsPerAddress = ParseUnsigned(value, 1, 10000000, where);
        else if (name == "server.wait_seconds")
            c.WaitSeconds = static_cast<unsigned>(ParseUnsigned(value, 1, 3600, where));
        else if (name == "server.rating_rows")
            c.RatingRows = ParseUnsigned(value, 1, 1000000, where);
        else if (name == "protocol.key")
            c.Protocol.Key = value;
        else if (name == "protocol.vector")
            c.Protocol.Vector = value;
        else if (name == "protocol.seed")
            c.Protocol.Seed = value;
        else if (name == "protocol.mask")
            c.Protocol.Mask = static_cast<unsigned char>(ParseUnsigned(value, 0, 255, where));
        else if (name == "protocol.offset") {
            try {
                std::size_t used = 0;
                c.Protocol.Offset = std::stoi(value, &used);
                // std::stoi allows a negative offset but would silently stop at trailing text, so
                // an unconsumed remainder is refused. Out-of-range numbers throw and end up as the
                // same error.
                if (used != value.size()) throw std::invalid_argument("trailing text");
            } catch (const std::exception&) {
                throw TConfigError(where + ": offset must be an integer");
            }
        } else if (name == "security.hash_ops")
            c.HashOps = ParseUnsigned(value, 1, 100, where);
        else if (name == "security.hash_memory_kib")
            c.HashMemoryKib = ParseUnsigned(value, 8, 4 * 1024 * 1024, where);
        else if (name == "security.login_attempts")
            c.LoginAttempts = static_cast<unsigned>(ParseUnsigned(value, 1, 1000, where));
        else if (name == "security.registrations_per_hour")
            c.RegistrationsPerHour = static_cast<unsigned>(ParseUnsigned(value, 1, 1000000, where));
        else if (name == "security.hash_threads")
            c.HashThreads = static_cast<unsigned>(ParseUnsigned(value, 1, 64, where));
        else if (name == "games.move_timeout_days")
            c.MoveTimeoutDays = static_cast<unsigned>(ParseUnsigned(value, 0, 3650, where));
        else
            throw TConfigError(where + ": unknown key \"" + key + "\"" +
                               (section.empty() ? " outside a section" : " in [" + section + "]"));
    }
    // This check runs after the whole text is read, so the protocol keys may appear in any order
    // and their defaults are checked too.
    if (std::string problem = protocol::ValidateProtocolSettings(c.Protocol); !problem.empty())
        throw TConfigError(origin + ": [protocol] " + problem);
}

TServerConfig LoadServerConfig(const std::string& path) {
    // Binary mode keeps CR characters, which Trim then removes from each line.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw TConfigError("cannot read the configuration file " + path);
    std::ostringstream text;
    text << file.rdbuf();
    // Starting from the defaults keeps every key the file leaves out at its default value.
    TServerConfig c = DefaultServerConfig();
    ApplyConfigText(c, text.str(), path);
    return c;
}

} // namespace cubrix::server

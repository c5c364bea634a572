// cubrix-server: the Cubrix game server.
//   cubrix-server [--config FILE]                                   serve until SIGTERM
//   cubrix-server [--config FILE] message (--to EMAIL | --all) TITLE TEXT
//   cubrix-server [--config FILE] block EMAIL | unblock EMAIL
//   cubrix-server [--config FILE] end GAME_ID | games --stalled DAYS
#include "UnitChangeListener.h"
#include "UnitConnectionLimits.h"
#include "UnitDatabase.h"
#include "UnitDates.h"
#include "UnitEmail.h"
#include "UnitGameService.h"
#include "UnitHttpServer.h"
#include "UnitMessages.h"
#include "UnitRequestLog.h"
#include "UnitSchema.h"
#include "UnitServerConfig.h"
#include "UnitStalledGames.h"

#include <sys/resource.h>

#include <climits>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

using namespace cubrix::server;

namespace {

// Printed to standard output for --help. For wrong arguments it goes to standard error with exit
// code 2.
constexpr const char* Usage = "usage: cubrix-server [--config FILE]\n"
                              "       cubrix-server [--config FILE] message (--to EMAIL | --all) TITLE TEXT\n"
                              "       cubrix-server [--config FILE] block EMAIL\n"
                              "       cubrix-server [--config FILE] unblock EMAIL\n"
                              "       cubrix-server [--config FILE] end GAME_ID\n"
                              "       cubrix-server [--config FILE] games --stalled DAYS\n";
// How often a serving server looks for stalled games.
constexpr std::chrono::hours StalledGamesInterval{1};

// Thousands of keep-alive connections need as many descriptors as the system allows this process.
// Returns the limit in force afterwards.
std::size_t RaiseDescriptorLimit() {
    rlimit limit{};
    // If the limit cannot be read, 1024 is assumed.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        // Without privilege only the soft limit can be raised, and only up to the hard one.
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (raised.rlim_cur == RLIM_INFINITY) raised.rlim_cur = 1 << 20; // the kernel's usual nr_open
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    // If setrlimit fails, the unchanged soft limit is returned. An unlimited limit counts as
    // 1048576.
    return limit.rlim_cur == RLIM_INFINITY ? std::size_t{1} << 20 : static_cast<std::size_t>(limit.rlim_cur);
}

std::unique_ptr<TDbConnection> OpenMigrated(const TServerConfig& config) {
    const std::string location = config.DatabaseLocation();
    // For SQLite the database file's folder is created first, since opening the database creates
    // the file but not its folders. A PostgreSQL string has no folder.
    if (!IsPostgresLocation(location)) {
        const auto folder = std::filesystem::path(location).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder);
    }
    auto db = OpenDatabase(location);
    MigrateSchema(*db);
    return db;
}

int Serve(TServerConfig config) {
    TRequestLog log(config.RequestLog);
    // The connection is dropped at once: it only brings the schema up to date before the pool
    // opens its connections.
    OpenMigrated(config);
    const std::size_t descriptors = RaiseDescriptorLimit();
    // With the defaults, 8 workers plus 1 hash thread pass 9 alongside the descriptor count.
    const std::size_t cap = DefaultConnectionCap(descriptors, config.Workers + config.HashThreads);
    // MaxConnections 0 takes the cap without a log line. A configured value above the cap is
    // lowered and logged, and one at or below it stays.
    if (config.MaxConnections == 0 || config.MaxConnections > cap) {
        if (config.MaxConnections > cap)
            log.Info("max_connections lowered to " + std::to_string(cap) + " (descriptor limit " +
                     std::to_string(descriptors) + ")");
        config.MaxConnections = cap;
    }
    TDbPool pool(config.DatabaseLocation(), config.Workers);
    TGameWaiters waiters;
    TGameService service(pool, config, waiters);
    THttpServer server(config, service, log);
    const bool postgres = IsPostgresLocation(config.DatabaseLocation());
    // Declared after the server, the listener and the sweeper are destroyed first once Run
    // returns. The listener goes before the waiters it wakes.
    std::unique_ptr<TChangeListener> listener;
    if (postgres) // stores through other servers on the same database wake this server's waiters
        listener = std::make_unique<TChangeListener>(config.DatabaseLocation(), waiters,
                                                     [&log](const std::string& note) { log.Info(note); });
    std::unique_ptr<TStalledGamesSweeper> sweeper;
    if (config.MoveTimeoutDays > 0)
        sweeper = std::make_unique<TStalledGamesSweeper>(config.DatabaseLocation(), config.MoveTimeoutDays,
                                                         StalledGamesInterval,
                                                         [&log](const std::string& note) { log.Info(note); });
    // The first line on standard output names the bound port (tests and scripts may listen on port 0).
    std::cout << "cubrix-server listening on " << config.ListenAddress << ":" << server.Port() << std::endl;
    log.Info("listening on " + config.ListenAddress + ":" + std::to_string(server.Port()) + ", database " +
             (postgres ? std::string("PostgreSQL") : config.DatabaseLocation()));
    // Blocks until the server stops.
    server.Run();
    log.Info("stopped");
    return 0;
}

int Message(const TServerConfig& config, const std::vector<std::string>& args) {
    // message --to EMAIL TITLE TEXT | message --all TITLE TEXT
    std::string email;
    // args[0] is the command word itself, so the options start at args[1].
    std::size_t next = 1;
    // --to needs exactly five words and --all exactly four.
    if (args.size() == 5 && args[1] == "--to") {
        email = args[2];
        next = 3;
    } else if (args.size() == 4 && args[1] == "--all") {
        next = 2;
    } else {
        std::cerr << Usage;
        return 2;
    }
    const std::string& title = args[next];
    const std::string& text = args[next + 1];
    if (title.empty() || text.empty()) {
        std::cerr << "cubrix-server: the title and the text must not be empty\n";
        return 2;
    }
    if (!ValidUtf8(title) || !ValidUtf8(text)) {
        std::cerr << "cubrix-server: the title and the text must be UTF-8\n";
        return 2;
    }
    // Every check comes before the database is opened, so a rejected message changes nothing.
    auto db = OpenMigrated(config);
    const std::size_t count = PostAdminMessage(*db, email, title, text);
    // A count of 0 is a failure only with --to. For --all, the empty address goes to
    // PostAdminMessage and whatever count it returns is reported.
    if (!email.empty() && count == 0) {
        std::cerr << "cubrix-server: no player with the e-mail " << email << "\n";
        return 1;
    }
    std::cout << "message written to " << count << (count == 1 ? " player" : " players") << "\n";
    return 0;
}

int Block(const TServerConfig& config, const std::vector<std::string>& args, bool blocked) {
    if (args.size() != 2) {
        std::cerr << Usage;
        return 2;
    }
    auto db = OpenMigrated(config);
    // The e-mail is matched through EmailKey on email_key. RETURNING yields one row per updated
    // player, so no row means no such player.
    TDbRows rows = db->Query("UPDATE players SET blocked = ? WHERE email_key = ? RETURNING id",
                             {std::int64_t{blocked ? 1 : 0}, EmailKey(args[1])});
    if (rows.empty()) {
        std::cerr << "cubrix-server: no player with the e-mail " << args[1] << "\n";
        return 1;
    }
    std::cout << "player " << args[1] << (blocked ? " blocked\n" : " unblocked\n");
    return 0;
}

// A whole number from the command line; nothing for anything else.
std::optional<std::int64_t> WholeNumber(const std::string& text, std::int64_t max) {
    // At most 18 digits stays below the 19-digit INT64_MAX, so std::stoll cannot overflow. Signs,
    // spaces and an empty string are refused.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t n = std::stoll(text);
    if (n > max) return std::nullopt;
    return n;
}

int EndGame(const TServerConfig& config, const std::vector<std::string>& args) {
    const auto id = args.size() == 2 ? WholeNumber(args[1], INT64_MAX) : std::nullopt;
    // An id of zero is a usage error, like a missing or malformed one.
    if (!id || *id == 0) {
        std::cerr << Usage;
        return 2;
    }
    auto db = OpenMigrated(config);
    int side = 0;
    // On success ResignSideToMove fills `side`. A refusal is printed and the program exits with 1.
    if (auto refusal = game_actions::ResignSideToMove(*db, *id, side)) {
        std::cerr << "cubrix-server: game " << *id << " not ended: " << *refusal << "\n";
        return 1;
    }
    // Indexed by the side value, 2 to 5.
    static const char* const names[6] = {"", "", "White", "Black", "Yellow", "Brown"};
    std::cout << "game " << *id << ": " << names[side] << " resigned\n";
    return 0;
}

int ListStalled(const TServerConfig& config, const std::vector<std::string>& args) {
    // At most 36500 days, so the value fits the unsigned cast and its seconds fit the cutoff.
    const auto days = args.size() == 3 && args[1] == "--stalled" ? WholeNumber(args[2], 36500) : std::nullopt;
    if (!days) {
        std::cerr << Usage;
        return 2;
    }
    auto db = OpenMigrated(config);
    static const char* const names[6] = {"", "", "White", "Black", "Yellow", "Brown"};
    // Listed oldest first, as ListStalledGames orders them.
    for (const TStalledGame& game : ListStalledGames(*db, static_cast<unsigned>(*days), NowSeconds()))
        std::cout << game.Id << " " << names[game.SideToMove] << " to move since "
                  << FormatDateTime(game.LastStore) << "  " << game.Title << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string configPath;
    // --config is recognised only as the first two words, before the command.
    if (args.size() >= 2 && args[0] == "--config") {
        configPath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    // --help is looked for only after --config has been taken off.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage;
        return 0;
    }
    // Configuration, database and any other exceptions end the program with exit code 1 and the
    // message on standard error.
    try {
        const TServerConfig config =
            configPath.empty() ? DefaultServerConfig() : LoadServerConfig(configPath);
        if (args.empty()) return Serve(config);
        if (args[0] == "message") return Message(config, args);
        if (args[0] == "block" || args[0] == "unblock") return Block(config, args, args[0] == "block");
        if (args[0] == "end") return EndGame(config, args);
        if (args[0] == "games") return ListStalled(config, args);
        std::cerr << Usage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "cubrix-server: " << error.what() << "\n";
        return 1;
    }
}

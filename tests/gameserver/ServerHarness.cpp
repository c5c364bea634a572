/*
 * Runs the real server binary against throwaway resources: a private PostgreSQL cluster on a free
 * loopback port, a server process with a generated config, and plain HTTP posts to it. Each child
 * and its files live in a fresh temporary folder that the destructor removes. A server given a
 * database connection needs the cluster started and the database created first. The server counts
 * as ready once it prints its listening line, and the bound port is read from that line; clients
 * then post their request bodies to /actionV.php on that port.
 */
#include "ServerHarness.h"

#include "UnitRequestBody.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

// posix_spawnp takes the environment explicitly; passing environ makes children inherit the test's
// own.
extern char** environ;

namespace cubrix::test {

namespace fs = std::filesystem;

// mkdtemp replaces the XXXXXX in place and creates the folder, so the returned path is new.
std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Errors are swallowed, so a missing path or a partial removal does not throw.
void RemoveTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

namespace {

// Redirects stdout and stderr only when a descriptor is given (≥ 0), otherwise the child inherits
// them; the program is looked up on PATH, and the caller must reap the returned pid.
pid_t Spawn(const std::vector<std::string>& argv, int stdoutFd, int stderrFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    if (stderrFd >= 0) posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

// Port 0 lets the system pick a free port; the acceptor closes on return, releasing it for the
// cluster.
unsigned short FreePort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

std::string FindPostgresBin() {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
    if (found.empty())
        throw std::runtime_error("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)");
    std::sort(found.begin(), found.end());
    return found.back().string();
}

// initdb refuses to run as root: as root the cluster belongs to the postgres user.
std::vector<std::string> AsClusterOwner(std::vector<std::string> argv) {
    if (geteuid() != 0) return argv;
    argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    return argv;
}

} // namespace

// Output and errors go to one temporary file that is read only after the child has exited; the
// result is the exit code, or 128 plus the signal number when a signal ended the child.
int RunProgram(const std::vector<std::string>& argv, std::string* output) {
    std::string logPath = MakeTempDir("cubrix-run");
    const std::string file = logPath + "/out";
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = Spawn(argv, fd, fd);
    // The child holds its own duplicate, so the parent's copy can close at once.
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output) {
        std::ifstream in(file);
        output->assign(std::istreambuf_iterator<char>(in), {});
    }
    RemoveTree(logPath);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TPostgresCluster::TPostgresCluster() : BinDir(FindPostgresBin()) {
    Dir = MakeTempDir("cubrix-pg");
    // As root the folder must belong to postgres, since initdb then runs as that user and writes
    // below it.
    if (geteuid() == 0) {
        passwd* pg = getpwnam("postgres");
        if (!pg) throw std::runtime_error("running as root but there is no postgres user");
        if (chown(Dir.c_str(), pg->pw_uid, pg->pw_gid) != 0)
            throw std::runtime_error("cannot hand the folder to postgres");
    }
    std::string output;
    // Trust authentication with superuser postgres lets later connections go without a password.
    if (RunProgram(AsClusterOwner({BinDir + "/initdb", "-D", Dir + "/data", "-A", "trust", "-U", "postgres",
                                   "--no-sync", "-E", "UTF8"}),
                   &output) != 0)
        throw std::runtime_error("initdb failed: " + output);
    Port = FreePort();
    // Sockets go into the temporary folder, TCP listens on loopback only, fsync is off for speed
    // and 200 connections leave room for many server workers.
    const std::string options = "-p " + std::to_string(Port) + " -k " + Dir +
                                " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200";
    // -w waits up to 60 seconds for the cluster to come up; on failure the log is appended to the
    // message.
    if (RunProgram(AsClusterOwner({BinDir + "/pg_ctl", "-D", Dir + "/data", "-o", options, "-l", Dir + "/log",
                                   "-w", "-t", "60", "start"}),
                   &output) != 0) {
        std::ifstream log(Dir + "/log");
        throw std::runtime_error("PostgreSQL did not start: " + output +
                                 std::string(std::istreambuf_iterator<char>(log), {}));
    }
}

TPostgresCluster::~TPostgresCluster() {
    RunProgram(AsClusterOwner({BinDir + "/pg_ctl", "-D", Dir + "/data", "-m", "immediate", "-w", "stop"}));
    RemoveTree(Dir);
}

std::string TPostgresCluster::ConnectionString(const std::string& database) const {
    return "host=127.0.0.1 port=" + std::to_string(Port) + " user=postgres dbname=" + database;
}

void TPostgresCluster::CreateDatabase(const std::string& name) const {
    std::string output;
    if (RunProgram(
            {BinDir + "/createdb", "-h", "127.0.0.1", "-p", std::to_string(Port), "-U", "postgres", name},
            &output) != 0)
        throw std::runtime_error("createdb failed: " + output);
}

TServerProcess::TServerProcess(const std::string& database, const std::string& extraConfig) {
    Dir = MakeTempDir("cubrix-server");
    Config = Dir + "/cubrix-server.ini";
    std::ofstream ini(Config);
    // An empty database name selects a file in the folder; listen port 0 leaves the port to the
    // server; tiny hash costs and a huge registration limit keep tests fast and unthrottled.
    // extraConfig follows [security], so lines without a section header of their own belong to
    // that section.
    ini << "[server]\nlisten = 127.0.0.1:0\ndatabase = " << (database.empty() ? Dir + "/cubrix.db" : database)
        << "\nrequest_log = " << Dir << "/requests.log\nworkers = 6\n"
        << "[security]\nhash_ops = 1\nhash_memory_kib = 64\nregistrations_per_hour = 1000000\n"
        << extraConfig;
    // Closing flushes the file before the server reads it.
    ini.close();
    Start();
}

void TServerProcess::Start() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    Pid = Spawn({CUBRIX_SERVER_BINARY, "--config", Config}, fds[1], -1);
    // With the parent's write end closed, read returns 0 once the server exits, ending the wait
    // early.
    close(fds[1]);
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Reads in 200 ms polls until the first full line, the end of output or 30 seconds.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[256];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        Kill();
        throw std::runtime_error("cubrix-server did not start: " + line);
    }
    BoundPort = static_cast<unsigned short>(std::stoi(line.substr(colon + 1)));
}

void TServerProcess::Terminate() {
    if (Pid < 0) return;
    kill(Pid, SIGTERM);
    int status = 0;
    waitpid(Pid, &status, 0);
    // Same exit status rule as RunProgram; Pid -1 turns later Terminate or Kill calls into no-ops.
    Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    Pid = -1;
}

void TServerProcess::Kill() {
    if (Pid < 0) return;
    kill(Pid, SIGKILL);
    int status = 0;
    waitpid(Pid, &status, 0);
    Status = 128 + SIGKILL;
    Pid = -1;
}

// Config and folder are kept, so a file database survives; the new port can differ because the
// config asks for port 0.
void TServerProcess::Restart() {
    Terminate();
    Start();
}

TServerProcess::~TServerProcess() {
    Terminate();
    RemoveTree(Dir);
}

THttpReply HttpPost(unsigned short port, const std::string& target, const std::string& body,
                    const std::string& source, const std::string& forwardedFor) {
    namespace beast = boost::beast;
    namespace http = beast::http;
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    // Binding a source address before connecting makes the request come from that local address.
    if (!source.empty()) {
        stream.socket().open(boost::asio::ip::tcp::v4());
        stream.socket().bind({boost::asio::ip::make_address(source), 0});
    }
    stream.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    // The 60-second limit is set after connecting, so it covers the write and the read.
    stream.expires_after(std::chrono::seconds(60));
    http::request<http::string_body> request(http::verb::post, target, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json; charset=utf-8");
    if (!forwardedFor.empty()) request.set("X-Forwarded-For", forwardedFor);
    request.body() = body;
    request.prepare_payload();
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    beast::error_code ec;
    stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    return {static_cast<int>(response.result_int()), response.body()};
}

nlohmann::json TClient::Call(int action, const std::vector<std::string>& extra) const {
    THttpReply reply =
        HttpPost(Port, "/actionV.php", protocol::BuildRequestBody(action, extra, Email, Password, Settings),
                 Source, ForwardedFor);
    return nlohmann::json::parse(reply.Body);
}

int TClient::Result(int action, const std::vector<std::string>& extra) const {
    nlohmann::json answer = Call(action, extra);
    // -100 stands for an answer that is not an object or has no "re" field.
    return answer.is_object() && answer.contains("re") ? answer["re"].get<int>() : -100;
}

} // namespace cubrix::test

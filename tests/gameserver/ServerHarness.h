#pragma once
// Test harness: runs cubrix-server as a child process on a free loopback port, a throw-away PostgreSQL
// cluster, and a small client that speaks the request envelope.
#include "UnitProtocolDefaults.h"

#include <nlohmann/json.hpp>

#include <string>
#include <sys/types.h>
#include <vector>

namespace cubrix::test {

std::string MakeTempDir(const std::string& prefix);
void RemoveTree(const std::string& path);

class TPostgresCluster {
  public:
    TPostgresCluster(); // throws std::runtime_error with the reason when the cluster cannot start
    ~TPostgresCluster();
    std::string ConnectionString(const std::string& database = "postgres") const;
    void CreateDatabase(const std::string& name) const;

  private:
    std::string Dir, BinDir;
    unsigned short Port = 0;
};

class TServerProcess {
  public:
    // Starts the server with this configuration text; "[server] listen" is set to a free loopback port.
    TServerProcess(const std::string& database, const std::string& extraConfig = "");
    ~TServerProcess();
    unsigned short Port() const { return BoundPort; }
    void Terminate(); // SIGTERM, waits for a clean exit; returns its status through ExitStatus()
    void Kill();      // SIGKILL
    int ExitStatus() const { return Status; }
    void Restart();
    const std::string& ConfigPath() const { return Config; }
    std::string RequestLogPath() const { return Dir + "/requests.log"; }

  private:
    void Start();
    std::string Dir, Config;
    pid_t Pid = -1;
    unsigned short BoundPort = 0;
    int Status = -1;
};

// Runs a program to the end; returns its exit status and stdout + stderr in `output`.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

struct THttpReply {
    int Status = 0;
    std::string Body;
};
// `source`: the local address to connect from (any 127.x.y.z works on loopback); `forwardedFor`: an
// X-Forwarded-For header to send, when not empty.
THttpReply HttpPost(unsigned short port, const std::string& target, const std::string& body,
                    const std::string& source = "", const std::string& forwardedFor = "");

// A player's side of the exchange.
class TClient {
  public:
    TClient(unsigned short port, std::string email, std::string password)
        : Port(port), Email(std::move(email)), Password(std::move(password)) {}
    nlohmann::json Call(int action, const std::vector<std::string>& extra = {}) const;
    int Result(int action, const std::vector<std::string>& extra = {}) const; // "re" of the answer, or -100
    unsigned short Port;
    std::string Email, Password;
    std::string Source, ForwardedFor; // see HttpPost
    protocol::TProtocolSettings Settings = protocol::DefaultProtocolSettings();
};

} // namespace cubrix::test

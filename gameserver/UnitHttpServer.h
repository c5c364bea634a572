#pragma once
// The HTTP side of the server on Boost.Beast/Asio: asynchronous keep-alive connections (an idle connection
// holds no thread and is closed after the idle timeout), a body size limit, and a pool of worker threads
// that run the actions, so a slow database call never stalls the network threads.
#include "UnitGameService.h"
#include "UnitRequestLog.h"
#include "UnitServerConfig.h"

#include <functional>
#include <memory>

namespace cubrix::server {

class THttpServer {
  public:
    THttpServer(const TServerConfig& config, TGameService& service, TRequestLog& log);
    ~THttpServer();
    // The port actually listened on (useful with port 0).
    unsigned short Port() const;
    // Serves until SIGTERM or SIGINT (or Stop), then finishes the requests in flight and returns.
    void Run();
    void Stop();

    struct TImpl; // the listener and the connections' shared state

  private:
    std::unique_ptr<TImpl> Impl;
};

} // namespace cubrix::server

#include "UnitHttpServer.h"

#include "UnitClientAddress.h"
#include "UnitConnectionLimits.h"
#include "UnitProtocolDefaults.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace cubrix::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

struct THttpServer::TImpl {
    TImpl(const TServerConfig& config, TGameService& service, TRequestLog& log)
        : Config(config), Service(service), Log(log), Io(static_cast<int>(config.IoThreads)),
          Workers(config.Workers), HashPool(config.HashThreads), Acceptor(Io), Signals(Io, SIGTERM, SIGINT),
          FlushTimer(Io), TrustedProxies(TAddressList::Parse(config.TrustedProxies)),
          Connections(config.MaxConnections, config.MaxConnectionsPerAddress), Waiters(service.Waiters()) {
        const tcp::endpoint endpoint(net::ip::make_address(config.ListenAddress), config.ListenPort);
        Acceptor.open(endpoint.protocol());
        Acceptor.set_option(net::socket_base::reuse_address(true));
        Acceptor.bind(endpoint);
        Acceptor.listen(net::socket_base::max_listen_connections);
    }

    const TServerConfig& Config;
    TGameService& Service;
    TRequestLog& Log;
    net::io_context Io;
    net::thread_pool Workers;
    net::thread_pool HashPool; // registrations: slow hashes that polls and stores must never wait for
    tcp::acceptor Acceptor;
    net::signal_set Signals;
    net::steady_timer FlushTimer;
    TAddressList TrustedProxies;
    TConnectionLimits Connections;
    TGameWaiters& Waiters;
    std::atomic<int> InFlight{0};
    std::atomic<int> HashQueued{0};
    std::atomic<bool> Stopping{false};

    void Accept();
    void Admit(tcp::socket socket);
    void ScheduleFlush();
    void BeginShutdown();
    void WaitForInFlight(std::shared_ptr<net::steady_timer> timer,
                         std::chrono::steady_clock::time_point deadline);
};

namespace {

// The hashing threads run at a lower priority than the workers: on a busy machine a slow hash takes the
// processor time that polls and stores leave over, not the other way round.
void YieldToWorkers() {
    thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()),
                10); // Linux: per thread; a failure changes nothing
}

class TSession : public std::enable_shared_from_this<TSession> {
  public:
    TSession(tcp::socket socket, THttpServer::TImpl& server, net::ip::address peer,
             std::unique_ptr<TConnectionLimits::TTicket> ticket)
        : Stream(std::move(socket)), Server(server), Peer(std::move(peer)), Address(Peer.to_string()),
          Ticket(std::move(ticket)) {
        beast::error_code ec;
        Stream.socket().set_option(tcp::no_delay(true), ec);
    }

    void Start() {
        net::dispatch(Stream.get_executor(), [self = shared_from_this()] { self->Read(); });
    }

  private:
    void Read() {
        if (Server.Stopping) return Close();
        Parser.emplace();
        Parser->body_limit(Server.Config.BodyLimit);
        Parser->header_limit(8 * 1024);
        Stream.expires_after(std::chrono::seconds(Server.Config.IdleTimeoutSeconds));
        http::async_read(
            Stream, Buffer, *Parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == net::error::operation_aborted || ec == net::error::connection_reset ||
            ec == net::error::eof)
            return Close();
        Started = std::chrono::steady_clock::now();
        WaitDeadline.reset();
        if (ec == http::error::body_limit)
            return Reply(http::status::payload_too_large, R"({"re":-4})", false, "body too large");
        if (ec)
            return Reply(http::status::bad_request, R"({"re":-4})", false, "bad request: " + ec.message());
        Request = Parser->release();
        Address = ClientAddress(Peer, ForwardedFor(), Server.TrustedProxies);
        const std::string target(Request.target());
        if (target == "/health") // for load balancers: the HTTP stack alone, no database
            return Request.method() == http::verb::get
                       ? Reply(http::status::ok, "ok\n", Request.keep_alive(), "health", "text/plain")
                       : Reply(http::status::method_not_allowed, "", Request.keep_alive(),
                               "health: not a GET", "text/plain");
        if (target != protocol::EndpointPath)
            return Reply(http::status::not_found, R"({"re":-4})", Request.keep_alive(), "unknown path");
        if (Request.method() != http::verb::post)
            return Reply(http::status::method_not_allowed, R"({"re":-4})", Request.keep_alive(),
                         "not a POST");
        Dispatch();
    }

    // Every X-Forwarded-For line in order, as one list: a proxy may add its own line after the player's.
    std::string ForwardedFor() const {
        std::string all;
        for (auto [it, end] = Request.equal_range("X-Forwarded-For"); it != end; ++it)
            all += (all.empty() ? "" : ",") + std::string(it->value());
        return all;
    }

    // Runs the action on a worker thread and comes back to this connection's strand with the answer.
    void Dispatch() {
        ++Server.InFlight;
        net::post(Server.Workers, [self = shared_from_this()] {
            TServiceAnswer answer = self->Server.Service.Handle(self->Request.body(), self->Address);
            if (answer.Deferred) return self->Defer(std::move(answer));
            self->Answered(std::move(answer));
        });
    }

    // A registration's hash waits in a queue of its own; when that queue is full the attempt is refused
    // rather than left to wait without bound.
    static constexpr int MaxHashQueue = 64;
    void Defer(TServiceAnswer answer) {
        if (++Server.HashQueued > MaxHashQueue) {
            --Server.HashQueued;
            answer.Body = R"({"re":-6})";
            answer.LogNote += " re=-6 (registration queue full)";
            return Answered(std::move(answer));
        }
        net::post(Server.HashPool, [self = shared_from_this(), job = std::move(answer.Deferred)] {
            YieldToWorkers();
            TServiceAnswer done = job();
            --self->Server.HashQueued;
            self->Answered(std::move(done));
        });
    }

    void Answered(TServiceAnswer answer) {
        net::post(Stream.get_executor(), [self = shared_from_this(), answer = std::move(answer)]() mutable {
            --self->Server.InFlight;
            if (answer.Wait) return self->Park(*answer.Wait, answer.LogNote);
            self->Reply(static_cast<http::status>(answer.HttpStatus), std::move(answer.Body),
                        self->Request.keep_alive(), answer.LogNote);
        });
    }

    // Action 34 with nothing new: the request waits here, on this connection's strand, holding a timer, a
    // watch on the socket and a place among the game's waiters, but no thread and no database connection.
    // A change of the game handles the request again (it may then answer or wait on); the end of the wait
    // answers {"re":0}; a client that goes away is forgotten.
    void Park(TServiceAnswer::TWait wait, const std::string& note) {
        const auto now = std::chrono::steady_clock::now();
        if (!WaitDeadline) WaitDeadline = now + std::chrono::seconds(Server.Config.WaitSeconds);
        if (Server.Stopping || now >= *WaitDeadline) return WaitOver(note);
        const std::uint64_t serial = ++WaitSerial;
        WaitGame = wait.Game;
        Stream.expires_never(); // the wait has its own end
        WaitTimer.expires_at(*WaitDeadline);
        WaitTimer.async_wait([self = shared_from_this(), serial, note](beast::error_code ec) {
            if (ec || serial != self->WaitSerial) return;
            self->EndWait();
            self->WaitOver(note);
        });
        WatchClient(serial, note);
        std::weak_ptr<TSession> weak = weak_from_this();
        WaitTicket = Server.Waiters.Park(wait.Game, wait.Version, [weak, serial] {
            if (auto self = weak.lock())
                net::post(self->Stream.get_executor(), [self, serial] { self->Woken(serial); });
        });
        if (WaitTicket == 0) // the game changed while it was read
            net::post(Stream.get_executor(), [self = shared_from_this(), serial] { self->Woken(serial); });
    }

    // Readable while waiting: the client closed, or sent its next request early (left for the next read).
    // A peek tells them apart, and also a stale readiness report with nothing to read: the watch goes on.
    void WatchClient(std::uint64_t serial, const std::string& note) {
        Stream.socket().async_wait(
            tcp::socket::wait_read, [self = shared_from_this(), serial, note](beast::error_code ec) {
                if (ec || serial != self->WaitSerial) return;
                char byte = 0;
                const ssize_t n =
                    ::recv(self->Stream.socket().native_handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
                if (n > 0) return;
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                    return self->WatchClient(serial, note);
                self->EndWait();
                self->LogWait(499, note + " client left");
                self->Close();
            });
    }

    void Woken(std::uint64_t serial) {
        if (serial != WaitSerial) return;
        EndWait();
        Dispatch(); // the same request again: it answers now, or waits for the rest of its time
    }

    // Ends the parked state: handlers still pending see a new serial and do nothing.
    void EndWait() {
        ++WaitSerial;
        beast::error_code ec;
        WaitTimer.cancel();
        Stream.socket().cancel(ec);
        if (WaitTicket != 0) Server.Waiters.Leave(WaitGame, WaitTicket);
        WaitTicket = 0;
    }

    void WaitOver(const std::string& note) {
        Reply(http::status::ok, R"({"re":0})", Request.keep_alive(), note + " re=0 (nothing new)");
    }

    void LogWait(int status, const std::string& note) {
        Server.Log.Write(
            Address, status,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Started).count(),
            note);
    }

    void Reply(http::status status, std::string body, bool keepAlive, const std::string& note,
               const char* contentType = "application/json; charset=utf-8") {
        auto response = std::make_shared<http::response<http::string_body>>(status, 11);
        response->set(http::field::server, "cubrix-server");
        response->set(http::field::content_type, contentType);
        response->keep_alive(keepAlive && !Server.Stopping);
        response->body() = std::move(body);
        response->prepare_payload();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Started).count();
        Server.Log.Write(Address, static_cast<int>(status), ms, note);
        Stream.expires_after(std::chrono::seconds(30));
        http::async_write(Stream, *response,
                          [self = shared_from_this(), response](beast::error_code ec, std::size_t) {
                              if (ec || !response->keep_alive()) return self->Close();
                              self->Read();
                          });
    }

    void Close() {
        beast::error_code ec;
        Stream.socket().shutdown(tcp::socket::shutdown_send, ec);
        Stream.close();
    }

    beast::tcp_stream Stream;
    THttpServer::TImpl& Server;
    beast::flat_buffer Buffer;
    std::optional<http::request_parser<http::string_body>> Parser;
    http::request<http::string_body> Request;
    net::ip::address Peer;
    std::string Address;
    std::unique_ptr<TConnectionLimits::TTicket> Ticket;
    std::chrono::steady_clock::time_point Started;
    // A waiting request (action 34): its end, the current wait's serial, its game and place among the
    // waiters.
    std::optional<std::chrono::steady_clock::time_point> WaitDeadline;
    net::steady_timer WaitTimer{Stream.get_executor()};
    std::uint64_t WaitSerial = 0;
    std::int64_t WaitGame = 0;
    std::uint64_t WaitTicket = 0;
};

} // namespace

void THttpServer::TImpl::Accept() {
    Acceptor.async_accept(net::make_strand(Io), [this](beast::error_code ec, tcp::socket socket) {
        if (Stopping) return;
        if (!ec) Admit(std::move(socket));
        if (ec == net::error::no_descriptors || ec == net::error::no_buffer_space) {
            // Out of file descriptors: wait a moment instead of spinning on the same failure.
            auto timer = std::make_shared<net::steady_timer>(Io, std::chrono::milliseconds(100));
            timer->async_wait([this, timer](beast::error_code) { Accept(); });
            return;
        }
        Accept();
    });
}

// Over the caps a connection is closed at once: it must not hold a descriptor that new players need.
void THttpServer::TImpl::Admit(tcp::socket socket) {
    beast::error_code ec;
    const tcp::endpoint remote = socket.remote_endpoint(ec);
    if (ec) return;
    const net::ip::address peer = remote.address();
    auto ticket = Connections.Admit(TrustedProxies.Contains(peer) ? "" : AddressKey(peer.to_string()));
    if (!ticket) {
        socket.set_option(net::socket_base::linger(true, 0), ec); // reset: no lingering close either
        socket.close(ec);
        return;
    }
    std::make_shared<TSession>(std::move(socket), *this, peer, std::move(ticket))->Start();
}

void THttpServer::TImpl::ScheduleFlush() {
    FlushTimer.expires_after(std::chrono::seconds(1));
    FlushTimer.async_wait([this](beast::error_code ec) {
        if (ec) return;
        Log.Flush();
        ScheduleFlush();
    });
}

void THttpServer::TImpl::BeginShutdown() {
    if (Stopping.exchange(true)) return;
    Log.Info("shutting down");
    beast::error_code ec;
    Acceptor.close(ec);
    Signals.cancel(ec);
    Waiters.WakeAll(); // waiting requests are answered {"re":0} and their connections closed
    auto timer = std::make_shared<net::steady_timer>(Io);
    WaitForInFlight(timer, std::chrono::steady_clock::now() + std::chrono::seconds(10));
}

// Requests already running finish and are answered; idle connections are dropped when the loop stops.
void THttpServer::TImpl::WaitForInFlight(std::shared_ptr<net::steady_timer> timer,
                                         std::chrono::steady_clock::time_point deadline) {
    if (InFlight == 0 || std::chrono::steady_clock::now() > deadline) {
        // Give the answers just produced a moment to be written.
        timer->expires_after(std::chrono::milliseconds(50));
        timer->async_wait([this, timer](beast::error_code) { Io.stop(); });
        return;
    }
    timer->expires_after(std::chrono::milliseconds(20));
    timer->async_wait([this, timer, deadline](beast::error_code) { WaitForInFlight(timer, deadline); });
}

THttpServer::THttpServer(const TServerConfig& config, TGameService& service, TRequestLog& log)
    : Impl(std::make_unique<TImpl>(config, service, log)) {}

THttpServer::~THttpServer() {
    Impl->Workers.join();
    Impl->HashPool.join();
}

unsigned short THttpServer::Port() const {
    return Impl->Acceptor.local_endpoint().port();
}

void THttpServer::Stop() {
    net::post(Impl->Io, [impl = Impl.get()] { impl->BeginShutdown(); });
}

void THttpServer::Run() {
    Impl->Signals.async_wait([impl = Impl.get()](beast::error_code ec, int) {
        if (!ec) impl->BeginShutdown();
    });
    Impl->Accept();
    Impl->ScheduleFlush();
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < Impl->Config.IoThreads; ++i) threads.emplace_back([this] { Impl->Io.run(); });
    Impl->Io.run();
    for (auto& t : threads) t.join();
    Impl->Workers.join();
    Impl->HashPool.join();
    Impl->Log.Flush();
}

} // namespace cubrix::server

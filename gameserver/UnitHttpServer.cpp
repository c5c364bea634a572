#include "UnitHttpServer.h"

#include "UnitProtocolDefaults.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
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
          Workers(config.Workers), Acceptor(Io), Signals(Io, SIGTERM, SIGINT), FlushTimer(Io) {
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
    tcp::acceptor Acceptor;
    net::signal_set Signals;
    net::steady_timer FlushTimer;
    std::atomic<int> InFlight{0};
    std::atomic<bool> Stopping{false};

    void Accept();
    void ScheduleFlush();
    void BeginShutdown();
    void WaitForInFlight(std::shared_ptr<net::steady_timer> timer,
                         std::chrono::steady_clock::time_point deadline);
};

namespace {

class TSession : public std::enable_shared_from_this<TSession> {
  public:
    TSession(tcp::socket socket, THttpServer::TImpl& server)
        : Stream(std::move(socket)), Server(server), Timer(Stream.get_executor()) {
        beast::error_code ec;
        auto remote = Stream.socket().remote_endpoint(ec);
        Address = ec ? "?" : remote.address().to_string();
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
        if (ec == http::error::body_limit)
            return Reply(http::status::payload_too_large, R"({"re":-4})", false, "body too large");
        if (ec)
            return Reply(http::status::bad_request, R"({"re":-4})", false, "bad request: " + ec.message());
        Request = Parser->release();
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
        Dispatch(false);
    }

    // Runs the action on a worker thread and comes back to this connection's strand with the answer.
    void Dispatch(bool throttled) {
        ++Server.InFlight;
        net::post(Server.Workers, [self = shared_from_this(), throttled] {
            TServiceAnswer answer =
                self->Server.Service.Handle(self->Request.body(), self->Address, throttled);
            net::post(self->Stream.get_executor(), [self, answer = std::move(answer)]() mutable {
                --self->Server.InFlight;
                self->OnAnswer(std::move(answer));
            });
        });
    }

    void OnAnswer(TServiceAnswer answer) {
        if (answer.Wait.count() >
            0) { // a throttled login attempt waits for its slot without holding a thread
            Timer.expires_after(answer.Wait);
            Timer.async_wait([self = shared_from_this()](beast::error_code ec) {
                if (ec) return self->Close();
                self->Dispatch(true);
            });
            return;
        }
        Reply(static_cast<http::status>(answer.HttpStatus), std::move(answer.Body), Request.keep_alive(),
              answer.LogNote);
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
    net::steady_timer Timer;
    beast::flat_buffer Buffer;
    std::optional<http::request_parser<http::string_body>> Parser;
    http::request<http::string_body> Request;
    std::string Address;
    std::chrono::steady_clock::time_point Started;
};

} // namespace

void THttpServer::TImpl::Accept() {
    Acceptor.async_accept(net::make_strand(Io), [this](beast::error_code ec, tcp::socket socket) {
        if (Stopping) return;
        if (!ec) std::make_shared<TSession>(std::move(socket), *this)->Start();
        if (ec == net::error::no_descriptors || ec == net::error::no_buffer_space) {
            // Out of file descriptors: wait a moment instead of spinning on the same failure.
            auto timer = std::make_shared<net::steady_timer>(Io, std::chrono::milliseconds(100));
            timer->async_wait([this, timer](beast::error_code) { Accept(); });
            return;
        }
        Accept();
    });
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
    Impl->Log.Flush();
}

} // namespace cubrix::server

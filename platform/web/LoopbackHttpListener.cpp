#include <utility>

#include "platform/web/LoopbackHttpListener.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <istream>
#include <list>

#include "platform/engine/Log.h"
#include "platform/web/IoRuntime.h"

namespace web {

namespace asio = boost::asio;
using asio::ip::tcp;

struct LoopbackHttpListener::State : std::enable_shared_from_this<LoopbackHttpListener::State> {
    // One connection held: its socket and the timer that drops it when idle.
    struct Connection {
        tcp::socket socket;
        asio::steady_timer idle;
        explicit Connection(const asio::any_io_executor& executor) : socket(executor), idle(executor) {}
        void Close() {
            boost::system::error_code ignored;
            idle.cancel();
            socket.close(ignored);
        }
    };

    std::weak_ptr<engine::MainThreadQueue> mainThread;
    OnRequest onRequest;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<asio::steady_timer> retry;
    std::atomic<bool> running{false};
    std::atomic<int> port{0};
    // I/O thread only: the connections held, oldest first, and whether the current run of
    // accept errors was logged.
    std::list<std::weak_ptr<Connection>> held;
    bool acceptErrorLogged = false;

    void Accept() {
        auto self = shared_from_this();
        auto connection = std::make_shared<Connection>(acceptor->get_executor());
        acceptor->async_accept(connection->socket, [self, connection](const boost::system::error_code& ec) {
            if (!self->running || ec == asio::error::operation_aborted) return;
            if (ec) return self->AcceptFailed(ec);
            self->acceptErrorLogged = false;
            self->Hold(connection);
            self->Serve(connection);
            self->Accept();
        });
    }

    // Descriptors exhausted, or any other accept error: logged once, then accepting goes on after
    // a short wait (the loop would spin otherwise).
    void AcceptFailed(const boost::system::error_code& ec) {
        if (!acceptErrorLogged) {
            acceptErrorLogged = true;
            engine::Log::Warning("Sign-in listener: cannot accept a connection (" + ec.message() + "); retrying");
        }
        if (!retry) retry = std::make_unique<asio::steady_timer>(acceptor->get_executor());
        retry->expires_after(kAcceptRetry);
        auto self = shared_from_this();
        retry->async_wait([self](const boost::system::error_code& e) {
            if (!e && self->running) self->Accept();
        });
    }

    // At the cap the oldest connection held makes room: a browser's request still gets in while
    // others hold idle connections.
    void Hold(const std::shared_ptr<Connection>& connection) {
        held.remove_if([](const std::weak_ptr<Connection>& c) { return c.expired(); });
        while (held.size() >= kMaxConnections) {
            if (auto oldest = held.front().lock()) oldest->Close();
            held.pop_front();
        }
        held.push_back(connection);
        connection->idle.expires_after(kIdleTimeout);
        connection->idle.async_wait(
            [weak = std::weak_ptr<Connection>(connection)](const boost::system::error_code& ec) {
                if (ec) return;
                if (auto c = weak.lock()) c->Close();
            });
    }

    void Serve(const std::shared_ptr<Connection>& connection) {
        auto self = shared_from_this();
        auto buffer = std::make_shared<asio::streambuf>(kMaxHeadBytes);
        asio::async_read_until(
            connection->socket, *buffer, "\r\n\r\n",
            [self, connection, buffer](const boost::system::error_code& ec, size_t) {
                if (ec) return connection->Close();  // too long, closed, broken or idle: dropped
                std::string head(asio::buffers_begin(buffer->data()), asio::buffers_end(buffer->data()));
                std::string target = TargetOf(head);
                // A literal, not a static string: an answer still being written when the program
                // exits must not be freed under the I/O thread.
                static constexpr char kAnswer[] =
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 0\r\nConnection: "
                    "close\r\n\r\n";
                asio::async_write(connection->socket, asio::buffer(kAnswer, sizeof(kAnswer) - 1),
                                  [connection](const boost::system::error_code&, size_t) {
                                      boost::system::error_code ignored;
                                      connection->socket.shutdown(tcp::socket::shutdown_both, ignored);
                                      connection->Close();
                                  });
                if (target.empty()) return;
                if (auto queue = self->mainThread.lock()) {
                    queue->PostToFrame([self, target] {
                        if (self->running && self->onRequest) self->onRequest(target);
                    });
                }
            });
    }

    // On the I/O thread: the acceptor, the retry and every connection held are closed.
    void CloseAll() {
        boost::system::error_code ignored;
        if (acceptor) acceptor->close(ignored);
        if (retry) retry->cancel();
        for (auto& weak : held)
            if (auto c = weak.lock()) c->Close();
        held.clear();
    }
};

LoopbackHttpListener::LoopbackHttpListener(std::shared_ptr<engine::MainThreadQueue> mainThread, OnRequest onRequest)
    : state_(std::make_shared<State>()) {
    state_->mainThread = mainThread;
    state_->onRequest = std::move(onRequest);
}

LoopbackHttpListener::~LoopbackHttpListener() { Stop(); }

bool LoopbackHttpListener::Start(int port, std::string* error) {
    if (state_->running) return true;
    if (state_->acceptor) {
        // Started again: the last run's close may still be on its way to the I/O thread, so this
        // run gets an acceptor and state of its own.
        auto fresh = std::make_shared<State>();
        fresh->mainThread = state_->mainThread;
        fresh->onRequest = state_->onRequest;
        state_ = std::move(fresh);
    }
    IoRuntime& io = IoRuntime::Shared();
    io.Start();
    try {
        auto acceptor = std::make_unique<tcp::acceptor>(io.Context());
        tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
        acceptor->open(endpoint.protocol());
        acceptor->bind(endpoint);
        acceptor->listen();
        state_->port = acceptor->local_endpoint().port();
        state_->acceptor = std::move(acceptor);
    } catch (const boost::system::system_error& e) {
        if (error) *error = e.what();
        return false;
    }
    state_->running = true;
    auto state = state_;
    io.Post([state] {
        if (state->running) state->Accept();
    });
    return true;
}

void LoopbackHttpListener::Stop() {
    if (!state_->running.exchange(false)) return;
    auto state = state_;
    IoRuntime::Shared().Post([state] { state->CloseAll(); });
}

bool LoopbackHttpListener::Running() const { return state_->running; }
int LoopbackHttpListener::Port() const { return state_->port; }

std::string LoopbackHttpListener::TargetOf(const std::string& head) {
    const size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    if (line.rfind("GET ", 0) != 0) return {};
    const size_t end = line.find(' ', 4);
    if (end == std::string::npos || end == 4) return {};
    std::string target = line.substr(4, end - 4);
    return target.front() == '/' ? target : std::string();
}

}  // namespace web

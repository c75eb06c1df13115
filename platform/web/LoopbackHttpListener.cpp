#include <utility>

#include "platform/web/LoopbackHttpListener.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <istream>

#include "platform/web/IoRuntime.h"

namespace web {

namespace asio = boost::asio;
using asio::ip::tcp;

struct LoopbackHttpListener::State : std::enable_shared_from_this<LoopbackHttpListener::State> {
  std::weak_ptr<engine::MainThreadQueue> mainThread;
  OnRequest onRequest;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::atomic<bool> running{false};
  std::atomic<int> port{0};

  void Accept() {
    auto self = shared_from_this();
    auto socket = std::make_shared<tcp::socket>(acceptor->get_executor());
    acceptor->async_accept(*socket, [self, socket](const boost::system::error_code& ec) {
      if (ec || !self->running) return;
      self->Serve(socket);
      self->Accept();
    });
  }

  void Serve(const std::shared_ptr<tcp::socket>& socket) {
    auto self = shared_from_this();
    auto buffer = std::make_shared<asio::streambuf>(kMaxHeadBytes);
    asio::async_read_until(*socket, *buffer, "\r\n\r\n",
                           [self, socket, buffer](const boost::system::error_code& ec, size_t) {
                             if (ec) return;  // too long, closed or broken: dropped
                             std::string head(asio::buffers_begin(buffer->data()), asio::buffers_end(buffer->data()));
                             std::string target = TargetOf(head);
                             static const std::string answer =
                                 "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 0\r\nConnection: "
                                 "close\r\n\r\n";
                             asio::async_write(*socket, asio::buffer(answer),
                                               [socket](const boost::system::error_code&, size_t) {
                                                 boost::system::error_code ignored;
                                                 socket->shutdown(tcp::socket::shutdown_both, ignored);
                                               });
                             if (target.empty()) return;
                             if (auto queue = self->mainThread.lock()) {
                               queue->PostToFrame([self, target] {
                                 if (self->running && self->onRequest) self->onRequest(target);
                               });
                             }
                           });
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
  IoRuntime::Shared().Post([state] {
    boost::system::error_code ignored;
    if (state->acceptor) state->acceptor->close(ignored);
  });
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

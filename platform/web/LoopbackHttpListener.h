#pragma once
// A one-route HTTP listener on 127.0.0.1 for the desktop browser sign-in's redirect: it reads
// each request's head (bounded), answers 200 with an empty text/html body, and hands the
// request target to the main thread. Runs on the runtime's I/O thread, so no peer stalls the
// frame. Any local process can connect: a connection idle for kIdleTimeout is dropped, at most
// kMaxConnections are held (the oldest makes room), and an accept error (descriptors exhausted)
// is logged once and accepting goes on after kAcceptRetry.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/MainThreadQueue.h"

namespace web {

class LoopbackHttpListener {
public:
    // The request target ("/?a=b"), delivered on the main thread.
    using OnRequest = std::function<void(const std::string& target)>;
    static constexpr size_t kMaxHeadBytes = 8192;
    static constexpr std::chrono::milliseconds kIdleTimeout{3000};
    static constexpr size_t kMaxConnections = 16;
    static constexpr std::chrono::milliseconds kAcceptRetry{250};

    LoopbackHttpListener(std::shared_ptr<engine::MainThreadQueue> mainThread, OnRequest onRequest);
    ~LoopbackHttpListener();  // Stop()
    LoopbackHttpListener(const LoopbackHttpListener&) = delete;
    LoopbackHttpListener& operator=(const LoopbackHttpListener&) = delete;

    // Listens on the port (0: any free port); false with the reason in *error when it cannot.
    bool Start(int port, std::string* error = nullptr);
    void Stop();
    bool Running() const;
    int Port() const;

    // The target of a request head ("GET /x HTTP/1.1\r\n..."); empty when it is not a GET line.
    static std::string TargetOf(const std::string& head);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace web

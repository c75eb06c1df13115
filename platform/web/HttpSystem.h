#pragma once
// Plugs an HttpClient into the frame: it is polled once a frame, early, on the main thread.
// One per engine; its transfers are dropped when the engine quits.
#include <memory>

#include "platform/engine/System.h"
#include "platform/web/HttpClient.h"

namespace engine {
class Engine;
}

namespace web {

class HttpSystem : public engine::System {
public:
    int Order() const override { return -100; }
    void OnEarlyFrame(engine::Engine&) override;
    void OnQuit(engine::Engine&) override;

    HttpClient& Client() { return *client_; }

    // The engine's HTTP client, registering the system on first use.
    static HttpClient& Of(engine::Engine& engine);

private:
    std::unique_ptr<HttpClient> client_ = std::make_unique<HttpClient>();
};

}  // namespace web

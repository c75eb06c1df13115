#pragma once
// Plugs the match client and the purchase service into the application service's hooks, mirrors the host's embed
// flags and join codes into the match client's settings, and gives presence the current match.
namespace engine {
class Engine;
}

class ClientServices {
public:
    // Fills the hooks that are still empty.
    static void Wire(engine::Engine& engine);
};

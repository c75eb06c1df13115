#pragma once
// Opens web addresses in the system browser.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

class OpenURL {
public:
    using Opener = std::function<void(const std::string& url)>;

    // Nothing for an empty address or one that could pass for a command-line option or carries
    // control characters (logged).
    static void TryOpenURL(const std::string& url);
    // Replaces how the current engine opens addresses (tests, host bridges); nullptr restores
    // the system browser.
    static void SetOpener(engine::Engine& engine, Opener opener);
};

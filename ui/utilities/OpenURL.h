#pragma once
// Opens web addresses in the system browser.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

class OpenURL {
public:
    using Opener = std::function<void(const std::string& url)>;

    // What became of an address handed to the browser.
    enum class Outcome { Pending, Opened, Failed };
    struct Launch {
        uint64_t serial = 0;  // 0: nothing was handed over yet; counts up per address
        std::string url;
        Outcome outcome = Outcome::Pending;
    };

    // Nothing for an empty address; an address that could pass for a command-line option or
    // carries control characters is refused (logged) and counts as a failed launch.
    static void TryOpenURL(const std::string& url);
    // Replaces how the current engine opens addresses (tests, host bridges); nullptr restores
    // the system browser.
    static void SetOpener(engine::Engine& engine, Opener opener);
    // The last address handed over in the current engine. The system browser's launcher is
    // Pending until it exits: Opened when it exits with success, Failed when it cannot start or
    // reports a failure. A replaced opener's launch is Opened unless it calls ReportFailure().
    static Launch LastLaunch();
    // Called by a replaced opener while it runs: no browser took the address.
    static void ReportFailure();
};

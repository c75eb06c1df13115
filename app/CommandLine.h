#pragma once
// The client's command line: where the backend and gateway are, how it runs (window or
// headless, a frame limit, screenshots), where preferences are kept, and host-bridge calls.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Result.h"

struct ClientOptions {
    std::optional<std::string> scheme;   // "http" or "https"
    std::optional<std::string> domain;   // backend host[:port]
    std::optional<std::string> gateway;  // full gateway URL
    bool development = false;
    bool headless = false;
    int frames = 0;  // 0: no limit
    std::string screenshot;
    std::string screenshotScene;
    std::string dataDir;
    // Host-bridge calls (entry point, argument), made in order once the client is up.
    std::vector<std::pair<std::string, std::string>> hostCalls;
    // Reads further host-bridge calls from standard input, one "Entry argument" a line.
    bool hostStdin = false;
    // Test scripting: console commands that drive the client, and its state written to this file.
    std::string scriptFile;
    bool help = false;
};

class CommandLine {
public:
    static engine::Result<ClientOptions> Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

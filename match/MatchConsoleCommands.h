#pragma once
// The developer console's match commands: "connect", "disconnect", "server-restart".
#include <string>

namespace engine {
class Engine;
}

struct ConsoleConnect {
    static constexpr const char* kName = "connect";
    static constexpr const char* kDescription = "Connect to a gameserver";
    static void Execute(const std::string& hostname, int port);
};

struct ConsoleDisconnect {
    static constexpr const char* kName = "disconnect";
    static constexpr const char* kDescription = "Disconnect if currently connected to a gameserver";
    static void Execute();
};

struct ConsoleServerRestart {
    static constexpr const char* kName = "server-restart";
    static constexpr const char* kDescription = "Send a restart command to the gameserver";
    static void Execute();
};

namespace MatchConsoleCommands {
// Registers the three commands with the engine's console; nothing in production builds.
void Register(engine::Engine& engine, bool isProduction);
}  // namespace MatchConsoleCommands

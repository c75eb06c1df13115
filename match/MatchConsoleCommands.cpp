/*
 * Turns typed console commands into match actions. Connecting only fills in and raises a join
 * event, disconnecting goes to the game client, and a restart is sent as text through the current
 * runner. Register wraps each Execute in a lambda that checks the typed arguments where needed and
 * returns the text of an error, or nothing once the command was passed on.
 */
#include "match/MatchConsoleCommands.h"

#include <charconv>

#include "core/EventManager.h"
#include "match/GameClient.h"
#include "match/GameRunner.h"
#include "online/ApiService.h"
#include "online/LiveServiceEvents.h"
#include "platform/console/DeveloperConsole.h"

void ConsoleConnect::Execute(const std::string& hostname, int port) {
    LivePartyServerJoinEvent e;
    auto& s = GameClient::Settings(engine::Engine::Current());
    // A version from the settings wins over the one the API service reports. With neither, the
    // event keeps its default version.
    if (!s.version.empty())
        e.serverData.version = s.version;
    else if (auto* api = ApiService::Instance())
        e.serverData.version = api->GetAppVersion();
    e.serverData.ipv4 = hostname;
    e.serverData.port = port;
    RaiseEvent(e);
}

void ConsoleDisconnect::Execute() {
    if (auto* client = GameClient::Instance()) client->Disconnect();
}

void ConsoleServerRestart::Execute() {
    // Current() is dereferenced below without a null test, so this check has to come first.
    if (!GameRunner::Exists()) return;
    GameRunner::Current()->RunCommand("restart");
}

namespace MatchConsoleCommands {

void Register(engine::Engine& engine, bool isProduction) {
    if (isProduction) return;
    auto& console = console::DeveloperConsole::Of(engine);
    console.Register({ConsoleConnect::kName,
                      ConsoleConnect::kDescription,
                      {"hostname", "port"},
                      [](const std::vector<std::string>& args) -> std::string {
                          int port = 0;
                          const auto& p = args[1];
                          auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
                          // from_chars succeeds as soon as it has read some digits, so the end
                          // check is what refuses "80x". "70000" parses fully but fails the range
                          // check, and an empty argument fails through ec.
                          if (ec != std::errc() || end != p.data() + p.size() || port < 0 || port > 65535)
                              return "Invalid port: " + p;
                          ConsoleConnect::Execute(args[0], port);
                          return {};
                      }});
    console.Register({ConsoleDisconnect::kName,
                      ConsoleDisconnect::kDescription,
                      {},
                      [](const std::vector<std::string>&) -> std::string {
                          ConsoleDisconnect::Execute();
                          return {};
                      }});
    console.Register({ConsoleServerRestart::kName,
                      ConsoleServerRestart::kDescription,
                      {},
                      [](const std::vector<std::string>&) -> std::string {
                          ConsoleServerRestart::Execute();
                          return {};
                      }});
}

}  // namespace MatchConsoleCommands

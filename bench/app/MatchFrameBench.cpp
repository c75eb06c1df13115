// One client frame of a 12-player round in play, headless without drawing: the whole client
// (mirror, prediction, physics, vision, HUD) against the refereed stand-in server with eleven
// stand-in players. Reports the peak resident memory of the process too.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/ClientMain.h"
#include "core/App.h"
#include "core/EventManager.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/input/InputEvents.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "ui/TransitionManager.h"

namespace {

bool StepUntil(engine::Engine& e, const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    e.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

void BM_ClientFrameTwelvePlayers(benchmark::State& state) {
  standin::BackendStandIn backend;
  standin::MatchRefereeHost host;
  standin::MatchRefereeHost::Options options;
  options.standins = 11;
  options.rules.requiredPlayers = 12;
  options.rules.turncloakCount = 2;
  options.gameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
  std::string error;
  if (!backend.Start() || !host.Start(options, error)) return state.SkipWithError("stand-ins did not start");
  char dir[] = "/tmp/match-bench-XXXXXX";
  if (!mkdtemp(dir)) return state.SkipWithError("no data folder");
  ClientOptions o;
  o.scheme = "http";
  o.domain = backend.Domain();
  o.gateway = "http://127.0.0.1:1/gateway/";
  o.headless = true;
  o.development = true;
  o.dataDir = dir;
  {
    engine::Engine e(ClientMain::EngineConfigFor(o));
    StorageManager::Instance()->SetString(StorageKeys::Region, "USEast");
    ClientMain::Boot(e, o, false);
    auto local = [] { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; };
    const char* failed = nullptr;
    auto step = [&](const char* what, const std::function<bool()>& done) {
      if (!failed && !StepUntil(e, done, std::chrono::seconds(60))) failed = what;
    };
    step("no main menu", [&] {
      auto* t = e.FindObjectOfType<TransitionManager>(true);
      return t && !t->IsTransitionRunning() && t->GetCurrentSceneName() == App::kMainMenuScene;
    });
    if (!failed && !console::DeveloperConsole::Of(e).Execute("connect 127.0.0.1 " + std::to_string(host.Server().Port())).empty())
      failed = "connect refused";
    step("not in the lobby", [&] { return local() && local()->isLeader && host.Players().size() == 12; });
    if (!failed) {
      RaiseEvent(InputStartRoundEvent{});
      step("the round did not start", [&] { return uint8_t(GameRunner::Current()->CurrentState()) == 2; });
    }
    const bool ok = !failed;
    if (failed) std::fprintf(stderr, "match bench: %s (players %zu)\n", failed, host.Players().size());
    if (!ok) {
      state.SkipWithError("the round did not start");
    } else {
      e.Step(1.0f / 60);
      for (auto _ : state) e.Step(1.0f / 60);
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
      state.counters["players"] = double(GameRunner::Current()->Players().size());
    }
  }
  host.Stop();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ClientFrameTwelvePlayers)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

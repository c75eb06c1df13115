#pragma once
// Template of the cockroach swatting mini-game.
namespace engine {
class Engine;
}

namespace CockroachesTemplates {

inline constexpr const char* kKillCockroaches = "Prefabs/Tasks/KillCockroachesTaskWidget";

void Register(engine::Engine& engine);

}  // namespace CockroachesTemplates

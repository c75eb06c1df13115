#pragma once
// Template of the vampire umbrella mini-game.
namespace engine {
class Engine;
}

namespace UmbrellaTemplates {

inline constexpr const char* kUmbrella = "Prefabs/Tasks/DraculaUmbrellaTaskWidget";

void Register(engine::Engine& engine);

}  // namespace UmbrellaTemplates

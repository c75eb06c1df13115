#pragma once
// Template of the medical sample mini-game.
namespace engine {
class Engine;
}

namespace MedSampleTemplates {

inline constexpr const char* kName = "MedSampleTaskWidget";

void Register(engine::Engine& engine);

}  // namespace MedSampleTemplates

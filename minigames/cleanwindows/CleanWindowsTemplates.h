#pragma once
// Template of the clean windows mini-game.
namespace engine {
class Engine;
}

namespace CleanWindowsTemplates {

inline constexpr const char* kName = "CleanWindowsTaskWidget";

void Register(engine::Engine& engine);

}  // namespace CleanWindowsTemplates

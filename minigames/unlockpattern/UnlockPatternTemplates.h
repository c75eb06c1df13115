#pragma once
// Template of the unlock pattern game.
namespace engine {
class Engine;
}

namespace UnlockPatternTemplates {

inline constexpr const char* kUnlockPattern = "Prefabs/Tasks/UnlockPatternTaskWidget";

void Register(engine::Engine& engine);

}  // namespace UnlockPatternTemplates

#pragma once
// Templates of the pattern mini-games (icon and text variants).
namespace engine {
class Engine;
}

namespace PatternTemplates {

inline constexpr const char* kIcons = "Prefabs/Tasks/PatternTaskWidget";
inline constexpr const char* kTexts = "Prefabs/Tasks/PatternTextWidget";

void Register(engine::Engine& engine);

}  // namespace PatternTemplates

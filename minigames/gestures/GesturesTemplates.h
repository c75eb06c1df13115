#pragma once
// Templates of the spell drawing repair and its pooled stroke line.
namespace engine {
class Engine;
}

namespace GesturesTemplates {

inline constexpr const char* kDrawGestures = "Prefabs/Tasks/DrawGesturesTaskWidget";
// The gesture set the template asks for.
inline constexpr const char* kSpellSet = "spells";

void Register(engine::Engine& engine);

}  // namespace GesturesTemplates
